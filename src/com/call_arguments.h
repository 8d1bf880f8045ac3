#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "com/win32_headers.h"
#include "platform/win32/gdi_device_context.h"
#include "shared/plugin_class.h"

namespace zv::com {

// The most parameters a method of ours takes (DrawRect has six).
constexpr size_t maxParameters = 8;

// The arguments of one call as the tagged values a method's invoke takes, read from
// variants in parameter order. Arrays become views over the caller's SAFEARRAY memory, kept
// locked for the call, so a method writes its results in place; a device-context handle
// becomes a GDI surface that lives as long as the call.
class CallArguments {
  public:
    CallArguments() = default;
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;
    ~CallArguments();

    // Reads the argument for `param` from `v`, by value or by reference (also through a
    // variant by reference). False for a variant type no parameter of ours takes; a value of
    // a taken type that does not suit the parameter is left to the method's conversions,
    // which raise its numbered failure.
    bool add(const ParamInfo& param, const VARIANT& v);

    std::span<const Value> values() const { return {values_.data(), count_}; }

  private:
    bool addArray(VARTYPE element, SAFEARRAY* array);

    std::array<Value, maxParameters> values_{};
    std::array<std::optional<GdiDeviceContext>, maxParameters> surfaces_;
    std::array<SAFEARRAY*, maxParameters> locked_{};
    size_t count_ = 0;
    size_t lockedCount_ = 0;
};

// The variant a method's result is returned in.
VARIANT resultVariant(const Value& result);

// The variant that stands for what a vtable slot received for `param` at `address`: a
// reference to the caller's variable for a parameter by reference, the value itself
// otherwise.
VARIANT slotArgument(const ParamInfo& param, void* address);

// Stores a method's result through the [out, retval] pointer of its vtable slot.
void storeSlotResult(const MethodInfo& method, const Value& result, void* address);

}  // namespace zv::com
