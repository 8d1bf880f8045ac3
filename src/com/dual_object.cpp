/*
 * Exposes a plug-in object to automation clients through a hand-built vtable. Late-bound clients
 * come in through getIDsOfNames and invoke, early-bound ones through the method slots, which lead
 * to callSlot; both paths find the MethodInfo, gather CallArguments and run the same method on
 * plugin_. They differ in reporting failures: invoke fills the caller's EXCEPINFO, callSlot sets
 * error information. The object and its embedded ErrorInfoSupport share one reference count, and
 * the last release destroys both.
 */
#include "com/dual_object.h"

#include <cctype>
#include <string>

#include "com/automation_error.h"
#include "com/call_arguments.h"
#include "com/module_counts.h"
#include "com/module_path.h"
#include "com/text.h"

namespace zv::com {

namespace {

using Microsoft::WRL::ComPtr;

// Gives functions of differing signatures one storable type. The client calls each entry with its
// real signature, so the position in the vtable must match that signature.
template <class F>
MethodInfo::VtableSlot slot(F function) {
    return reinterpret_cast<MethodInfo::VtableSlot>(function);
}

// Late binding matches names without regard to case.
bool sameName(const wchar_t* given, const char* ours) {
    const std::string name = utf8(given);
    // Equal lengths keep the index into ours within bounds in the loop below.
    if (name.size() != std::char_traits<char>::length(ours)) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        // tolower is undefined for negative values, which UTF-8 bytes above 127 would be where
        // char is signed.
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(ours[i]))) {
            return false;
        }
    }
    return true;
}

// The position in rgvarg of the argument for each parameter: positional arguments come last
// and in reverse order, named ones first with their parameter's identifier. Every parameter
// of ours is required.
HRESULT argumentPositions(const DISPPARAMS& params, size_t count,
                          std::array<UINT, maxParameters>& positions, UINT* argumentError) {
    if (params.cArgs != count || count > maxParameters || params.cNamedArgs > params.cArgs) {
        return DISP_E_BADPARAMCOUNT;
    }
    std::array<bool, maxParameters> given{};
    const UINT positional = params.cArgs - params.cNamedArgs;
    for (UINT i = 0; i < positional; ++i) {
        // With three arguments of which one is named for parameter 2, positional is 2: parameter 0
        // is read from rgvarg[2], parameter 1 from rgvarg[1], and the named loop sets positions[2]
        // to 0.
        positions[i] = params.cArgs - 1 - i;
        given[i] = true;
    }
    for (UINT i = 0; i < params.cNamedArgs; ++i) {
        const DISPID id = params.rgdispidNamedArgs[i];
        // Refuses negative identifiers, those beyond the last parameter, and a parameter already
        // given by position or by name. As cArgs equals count, refusing duplicates also proves
        // that no parameter is left without an argument.
        if (id < 0 || static_cast<size_t>(id) >= count || given[id]) {
            if (argumentError != nullptr) {
                *argumentError = i;
            }
            return DISP_E_PARAMNOTFOUND;
        }
        positions[id] = i;
        given[id] = true;
    }
    return S_OK;
}

bool omitted(const VARIANT& v) {
    // Clients pass this error value in place of an argument the caller left out.
    return V_VT(&v) == VT_ERROR && V_ERROR(&v) == DISP_E_PARAMNOTFOUND;
}

}  // namespace

// The base keeps a bare pointer to the binding's vtable, so the binding must outlive the object.
// The object is counted only once its members are built.
DualObject::DualObject(const ClassBinding& binding, std::unique_ptr<Plugin> plugin)
    : AutomationObject{binding.vtable.data(), &callSlot},
      binding_(binding),
      plugin_(std::move(plugin)) {
    objectCreated();
}

DualObject::~DualObject() {
    // The class terminator runs with the object's last reference.
    plugin_.reset();
    // Counted down only after the plug-in is gone, so canUnload stays false while its terminator
    // runs.
    objectDestroyed();
}

