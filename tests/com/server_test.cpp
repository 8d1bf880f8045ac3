// The library as an in-process server: its exports, class factories, lifetime counts,
// self-registration and calls from another apartment.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "automation_client.h"

namespace zv::test {
namespace {

// A class as the type library names it, with the DISPID each method name must resolve to.
struct ExpectedClass {
    const wchar_t* name;
    std::vector<std::pair<const wchar_t*, DISPID>> methods;
};

// Shared by six of the classes in Bars. The identifiers rise by one in the same order as the slots
// of PlainBarsInterface in early_binding_test.cpp.
std::vector<std::pair<const wchar_t*, DISPID>> fftEngineMethods() {
    return {{L"DoReverse", 0x60030000},
            {L"ReverseBits", 0x60030001},
            {L"FFTAudio", 0x60030002},
            {L"Equalize", 0x60030003},
            {L"drawVis", 0x60030004}};
}

// The library name serves twice: with ".dll" it must be the file name, and with a dot and the
// class name it forms the programmatic identifier.
const struct {
    const char* path;
    const wchar_t* libraryName;
    std::vector<ExpectedClass> classes;
} plugInLibraries[] = {
    {oscilloscopeLibrary,
     L"Zym_visOscillscope",
     {{L"Oscillscope",
       {{L"drawVis", 0x60030000}, {L"doConfig", 0x60030002}, {L"OTrim", 0x60030004}}}}},
    {spectrumLibrary,
     L"Zym_visSpectrum",
     {{L"Spectrum", {{L"drawVis", 0x60030000}, {L"doConfig", 0x60030001}, {L"Sqrt", 0x60030002}}}}},
    {barsLibrary,
     L"Bars",
     {{L"LEDBars", {{L"DrawRect", 0x60030000}, {L"drawVis", 0x60030001}}},
      {L"Fire", fftEngineMethods()},
      {L"Peaks", fftEngineMethods()},
      {L"Scope", fftEngineMethods()},
      {L"PlainBars", fftEngineMethods()},
      {L"FrequencyWaves", fftEngineMethods()},
      {L"Bars2", fftEngineMethods()}}},
};

// The names a loaded library exports.
std::set<std::string> exportsOf(HMODULE module) {
    // A module handle is the address at which the image is mapped, and the offsets in its headers
    // are relative to it. Adding base to each one leads from the DOS header to the NT headers and
    // on to the export directory.
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    // The name table holds offsets too, each needing base added before it points at a string.
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> out;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        out.insert(reinterpret_cast<const char*>(base + names[i]));
    }
    // A function exported by ordinal alone has no name and would be absent from the set; unequal
    // counts give it away.
    EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames);
    return out;
}

// Without a name this reads the key's default value. A missing key, a missing value and a value
// that is not a string all come back as "(none)", which the tests use to check removal.
std::wstring registryValue(const std::wstring& key, const wchar_t* name = nullptr) {
    wchar_t value[MAX_PATH * 2] = {};
    // The size is in bytes, not characters, as RegGetValueW expects.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return L"(none)";
    }
    return value;
}

std::wstring text(REFGUID id) {
    // The braced form has 38 characters and a terminator, so 40 is enough. It is also the form
    // registry keys use.
    wchar_t out[40] = {};
    StringFromGUID2(id, out, 40);
    return out;
}

// The identifier of a class's default interface, from its object's type information.
IID interfaceOf(IDispatch* object) {
    ComPtr<ITypeInfo> info;
    EXPECT_EQ(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), S_OK);
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    // Copied out, because ReleaseTypeAttr frees the structure.
    const IID id = attributes->guid;
    info->ReleaseTypeAttr(attributes);
    return id;
}

TEST(Server, ExportsExactlyTheFourEntryPoints) {
    for (const auto& l : plugInLibraries) {
        ServerLibrary library(l.path);
        // Cuts after the last slash of either kind. If there is none, npos + 1 is 0 and the whole
        // path is kept.
        const std::wstring fileName =
            library.path().substr(library.path().find_last_of(L"/\\") + 1);
        EXPECT_EQ(fileName, std::wstring(l.libraryName) + L".dll");
        EXPECT_EQ(exportsOf(library.module()),
                  (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                         "DllRegisterServer", "DllUnregisterServer"}));
    }
}

