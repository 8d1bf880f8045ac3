#pragma once

// What the tests do as an automation client would: load a server library by path, create
// its objects, call them by name, and build the variants and SAFEARRAYs a host passes.

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include <cstdint>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace zv::test {

// The plug-in libraries as built, and the probe library of test classes.
inline const char* const oscilloscopeLibrary = OSCILLOSCOPE_LIBRARY;
inline const char* const spectrumLibrary = SPECTRUM_LIBRARY;
inline const char* const barsLibrary = BARS_LIBRARY;
inline const char* const probeLibrary = PROBE_LIBRARY;

std::wstring wide(const std::string& text);

// One server library, loaded for the test's lifetime, with its four entry points.
class ServerLibrary {
  public:
    explicit ServerLibrary(const char* path);
    ~ServerLibrary();
    ServerLibrary(const ServerLibrary&) = delete;
    ServerLibrary& operator=(const ServerLibrary&) = delete;

    const std::wstring& path() const { return path_; }
    HMODULE module() const { return module_; }

    HRESULT(STDAPICALLTYPE* getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(STDAPICALLTYPE* canUnloadNow)() = nullptr;
    HRESULT(STDAPICALLTYPE* registerServer)() = nullptr;
    HRESULT(STDAPICALLTYPE* unregisterServer)() = nullptr;

    // The class identifier of a class, as its embedded type library names it.
    CLSID classId(const wchar_t* className) const;
    // An object created through the class factory, as its default interface's IDispatch.
    ComPtr<IDispatch> create(const wchar_t* className) const;

  private:
    std::wstring path_;
    HMODULE module_ = nullptr;
};

// The calling thread as a single-threaded apartment, for one test.
class Apartment {
  public:
    Apartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Apartment() { CoUninitialize(); }
};

// The outcome of one call by name.
struct LateCall {
    HRESULT status = E_FAIL;
    VARIANT result{};
    SCODE scode = 0;
    std::wstring source;
    std::wstring description;
    UINT argumentError = 0;
};

// Calls `name` (looked up with GetIDsOfNames) with `args` in parameter order.
LateCall callByName(IDispatch* object, const wchar_t* name, std::vector<VARIANT> args);

VARIANT variantOf(int32_t value);
VARIANT variantOf(uint8_t value);
VARIANT variantOf(float value);
VARIANT variantOf(double value);
// A variant by reference to the caller's variable, as a host passes its variables.
VARIANT referenceTo(int32_t& value);
VARIANT referenceTo(uint8_t& value);
VARIANT referenceTo(float& value);
VARIANT referenceTo(SAFEARRAY*& array);

// A one-dimensional SAFEARRAY with its own lower bound, owned by the test.
class SafeArray {
  public:
    SafeArray(VARTYPE element, LONG lowerBound, ULONG count);
    ~SafeArray();
    SafeArray(const SafeArray&) = delete;
    SafeArray& operator=(const SafeArray&) = delete;

    SAFEARRAY*& get() { return array_; }
    template <class T>
    T* data() const {
        return static_cast<T*>(array_->pvData);
    }

  private:
    SAFEARRAY* array_;
};

// A 32-bit memory device context over a top-down DIB section, black to start with.
class MemorySurface {
  public:
    MemorySurface(int width, int height);
    ~MemorySurface();
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    HDC dc() const { return dc_; }
    // The handle as a host passes it: a signed 32-bit number.
    int32_t handle() const { return static_cast<int32_t>(reinterpret_cast<intptr_t>(dc_)); }
    // Pixels whose colour is `colour` (0x00RRGGBB as the DIB stores it).
    int count(uint32_t colour) const;

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* pixels_ = nullptr;
};

}  // namespace zv::test