HRESULT DualObject::create(const ClassBinding& binding, REFIID iid, void** out) {
    DualObject* object = nullptr;
    try {
        // If the class's create throws, no DualObject exists yet and nothing needs releasing.
        object = new DualObject(binding, binding.info->create());
    } catch (...) {
        return reportThroughErrorInfo(currentFailure(), binding.info->progId, IID_IClassFactory);
    }
    const HRESULT hr = queryInterface(object, iid, out);
    // Drops the reference the object was born with. After a successful query the count goes 1, 2,
    // 1 and the client owns the object; after a failed one it goes from 1 to 0 and the object is
    // deleted.
    release(object);
    return hr;
}

std::vector<MethodInfo::VtableSlot> DualObject::vtableFor(const ClassInfo& info) {
    // The order is binary contract: three IUnknown entries, then four of IDispatch, then the
    // class's methods. Reordering them would send clients to the wrong function.
    std::vector<MethodInfo::VtableSlot> vtable{
        slot(&queryInterface), slot(&addRef),        slot(&release), slot(&getTypeInfoCount),
        slot(&getTypeInfo),    slot(&getIDsOfNames), slot(&invoke),
    };
    for (const MethodInfo& m : info.methods) {
        vtable.push_back(m.vtableSlot);
    }
    return vtable;
}

HRESULT DualObject::queryInterface(AutomationObject* self, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    DualObject& object = of(self);
    // Asking for IUnknown through either interface yields this same pointer, as COM's identity
    // rule demands.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, object.binding_.interfaceId)) {
        *out = self;
    } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
        *out = &object.errorInfoSupport_;
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    addRef(self);
    return S_OK;
}

ULONG DualObject::addRef(AutomationObject* self) {
    return static_cast<ULONG>(InterlockedIncrement(&of(self).references_));
}

ULONG DualObject::release(AutomationObject* self) {
    // The count is kept in a local because the object may no longer exist when it is returned.
    const LONG left = InterlockedDecrement(&of(self).references_);
    if (left == 0) {
        delete &of(self);
    }
    return static_cast<ULONG>(left);
}

HRESULT DualObject::getTypeInfoCount(AutomationObject*, UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 1;
    return S_OK;
}

HRESULT DualObject::getTypeInfo(AutomationObject* self, UINT index, LCID, ITypeInfo** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (index != 0) {
        return DISP_E_BADINDEX;
    }
    // The type library is embedded in this library file; the platform caches what it loads.
    ComPtr<ITypeLib> library;
    // REGKIND_NONE loads the library without touching the registry.
    const HRESULT hr = LoadTypeLibEx(modulePath().c_str(), REGKIND_NONE, &library);
    if (FAILED(hr)) {
        return hr;
    }
    return library->GetTypeInfoOfGuid(of(self).binding_.interfaceId, out);
}

HRESULT DualObject::getIDsOfNames(AutomationObject* self, REFIID iid, LPOLESTR* names, UINT count,
                                  LCID, DISPID* ids) {
    if (!IsEqualIID(iid, IID_NULL)) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    if (count == 0) {
        return S_OK;
    }
    if (names == nullptr || ids == nullptr) {
        return E_POINTER;
    }
    // The first name is the method's. Asking for a method and its third parameter gives its dispId
    // and 2, the identifier argumentPositions expects for a named argument.
    const MethodInfo* method = of(self).binding_.info->findMethod(utf8(names[0]));
    ids[0] = method != nullptr ? method->dispId : DISPID_UNKNOWN;
    bool allKnown = method != nullptr;
    // The names after the method's are its parameters', identified by their position.
    for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        for (size_t p = 0; method != nullptr && p < method->params.size(); ++p) {
            if (sameName(names[i], method->params[p].name)) {
                ids[i] = static_cast<DISPID>(p);
                break;
            }
        }
        allKnown = allKnown && ids[i] != DISPID_UNKNOWN;
    }
    // Every entry of ids has been filled by now, with DISPID_UNKNOWN for names not found, so a
    // client can tell which ones failed.
    return allKnown ? S_OK : DISP_E_UNKNOWNNAME;
}