TEST(Server, EveryClassComesFromItsFactoryAnsweringItsNames) {
    Apartment apartment;
    for (const auto& l : plugInLibraries) {
        ServerLibrary library(l.path);
        for (const ExpectedClass& c : l.classes) {
            ComPtr<IClassFactory> factory;
            ASSERT_EQ(library.getClassObject(library.classId(c.name), IID_IClassFactory,
                                             reinterpret_cast<void**>(factory.GetAddressOf())),
                      S_OK);
            // The object is asked for as IUnknown first, so that this pointer can serve as its
            // identity further down.
            ComPtr<IUnknown> object;
            ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown,
                                              reinterpret_cast<void**>(object.GetAddressOf())),
                      S_OK);
            ComPtr<IDispatch> dispatch;
            ASSERT_EQ(object.As(&dispatch), S_OK);
            // COM requires every interface of an object to lead back to the same IUnknown pointer.
            // Going by way of IDispatch and the default interface must therefore end at the
            // pointer the factory gave.
            ComPtr<IUnknown> viaDefault;
            ASSERT_EQ(dispatch->QueryInterface(interfaceOf(dispatch.Get()),
                                               reinterpret_cast<void**>(viaDefault.GetAddressOf())),
                      S_OK);
            ComPtr<IUnknown> identity;
            ASSERT_EQ(viaDefault.As(&identity), S_OK);
            EXPECT_EQ(identity.Get(), object.Get());
            // An object must not answer for its factory's interface.
            ComPtr<IClassFactory> notAFactory;
            EXPECT_EQ(object.As(&notAFactory), E_NOINTERFACE);

            for (const auto& [name, id] : c.methods) {
                DISPID found = DISPID_UNKNOWN;
                LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
                EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &found),
                          S_OK);
                EXPECT_EQ(found, id);
            }

            // A non-null outer object asks for aggregation, which the factory has to refuse.
            ComPtr<IUnknown> outer;
            EXPECT_EQ(factory->CreateInstance(object.Get(), IID_IUnknown,
                                              reinterpret_cast<void**>(outer.GetAddressOf())),
                      CLASS_E_NOAGGREGATION);
        }
        // IID_IDispatch stands in as a class identifier that the library does not have.
        ComPtr<IClassFactory> none;
        EXPECT_EQ(library.getClassObject(IID_IDispatch, IID_IClassFactory,
                                         reinterpret_cast<void**>(none.GetAddressOf())),
                  CLASS_E_CLASSNOTAVAILABLE);
    }
}

TEST(Server, AFailingInitialiserFailsTheCreationWithItsError) {
    Apartment apartment;
    ServerLibrary probe(probeLibrary);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(probe.getClassObject(probe.classId(L"Unborn"), IID_IClassFactory,
                                   reinterpret_cast<void**>(factory.GetAddressOf())),
              S_OK);
    // Starts as a non-null dummy, so the check for null proves that the failing factory cleared
    // the output.
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    // The low 16 bits, 0x17C, are the 380 that Unborn's constructor throws.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)),
              static_cast<HRESULT>(0x800A017C));
    EXPECT_EQ(object, nullptr);
    ComPtr<IErrorInfo> error;
    // Read before any other call on this thread can replace the error object.
    ASSERT_EQ(GetErrorInfo(0, &error), S_OK);
    BSTR description = nullptr;
    BSTR source = nullptr;
    error->GetDescription(&description);
    error->GetSource(&source);
    EXPECT_STREQ(description, L"Invalid property value: no settings to start from");
    EXPECT_STREQ(source, L"ComProbe.Unborn");
    SysFreeString(description);
    SysFreeString(source);
    factory.Reset();
    // A creation that failed half way must not leave the library's object count raised.
    EXPECT_EQ(probe.canUnloadNow(), S_OK);
}

