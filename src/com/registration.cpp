/*
 * Writes and removes the registry entries through which COM finds this library's classes and type
 * library. Registration goes class by class and then to the type library, and any failure undoes
 * everything through unregisterServer. That works from a half-finished state because removal
 * treats absent keys as success.
 */
#include "com/registration.h"

#include <string>

#include "com/class_binding.h"
#include "com/module_path.h"
#include "com/text.h"

namespace zv::com {

namespace {

using Microsoft::WRL::ComPtr;

// Writes the default value of HKEY_CLASSES_ROOT\<key> and, when `name` is given, one named value
// beside it.
bool setValue(const std::wstring& key, const std::wstring& value, const wchar_t* name = nullptr) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // One call writes one value: the named one if `name` is given, otherwise the key's default.
    // InprocServer32 therefore needs two calls, for its path and its threading model.
    const LONG status =
        RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

bool removeTree(const std::wstring& key) {
    const LONG status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool registerClass(const ClassInfo& info, const std::wstring& path) {
    const std::wstring classKey = L"CLSID\\" + wide(info.classId);
    const std::wstring progId = wide(info.progId);
    const std::wstring typeLibrary = wide(thisLibrary().typeLibraryId);
    // The chain stops at the first failed write and leaves earlier keys in place; registerServer
    // clears them.
    return setValue(classKey, progId) && setValue(classKey + L"\\InprocServer32", path) &&
           setValue(classKey + L"\\InprocServer32", L"Apartment", L"ThreadingModel") &&
           setValue(classKey + L"\\ProgID", progId) &&
           setValue(classKey + L"\\TypeLib", typeLibrary) &&
           setValue(classKey + L"\\VERSION", L"1.0") && setValue(progId, progId) &&
           setValue(progId + L"\\CLSID", wide(info.classId));
}

bool unregisterClass(const ClassInfo& info) {
    return removeTree(L"CLSID\\" + wide(info.classId)) && removeTree(wide(info.progId));
}

}  // namespace

HRESULT registerServer() {
    const std::wstring path = modulePath();
    for (const ClassBinding& b : classBindings()) {
        if (!registerClass(*b.info, path)) {
            // Its own result is ignored, so the caller learns of the original failure.
            unregisterServer();
            return SELFREG_E_CLASS;
        }
    }
    // Registering the library registers its interfaces too, with the automation marshaller.
    ComPtr<ITypeLib> library;
    if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_REGISTER, &library))) {
        unregisterServer();
        return SELFREG_E_TYPELIB;
    }
    return S_OK;
}

HRESULT unregisterServer() {
    HRESULT result = S_OK;
    for (const ClassBinding& b : classBindings()) {
        if (!unregisterClass(*b.info)) {
            // The loop goes on after a failure, so one stubborn class does not keep the others
            // registered. A later type library failure replaces this code.
            result = SELFREG_E_CLASS;
        }
    }
    // Platforms differ in what unregistering an unregistered library answers; ask first.
    const GUID libraryId = guidOf(thisLibrary().typeLibraryId);
    BSTR registeredPath = nullptr;
    if (SUCCEEDED(QueryPathOfRegTypeLib(libraryId, 1, 0, LOCALE_NEUTRAL, &registeredPath))) {
        // Only the answer matters, but the caller owns the returned string and must free it.
        SysFreeString(registeredPath);
        if (FAILED(UnRegisterTypeLib(libraryId, 1, 0, LOCALE_NEUTRAL, SYS_WIN32))) {
            result = SELFREG_E_TYPELIB;
        }
    }
    return result;
}

}  // namespace zv::com
