/*
 * Turns error numbers into the exceptions that carry them. raise() builds a RuntimeError from an
 * ErrorNumber, whose constructor looks up the standard text and hands number and text to the
 * two-argument constructor. That one takes any number with any text and does no lookup of its own.
 */
#include "core/errors.h"

namespace zv {

const char* standardDescription(int32_t number) {
    // The enum has a fixed underlying type, so casting any int32_t to it is well defined; a number
    // without a case, such as 1000, leaves the switch and gets the generic text. The literals live
    // as long as the program, so callers may keep the pointer.
    switch (static_cast<ErrorNumber>(number)) {
        case ErrorNumber::InvalidArgument:
            return "Invalid procedure call or argument";
        case ErrorNumber::Overflow:
            return "Overflow";
        case ErrorNumber::OutOfMemory:
            return "Out of memory";
        case ErrorNumber::SubscriptOutOfRange:
            return "Subscript out of range";
        case ErrorNumber::DivisionByZero:
            return "Division by zero";
        case ErrorNumber::TypeMismatch:
            return "Type mismatch";
        case ErrorNumber::InvalidPropertyValue:
            return "Invalid property value";
        case ErrorNumber::InvalidPropertyArrayIndex:
            return "Invalid property array index";
        case ErrorNumber::CannotCreateObject:
            return "ActiveX component can't create object";
        case ErrorNumber::ObjectDoesNotSupportMethod:
            return "Object doesn't support this property or method";
        case ErrorNumber::ObjectDoesNotSupportAction:
            return "Object doesn't support this action";
        case ErrorNumber::WrongNumberOfArguments:
            return "Wrong number of arguments or invalid property assignment";
    }
    return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(ErrorNumber number)
    : RuntimeError(static_cast<int32_t>(number),
                   standardDescription(static_cast<int32_t>(number))) {}

RuntimeError::RuntimeError(int32_t number, std::string description)
    : number_(number), description_(std::move(description)) {}

void raise(ErrorNumber number) {
    throw RuntimeError(number);
}

}  // namespace zv
