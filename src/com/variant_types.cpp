/*
 * Maps declared value types to automation types; outside the special cases the enumerator's number
 * itself is the VARTYPE, so those numbers must stay equal.
 */
#include "com/variant_types.h"

namespace zv::com {

VARTYPE variantType(const ParamInfo& param) {
    switch (param.type) {
        case ValueType::Surface:
            return VT_I4;
        case ValueType::Array:
            return VT_ARRAY | static_cast<VARTYPE>(param.element);
        default:
            return static_cast<VARTYPE>(param.type);
    }
}

VARTYPE variantType(const MethodInfo& method) {
    return method.variantResult ? VARTYPE{VT_VARIANT} : static_cast<VARTYPE>(method.result);
}

}  // namespace zv::com
