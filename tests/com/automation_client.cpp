/*
 * Implements the client side of the COM tests: loading a server DLL, finding a class in its type
 * library, creating an object and calling it by name with hand-built variants. ServerLibrary goes
 * straight to the DLL's exports, so creating an object needs no registry entries. create() gets
 * the class identifier from classId(), and callByName() packs the outcome of a call on the new
 * object into a LateCall. Variants made by referenceTo() point at the caller's variables, which
 * must outlive the call. Load and creation failures are recorded without stopping the test, so
 * tests check the returned pointer themselves.
 */
#include "automation_client.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zv::test {

std::wstring wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    // Each byte becomes one wchar_t, so the text must be ASCII or Latin-1. The step through
    // unsigned char keeps 0xE9 at 0x00E9 where a signed char would extend to 0xFFE9.
    std::transform(text.begin(), text.end(), out.begin(),
                   [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    return out;
}

ServerLibrary::ServerLibrary(const char* path) : path_(wide(path)) {
    module_ = LoadLibraryW(path_.c_str());
    if (module_ == nullptr) {
        ADD_FAILURE() << "cannot load " << path;
        return;
    }
    // The function pointer type is taken from the member being filled; decltype(entry) is a
    // reference, which has to be stripped before the cast.
    const auto bind = [&](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(
            reinterpret_cast<void*>(GetProcAddress(module_, name)));
        EXPECT_NE(entry, nullptr) << name;
    };
    bind(getClassObject, "DllGetClassObject");
    bind(canUnloadNow, "DllCanUnloadNow");
    bind(registerServer, "DllRegisterServer");
    bind(unregisterServer, "DllUnregisterServer");
}

ServerLibrary::~ServerLibrary() {
    // Objects from the library must be released before this runs, or their vtables vanish under
    // them. Tests get that order by declaring the library before their interface pointers.
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

CLSID ServerLibrary::classId(const wchar_t* className) const {
    ComPtr<ITypeLib> library;
    // REGKIND_NONE reads the type library out of the DLL without registering it.
    EXPECT_EQ(LoadTypeLibEx(path_.c_str(), REGKIND_NONE, &library), S_OK);
    CLSID id = CLSID_NULL;
    for (UINT i = 0; library && i < library->GetTypeInfoCount(); ++i) {
        BSTR name = nullptr;
        library->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr);
        ComPtr<ITypeInfo> info;
        library->GetTypeInfo(i, &info);
        TYPEATTR* attributes = nullptr;
        info->GetTypeAttr(&attributes);
        // Only coclasses count, and the name must match in case. Without a match the identifier
        // stays CLSID_NULL, which the check after the loop reports.
        if (attributes->typekind == TKIND_COCLASS && std::wstring(name) == className) {
            id = attributes->guid;
        }
        info->ReleaseTypeAttr(attributes);
        SysFreeString(name);
    }
    EXPECT_NE(id, CLSID_NULL) << "no class "
                              << std::string(className, className + wcslen(className));
    return id;
}

ComPtr<IDispatch> ServerLibrary::create(const wchar_t* className) const {
    ComPtr<IClassFactory> factory;
    ComPtr<IDispatch> object;
    EXPECT_EQ(getClassObject(classId(className), IID_IClassFactory,
                             reinterpret_cast<void**>(factory.GetAddressOf())),
              S_OK);
    // The result stays empty if either the factory or the object cannot be had.
    if (factory) {
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch,
                                          reinterpret_cast<void**>(object.GetAddressOf())),
                  S_OK);
    }
    return object;
}

LateCall callByName(IDispatch* object, const wchar_t* name, std::vector<VARIANT> args) {
    LateCall call;
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // An unknown name ends the call here, with the lookup's status and every other field at its
    // default.
    call.status = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(call.status)) {
        return call;
    }
    // Arguments travel last to first.
    std::reverse(args.begin(), args.end());
    // All arguments are positional. Because they were reversed, argumentError counts from the last
    // one: with two arguments, 1 means the first parameter.
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    EXCEPINFO exception{};
    call.status = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                 &call.result, &exception, &call.argumentError);
    call.scode = exception.scode;
    if (exception.bstrSource != nullptr) {
        call.source = exception.bstrSource;
    }
    if (exception.bstrDescription != nullptr) {
        call.description = exception.bstrDescription;
    }
    // The caller of Invoke owns these strings, and SysFreeString accepts null for those not set.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return call;
}

namespace {
template <class Set>
VARIANT make(VARTYPE type, Set set) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = type;
    set(v);
    return v;
}
}  // namespace

VARIANT variantOf(int32_t x) {
    return make(VT_I4, [&](VARIANT& v) { V_I4(&v) = x; });
}
VARIANT variantOf(uint8_t x) {
    return make(VT_UI1, [&](VARIANT& v) { V_UI1(&v) = x; });
}
VARIANT variantOf(float x) {
    return make(VT_R4, [&](VARIANT& v) { V_R4(&v) = x; });
}
VARIANT variantOf(double x) {
    return make(VT_R8, [&](VARIANT& v) { V_R8(&v) = x; });
}
VARIANT referenceTo(int32_t& x) {
    // int32_t and LONG are distinct types of the same 32 bits, hence the cast.
    return make(VT_BYREF | VT_I4, [&](VARIANT& v) { V_I4REF(&v) = reinterpret_cast<LONG*>(&x); });
}
VARIANT referenceTo(uint8_t& x) {
    return make(VT_BYREF | VT_UI1, [&](VARIANT& v) { V_UI1REF(&v) = &x; });
}
VARIANT referenceTo(float& x) {
    return make(VT_BYREF | VT_R4, [&](VARIANT& v) { V_R4REF(&v) = &x; });
}
VARIANT referenceTo(SAFEARRAY*& array) {
    VARTYPE element = VT_EMPTY;
    // The element type comes from the array itself: for VT_I2 the variant's type is 0x4000 |
    // 0x2000 | 2 = 0x6002. The variant holds the address of the caller's pointer, not a copy of
    // the array.
    SafeArrayGetVartype(array, &element);
    return make(VT_BYREF | VT_ARRAY | element, [&](VARIANT& v) { V_ARRAYREF(&v) = &array; });
}

SafeArray::SafeArray(VARTYPE element, LONG lowerBound, ULONG count)
    : array_(SafeArrayCreateVector(element, lowerBound, count)) {}

SafeArray::~SafeArray() {
    // Releases the elements along with the descriptor, so no variant that refers to the array may
    // be used afterwards.
    SafeArrayDestroy(array_);
}

MemorySurface::MemorySurface(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
}

MemorySurface::~MemorySurface() {
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

int MemorySurface::count(uint32_t colour) const {
    // GDI batches drawing calls; without the flush the pixels could be read before they are
    // painted.
    GdiFlush();
    // At 32 bits a pixel the rows have no padding, so the whole image is one run of width * height
    // values.
    return static_cast<int>(std::count(pixels_, pixels_ + width_ * height_, colour));
}

}  // namespace zv::test