TEST(Server, CanUnloadOnlyWithoutObjectsAndLocks) {
    Apartment apartment;
    ServerLibrary bars(barsLibrary);
    EXPECT_EQ(bars.canUnloadNow(), S_OK);
    ComPtr<IDispatch> first = bars.create(L"Scope");
    ComPtr<IDispatch> second = bars.create(L"Fire");
    EXPECT_EQ(bars.canUnloadNow(), S_FALSE);
    // One of two objects is gone, so the library must still refuse; a flag in place of a count
    // would fail here.
    first.Reset();
    EXPECT_EQ(bars.canUnloadNow(), S_FALSE);
    second.Reset();
    EXPECT_EQ(bars.canUnloadNow(), S_OK);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(bars.getClassObject(bars.classId(L"Peaks"), IID_IClassFactory,
                                  reinterpret_cast<void**>(factory.GetAddressOf())),
              S_OK);
    // Holding a factory alone does not keep the library loaded; only objects and locks do.
    EXPECT_EQ(bars.canUnloadNow(), S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    // The lock belongs to the library and not to the factory that set it. It survives this
    // release, and a newly fetched factory can lift it.
    factory.Reset();
    EXPECT_EQ(bars.canUnloadNow(), S_FALSE);
    ASSERT_EQ(bars.getClassObject(bars.classId(L"Peaks"), IID_IClassFactory,
                                  reinterpret_cast<void**>(factory.GetAddressOf())),
              S_OK);
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(bars.canUnloadNow(), S_OK);
}

TEST(Server, RegistrationMakesEveryClassCreatableByProgrammaticIdentifier) {
    Apartment apartment;
    for (const auto& l : plugInLibraries) {
        ServerLibrary library(l.path);
        ASSERT_EQ(library.registerServer(), S_OK);
        wchar_t modulePath[MAX_PATH] = {};
        // The registry must hold the path the loader reports for the module, so that is what the
        // entry is compared with.
        GetModuleFileNameW(library.module(), modulePath, MAX_PATH);
        ComPtr<ITypeLib> typeLibrary;
        ASSERT_EQ(LoadTypeLibEx(library.path().c_str(), REGKIND_NONE, &typeLibrary), S_OK);
        TLIBATTR* libraryAttributes = nullptr;
        typeLibrary->GetLibAttr(&libraryAttributes);
        const GUID libraryId = libraryAttributes->guid;
        typeLibrary->ReleaseTLibAttr(libraryAttributes);

        // Collected while objects can be created, to check after unregistering that the interface
        // entries are gone as well.
        std::vector<IID> interfaces;
        for (const ExpectedClass& c : l.classes) {
            const std::wstring progId = std::wstring(l.libraryName) + L"." + c.name;
            // Adds the class to failure messages, which would otherwise not say which round of the
            // loop failed.
            SCOPED_TRACE(std::string(progId.begin(), progId.end()));
            CLSID id{};
            ASSERT_EQ(CLSIDFromProgID(progId.c_str(), &id), S_OK);
            EXPECT_EQ(id, library.classId(c.name));
            const std::wstring key = L"CLSID\\" + text(id);
            EXPECT_EQ(registryValue(key + L"\\InprocServer32"), modulePath);
            // Apartment tells COM to create the objects directly in a single-threaded apartment
            // like this one.
            EXPECT_EQ(registryValue(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
            EXPECT_EQ(registryValue(key + L"\\ProgID"), progId);
            EXPECT_EQ(registryValue(key + L"\\TypeLib"), text(libraryId));

            ComPtr<IDispatch> object;
            // Goes through the registry, unlike ServerLibrary::create(). The object is released at
            // the end of each round, before the library is unregistered.
            ASSERT_EQ(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                       reinterpret_cast<void**>(object.GetAddressOf())),
                      S_OK);
            interfaces.push_back(interfaceOf(object.Get()));
            EXPECT_EQ(registryValue(L"Interface\\" + text(interfaces.back()) + L"\\TypeLib"),
                      text(libraryId));
        }
        ComPtr<ITypeLib> registered;
        // The type library is registered as version 1.0.
        EXPECT_EQ(LoadRegTypeLib(libraryId, 1, 0, LOCALE_NEUTRAL, &registered), S_OK);
        // Emptied so that the lookup after unregistering starts from a null pointer.
        registered.Reset();

        ASSERT_EQ(library.unregisterServer(), S_OK);
        for (const ExpectedClass& c : l.classes) {
            const std::wstring progId = std::wstring(l.libraryName) + L"." + c.name;
            CLSID id{};
            EXPECT_NE(CLSIDFromProgID(progId.c_str(), &id), S_OK);
            EXPECT_EQ(registryValue(progId), L"(none)");
            // classId() still works at this point, since it reads the type library from the file
            // and not from the registry.
            EXPECT_EQ(registryValue(L"CLSID\\" + text(library.classId(c.name))), L"(none)");
        }
        for (const IID& i : interfaces) {
            EXPECT_EQ(registryValue(L"Interface\\" + text(i)), L"(none)");
        }
        EXPECT_NE(LoadRegTypeLib(libraryId, 1, 0, LOCALE_NEUTRAL, &registered), S_OK);
        // Unregistering a second time, with nothing left to remove, must succeed too.
        EXPECT_EQ(library.unregisterServer(), S_OK);
        // Lets COM drop the references to the DLL it took for CoCreateInstance, once the library
        // says it can be unloaded.
        CoFreeUnusedLibraries();
    }
}

TEST(Server, AnotherApartmentCallsThroughTheRegisteredInterface) {
    Apartment apartment;
    ServerLibrary bars(barsLibrary);
    // Marshalling finds the proxy for the interface through its registry entries, so loading the
    // library is not enough here.
    ASSERT_EQ(bars.registerServer(), S_OK);
    ComPtr<IDispatch> engine = bars.create(L"PlainBars");
    ASSERT_TRUE(engine);
    IStream* stream = nullptr;
    ASSERT_EQ(
        CoMarshalInterThreadInterfaceInStream(interfaceOf(engine.Get()), engine.Get(), &stream),
        S_OK);

    // The thread writes these two by reference. They are read only after join(), so they need no
    // lock.
    HRESULT unmarshalled = E_FAIL;
    LateCall call;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread caller([&] {
        // The thread enters the multithreaded apartment, so it gets a proxy and its calls travel
        // back to the thread that owns the object.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            // The inner block releases the proxy before CoUninitialize closes the apartment.
            ComPtr<IDispatch> proxy;
            unmarshalled = CoGetInterfaceAndReleaseStream(
                stream, IID_IDispatch, reinterpret_cast<void**>(proxy.GetAddressOf()));
            if (SUCCEEDED(unmarshalled)) {
                call = callByName(proxy.Get(), L"ReverseBits",
                                  {variantOf(int32_t{3}), variantOf(uint8_t{10})});
            }
        }
        CoUninitialize();
        SetEvent(done);
    });
    // The object's apartment serves the calls while it waits.
    DWORD signalled = 0;
    // A single-threaded apartment receives calls as messages, which this wait dispatches. Going
    // straight to join() would deadlock: the caller would wait for this thread, and this thread
    // for the caller.
    CoWaitForMultipleHandles(0, INFINITE, 1, &done, &signalled);
    caller.join();
    CloseHandle(done);
    EXPECT_EQ(unmarshalled, S_OK);
    EXPECT_EQ(call.status, S_OK);
    EXPECT_EQ(V_VT(&call.result), VT_I4);
    // The same 768 as in a direct call shows that the arguments and the result survived the trip
    // between apartments.
    EXPECT_EQ(V_I4(&call.result), 768);
    // The object goes first, while its interface is still registered.
    engine.Reset();
    EXPECT_EQ(bars.unregisterServer(), S_OK);
}

}  // namespace
}  // namespace zv::test