const MethodInfo* DualObject::methodOf(DISPID id) const {
    for (const MethodInfo& m : binding_.info->methods) {
        if (m.dispId == id) {
            return &m;
        }
    }
    return nullptr;
}

HRESULT DualObject::invoke(AutomationObject* self, DISPID id, REFIID iid, LCID, WORD flags,
                           DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                           UINT* argumentError) {
    if (!IsEqualIID(iid, IID_NULL)) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr) ||
        (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr)) {
        return E_INVALIDARG;
    }
    DualObject& object = of(self);
    const MethodInfo* method = object.methodOf(id);
    // Testing the single bit lets through clients that combine DISPATCH_METHOD with a property-get
    // flag; a pure property access is refused.
    if (method == nullptr || (flags & DISPATCH_METHOD) == 0) {
        return DISP_E_MEMBERNOTFOUND;
    }
    std::array<UINT, maxParameters> positions{};
    const HRESULT hr = argumentPositions(*params, method->params.size(), positions, argumentError);
    if (FAILED(hr)) {
        return hr;
    }
    try {
        CallArguments arguments;
        for (size_t p = 0; p < method->params.size(); ++p) {
            const VARIANT& given = params->rgvarg[positions[p]];
            // Checked before add, which would report the placeholder as a type mismatch instead.
            if (omitted(given)) {
                return DISP_E_PARAMNOTOPTIONAL;
            }
            if (!arguments.add(method->params[p], given)) {
                // The error index counts in rgvarg, not in parameters: with two positional
                // arguments, a bad second one is reported as 0.
                if (argumentError != nullptr) {
                    *argumentError = positions[p];
                }
                return DISP_E_TYPEMISMATCH;
            }
        }
        const Value value = method->invoke(*object.plugin_, arguments.values());
        // A caller that discards the result passes null; the method has run all the same.
        if (result != nullptr) {
            *result = resultVariant(value);
        }
        return S_OK;
    } catch (...) {
        return reportThroughExcepInfo(currentFailure(), object.binding_.info->progId, exception);
    }
}

long DualObject::callSlot(AutomationObject& self, MethodInfo::Invoke invoke, void* const* arguments,
                          void* result) {
    DualObject& object = static_cast<DualObject&>(self);
    const MethodInfo* method = object.binding_.methodOf(invoke);
    if (method == nullptr) {
        return E_UNEXPECTED;
    }
    const bool returnsValue = method->variantResult || method->result != ValueType::Empty;
    // Tested before the method runs, so a call that cannot deliver its result has no side effects.
    if (returnsValue && result == nullptr) {
        return E_POINTER;
    }
    try {
        CallArguments values;
        for (size_t p = 0; p < method->params.size(); ++p) {
            // Slot arguments are already in parameter order, so no position table is needed. A
            // refused one is raised inside the try block and so reaches the client with error
            // information.
            if (!values.add(method->params[p], slotArgument(method->params[p], arguments[p]))) {
                raise(ErrorNumber::TypeMismatch);
            }
        }
        const Value value = method->invoke(*object.plugin_, values.values());
        if (returnsValue) {
            storeSlotResult(*method, value, result);
        }
        return S_OK;
    } catch (...) {
        return reportThroughErrorInfo(currentFailure(), object.binding_.info->progId,
                                      object.binding_.interfaceId);
    }
}

HRESULT DualObject::ErrorInfoSupport::QueryInterface(REFIID iid, void** out) {
    // This part is a member of its owner and has no lifetime of its own: all three IUnknown
    // methods act on the owner, and a client holding only this interface keeps the whole object
    // alive.
    return queryInterface(&owner_, iid, out);
}

ULONG DualObject::ErrorInfoSupport::AddRef() {
    return addRef(&owner_);
}

ULONG DualObject::ErrorInfoSupport::Release() {
    return release(&owner_);
}

HRESULT DualObject::ErrorInfoSupport::InterfaceSupportsErrorInfo(REFIID iid) {
    // Just the default interface qualifies, since its slots are what set error information;
    // IDispatch gets S_FALSE.
    return IsEqualIID(iid, owner_.binding_.interfaceId) ? S_OK : S_FALSE;
}

}  // namespace zv::com
