#pragma once

#include <stdexcept>

namespace zv::host {

// A command line we cannot act on; zymvis exits with 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Something went wrong while acting on a good command line; zymvis exits with 1.
class RuntimeFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zv::host
