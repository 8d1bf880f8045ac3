/*
 * Translates between automation variants and the tagged values a method's invoke takes, in both
 * directions. A late-bound call passes its variants straight to CallArguments::add, while a vtable
 * call first has slotArgument wrap each raw parameter as a variant, so both share one set of type
 * rules. Results go back through resultVariant or, for a typed slot, storeSlotResult. Arguments
 * are added in parameter order, and the CallArguments object has to outlive the invoke, since the
 * values point into its surfaces and into arrays it holds locked.
 */
#include "com/call_arguments.h"

#include "com/variant_types.h"

namespace zv::com {

namespace {

// The value a scalar variant holds, in its own type; the method's conversions coerce it.
std::optional<Value> scalarValue(VARTYPE type, const void* data) {
    // Types not listed, such as strings and object pointers, give nullopt, which add reports as a
    // type it does not take. VT_EMPTY is accepted and gives an empty Value without reading data.
    switch (type) {
        case VT_EMPTY:
            return Value{};
        case VT_I2:
            return Value::ofInt16(*static_cast<const SHORT*>(data));
        case VT_I4:
            return Value::ofInt32(*static_cast<const LONG*>(data));
        case VT_UI1:
            return Value::ofUInt8(*static_cast<const BYTE*>(data));
        case VT_R4:
            return Value::ofFloat(*static_cast<const FLOAT*>(data));
        case VT_R8:
            return Value::ofDouble(*static_cast<const DOUBLE*>(data));
        case VT_BOOL:
            // Any nonzero VARIANT_BOOL counts as true, so a host passing 1 instead of VARIANT_TRUE
            // (-1) is understood.
            return Value::ofBool(*static_cast<const VARIANT_BOOL*>(data) != VARIANT_FALSE);
        default:
            return std::nullopt;
    }
}

// Where a variant keeps its value: in itself, or behind its reference.
const void* dataOf(const VARIANT& v) {
    // The members of a variant's value union share one address, so that of the byte member serves
    // for every scalar type.
    return (V_VT(&v) & VT_BYREF) != 0 ? V_BYREF(&v) : static_cast<const void*>(&V_UI1(&v));
}

}  // namespace

CallArguments::~CallArguments() {
    // Runs on every way out of the call, an exception from the method included, and unlocks
    // exactly the arrays addArray managed to lock.
    for (size_t i = 0; i < lockedCount_; ++i) {
        SafeArrayUnlock(locked_[i]);
    }
}

bool CallArguments::add(const ParamInfo& param, const VARIANT& given) {
    if (count_ == maxParameters) {
        return false;
    }
    // One level of variant reference is unwrapped. A further VT_BYREF | VT_VARIANT inside ends up
    // as plain VT_VARIANT, which scalarValue turns down.
    const VARIANT& v = V_VT(&given) == (VT_BYREF | VT_VARIANT) ? *V_VARIANTREF(&given) : given;
    const VARTYPE type = V_VT(&v) & ~VT_BYREF;
    if ((V_VT(&v) & VT_BYREF) != 0 && V_BYREF(&v) == nullptr) {
        return false;
    }
    // Arrays are taken whatever param.type says. VT_ARRAY | VT_I2 (0x2002) masked with VT_TYPEMASK
    // leaves VT_I2 (2) as the element type.
    if ((type & VT_ARRAY) != 0) {
        SAFEARRAY* array = (V_VT(&v) & VT_BYREF) != 0 ? *V_ARRAYREF(&v) : V_ARRAY(&v);
        return addArray(type & VT_TYPEMASK, array);
    }
    std::optional<Value> value = scalarValue(type, dataOf(v));
    if (!value) {
        return false;
    }
    if (param.type == ValueType::Surface) {
        // A device context arrives as a number. Windows handles carry 32 significant bits, so the
        // int32 is sign-extended through intptr_t to a full-width HDC on 64-bit builds.
        const int32_t handle = toInt32(numericValue(*value));
        // The surface takes the same index as its value and stays put in the array, so the pointer
        // stored in the Value holds until this object is destroyed.
        GdiDeviceContext& surface =
            surfaces_[count_].emplace(reinterpret_cast<HDC>(static_cast<intptr_t>(handle)));
        value = Value::ofSurface(&surface);
    }
    values_[count_++] = *value;
    return true;
}

bool CallArguments::addArray(VARTYPE element, SAFEARRAY* array) {
    if (element != VT_I2 && element != VT_R4) {
        return false;
    }
    // The cast keeps the number, so the ElementType enumerators must equal VT_I2 and VT_R4. The
    // view starts with null data and no elements, and stays so for a null array, which still fills
    // its parameter's place.
    ArrayValue view{static_cast<ElementType>(element), nullptr, 0, 0};
    // A host that never dimensioned its array hands over none: an array of nothing.
    if (array != nullptr) {
        const ULONG size = element == VT_I2 ? sizeof(SHORT) : sizeof(FLOAT);
        // Locking comes last, so an array refused for its dimensions or element size is never left
        // locked.
        if (array->cDims != 1 || array->cbElements != size || FAILED(SafeArrayLock(array))) {
            return false;
        }
        locked_[lockedCount_++] = array;
        view.data = array->pvData;
        // An array declared 1 To 10 gives lowerBound 1 and count 10, with data pointing at element
        // 1.
        view.lowerBound = array->rgsabound[0].lLbound;
        view.count = static_cast<int32_t>(array->rgsabound[0].cElements);
    }
    values_[count_].type = ValueType::Array;
    values_[count_].array = view;
    ++count_;
    return true;
}

VARIANT resultVariant(const Value& result) {
    VARIANT v;
    VariantInit(&v);
    switch (result.type) {
        case ValueType::Int16:
            V_VT(&v) = VT_I2;
            V_I2(&v) = result.i16;
            break;
        case ValueType::Int32:
            V_VT(&v) = VT_I4;
            V_I4(&v) = result.i32;
            break;
        case ValueType::UInt8:
            V_VT(&v) = VT_UI1;
            V_UI1(&v) = result.u8;
            break;
        case ValueType::Float:
            V_VT(&v) = VT_R4;
            V_R4(&v) = result.f32;
            break;
        case ValueType::Double:
            V_VT(&v) = VT_R8;
            V_R8(&v) = result.f64;
            break;
        case ValueType::Bool16:
            V_VT(&v) = VT_BOOL;
            V_BOOL(&v) = result.boolean;
            break;
        // These have no variant form here, so the caller receives the VT_EMPTY that VariantInit
        // set.
        case ValueType::Empty:
        case ValueType::Surface:
        case ValueType::Array:
            break;
    }
    return v;
}

VARIANT slotArgument(const ParamInfo& param, void* address) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = variantType(param);
    if (param.byRef) {
        V_VT(&v) |= VT_BYREF;
        // The address is that of the parameter itself, which holds a pointer; one dereference
        // gives the caller's variable. A null pointer there is refused later by add.
        V_BYREF(&v) = *static_cast<void**>(address);
        return v;
    }
    switch (V_VT(&v)) {
        case VT_I2:
            V_I2(&v) = *static_cast<SHORT*>(address);
            break;
        case VT_I4:
            V_I4(&v) = *static_cast<LONG*>(address);
            break;
        case VT_UI1:
            V_UI1(&v) = *static_cast<BYTE*>(address);
            break;
        case VT_R4:
            V_R4(&v) = *static_cast<FLOAT*>(address);
            break;
        case VT_R8:
            V_R8(&v) = *static_cast<DOUBLE*>(address);
            break;
        default:
            V_VT(&v) = VT_EMPTY;
            break;
    }
    return v;
}

void storeSlotResult(const MethodInfo& method, const Value& result, void* address) {
    // A variant result is typed by the value actually returned; below, the method's declared type
    // picks the member that is read, so invoke must return a Value of that type.
    if (method.variantResult) {
        *static_cast<VARIANT*>(address) = resultVariant(result);
        return;
    }
    switch (method.result) {
        case ValueType::Int32:
            *static_cast<int32_t*>(address) = result.i32;
            break;
        case ValueType::Int16:
            *static_cast<int16_t*>(address) = result.i16;
            break;
        case ValueType::Double:
            *static_cast<double*>(address) = result.f64;
            break;
        default:
            break;
    }
}

}  // namespace zv::com
