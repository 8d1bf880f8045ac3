/*
 * Implements a reference-counted class factory that passes creation on to DualObject. The count
 * starts at 1 for whoever made the factory, who must release it after QueryInterface; if that
 * query failed, the release deletes it.
 */
#include "com/class_factory.h"

#include "com/dual_object.h"
#include "com/module_counts.h"

namespace zv::com {

HRESULT ClassFactory::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG ClassFactory::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    // Aggregation is refused because DualObject answers QueryInterface itself and has no way to
    // delegate to an outer object.
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    return DualObject::create(binding_, iid, out);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    lockServer(lock != FALSE);
    return S_OK;
}

}  // namespace zv::com
