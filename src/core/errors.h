#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace zv {

// Run-time error numbers of the automation runtime, as hosts see them.
enum class ErrorNumber : int32_t {
    InvalidArgument = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    InvalidPropertyValue = 380,
    InvalidPropertyArrayIndex = 381,
    CannotCreateObject = 429,
    ObjectDoesNotSupportMethod = 438,
    ObjectDoesNotSupportAction = 445,
    WrongNumberOfArguments = 450,
};

// The standard description of an error number ("Overflow" for 6), or a generic text.
const char* standardDescription(int32_t number);

// A run-time failure: ends the method that raised it unless a handler catches it.
class RuntimeError : public std::exception {
  public:
    explicit RuntimeError(ErrorNumber number);
    RuntimeError(int32_t number, std::string description);

    int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

  private:
    int32_t number_;
    std::string description_;
};

[[noreturn]] void raise(ErrorNumber number);

}  // namespace zv
