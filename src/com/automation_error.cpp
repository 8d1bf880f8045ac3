/*
 * Turns a C++ exception into what an automation client understands. A catch block calls
 * currentFailure() to get a number and text, then passes them to one of the two report functions,
 * depending on how the client called.
 */
#include "com/automation_error.h"

#include <new>

#include "com/text.h"
#include "core/errors.h"

namespace zv::com {

namespace {

constexpr int32_t internalError = 51;

BSTR bstr(std::string_view text) {
    return SysAllocString(wide(text).c_str());
}

}  // namespace

Failure currentFailure() {
    try {
        // Rethrows the exception in flight so that the handlers below can sort it by type; with
        // none in flight this would terminate the program.
        throw;
    } catch (const RuntimeError& e) {
        return {e.number(), e.description()};
    } catch (const std::bad_alloc&) {
        const auto number = static_cast<int32_t>(ErrorNumber::OutOfMemory);
        return {number, standardDescription(number)};
    } catch (const std::exception& e) {
        return {internalError, std::string("Internal error: ") + e.what()};
    } catch (...) {
        return {internalError, "Internal error"};
    }
}

HRESULT statusOf(int32_t number) {
    // Keeps the low 16 bits of the number: error 7 becomes 0x800A0007 and 51 becomes 0x800A0033.
    return static_cast<HRESULT>(0x800A0000u | (static_cast<uint32_t>(number) & 0xFFFFu));
}

HRESULT reportThroughErrorInfo(const Failure& failure, const char* source, REFIID failedInterface) {
    Microsoft::WRL::ComPtr<ICreateErrorInfo> created;
    // If this fails, the client still gets the status, just without the description.
    if (SUCCEEDED(CreateErrorInfo(&created))) {
        created->SetGUID(failedInterface);
        created->SetSource(wide(source).data());
        created->SetDescription(wide(failure.description).data());
        Microsoft::WRL::ComPtr<IErrorInfo> info;
        if (SUCCEEDED(created.As(&info))) {
            SetErrorInfo(0, info.Get());
        }
    }
    return statusOf(failure.number);
}

HRESULT reportThroughExcepInfo(const Failure& failure, const char* source, EXCEPINFO* info) {
    if (info != nullptr) {
        *info = EXCEPINFO{};
        info->bstrSource = bstr(source);
        info->bstrDescription = bstr(failure.description);
        info->scode = statusOf(failure.number);
    }
    return DISP_E_EXCEPTION;
}

}  // namespace zv::com
