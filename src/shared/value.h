#pragma once

// The tagged values a late-bound call passes: what an automation variant holds for the
// plug-in methods' parameter types.

#include <cstdint>

#include "core/array_view.h"
#include "platform/device_context.h"

namespace zv {

// Type codes follow the automation variant types where one exists.
enum class ValueType : int32_t {
    Empty = 0,
    Int16 = 2,
    Int32 = 3,
    Float = 4,
    Double = 5,
    Bool16 = 11,
    UInt8 = 17,
    Surface = 0x1000,
    Array = 0x2000,
};

// The element types a host array may carry.
enum class ElementType : int32_t {
    Int16 = 2,
    Float = 4,
};

struct ArrayValue {
    ElementType type;
    void* data;
    int32_t lowerBound;
    int32_t count;
};

struct Value {
    ValueType type = ValueType::Empty;
    union {
        int16_t i16;
        uint8_t u8;
        int32_t i32;
        float f32;
        double f64;
        int16_t boolean;
        ArrayValue array;
        DeviceContext* surface;
    };

    Value() : i32(0) {}
    static Value ofInt16(int16_t v);
    static Value ofUInt8(uint8_t v);
    static Value ofInt32(int32_t v);
    static Value ofFloat(float v);
    static Value ofDouble(double v);
    static Value ofBool(bool v);
    static Value ofSurface(DeviceContext* dc);
    template <class T>
    static Value ofArray(ArrayView<T> view);
};

// The value as a double, for numeric coercion; TypeMismatch for a non-numeric value.
double numericValue(const Value& v);

}  // namespace zv
