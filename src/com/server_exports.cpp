// The four entry points of an in-process automation server, and no others (exports.def).

// Before the Windows headers, whose macros would rewrite names the toolkit declares.
#include "platform/toolkit/toolkit_choice.h"
#include "platform/win32/toolkit/win32_toolkit.h"

#include "com/class_binding.h"
#include "com/class_factory.h"
#include "com/module_counts.h"
#include "com/registration.h"
#include "com/win32_headers.h"

#include <new>

namespace {

// No exception may leave an entry point.
template <class F>
HRESULT guarded(F body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    return guarded([&] {
        // Every object, and with it every dialog, comes from a class object: from here on
        // the dialogs of a host's library are real windows.
        zv::chooseToolkit(&zv::win32Toolkit());
        const zv::com::ClassBinding* binding = zv::com::findBinding(classId);
        if (binding == nullptr) {
            return CLASS_E_CLASSNOTAVAILABLE;
        }
        auto* factory = new zv::com::ClassFactory(*binding);
        const HRESULT hr = factory->QueryInterface(iid, out);
        factory->Release();
        return hr;
    });
}

STDAPI DllCanUnloadNow() {
    return zv::com::canUnload() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    return guarded(&zv::com::registerServer);
}

STDAPI DllUnregisterServer() {
    return guarded(&zv::com::unregisterServer);
}
