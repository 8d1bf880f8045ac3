#pragma once

#include <cstdint>
#include <string>

#include "com/win32_headers.h"

namespace zv::com {

// A run-time failure on its way to an automation client.
struct Failure {
    int32_t number;
    std::string description;
};

// The failure the exception being handled stands for: a RuntimeError as it is, running out of
// memory as error 7, anything else as an internal error. Only inside a catch block.
Failure currentFailure();

// The status a failure number is returned as: an HRESULT of the control facility.
HRESULT statusOf(int32_t number);

// Hands the failure over as the thread's error information (description, source, the
// interface that failed) and returns its status: the early-bound road.
HRESULT reportThroughErrorInfo(const Failure& failure, const char* source, REFIID failedInterface);

// Fills the exception information a late-bound caller gave (it may give none) and returns
// DISP_E_EXCEPTION.
HRESULT reportThroughExcepInfo(const Failure& failure, const char* source, EXCEPINFO* info);

}  // namespace zv::com
