/*
 * Builds tagged values and reads them back as numbers. The factories share one helper that returns
 * the tag and its matching union member set together, and numericValue relies on that pairing: it
 * switches on the tag to choose the member to read. Array and surface values hold bare pointers,
 * so what they point to must outlive them.
 */
#include "shared/value.h"

namespace zv {

namespace {
template <class F>
Value make(ValueType type, F set) {
    Value v;
    v.type = type;
    set(v);
    return v;
}
}  // namespace

Value Value::ofInt16(int16_t x) {
    return make(ValueType::Int16, [&](Value& v) { v.i16 = x; });
}
Value Value::ofUInt8(uint8_t x) {
    return make(ValueType::UInt8, [&](Value& v) { v.u8 = x; });
}
Value Value::ofInt32(int32_t x) {
    return make(ValueType::Int32, [&](Value& v) { v.i32 = x; });
}
Value Value::ofFloat(float x) {
    return make(ValueType::Float, [&](Value& v) { v.f32 = x; });
}
Value Value::ofDouble(double x) {
    return make(ValueType::Double, [&](Value& v) { v.f64 = x; });
}
Value Value::ofBool(bool x) {
    // True is stored as -1, the automation form with all bits set, so numericValue gives -1.0 for
    // it, not 1.0.
    return make(ValueType::Bool16, [&](Value& v) { v.boolean = x ? -1 : 0; });
}
Value Value::ofSurface(DeviceContext* dc) {
    return make(ValueType::Surface, [&](Value& v) { v.surface = dc; });
}

template <>
Value Value::ofArray(ArrayView<int16_t> view) {
    return make(ValueType::Array, [&](Value& v) {
        v.array = {ElementType::Int16, view.data(), view.lowerBound(), view.count()};
    });
}
template <>
Value Value::ofArray(ArrayView<float> view) {
    return make(ValueType::Array, [&](Value& v) {
        v.array = {ElementType::Float, view.data(), view.lowerBound(), view.count()};
    });
}

double numericValue(const Value& v) {
    switch (v.type) {
        case ValueType::Int16:
            return v.i16;
        case ValueType::UInt8:
            return v.u8;
        case ValueType::Int32:
            return v.i32;
        case ValueType::Float:
            return v.f32;
        case ValueType::Double:
            return v.f64;
        case ValueType::Bool16:
            return v.boolean;
        case ValueType::Empty:
            // An empty value counts as zero in arithmetic and raises nothing.
            return 0.0;
        case ValueType::Surface:
        case ValueType::Array:
            break;
    }
    // Surfaces, arrays and a tag outside the enumeration end here.
    raise(ErrorNumber::TypeMismatch);
}

}  // namespace zv
