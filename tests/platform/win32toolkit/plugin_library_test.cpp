// A plug-in library as a host loads it: its dialogs are real windows.

#include <windows.h>

#include <oleauto.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "shared/scratch_folder.h"

namespace zv {
namespace {

struct WindowSearch {
    const char* caption;
    HWND found;
};

BOOL CALLBACK matchCaption(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    char text[64] = {};
    ::GetWindowTextA(window, text, sizeof text);
    if (std::string(text) == search.caption) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The calling thread's shown or hidden top-level window with this caption, or null.
HWND threadWindow(const char* caption) {
    WindowSearch search{caption, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), matchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(PluginLibraryTest, DoConfigShowsTheOscilloscopeDialogAsAWindowOfTheHostsThread) {
    // A copy of its own, so that the settings file it writes beside itself lies in the
    // test's folder.
    const test::ScratchFolder folder;
    const std::string library = folder / "Zym_visOscillscope.dll";
    std::filesystem::copy_file(OSCILLOSCOPE_LIBRARY, library);
    HMODULE module = ::LoadLibraryA(library.c_str());
    ASSERT_NE(module, nullptr);
    const auto getClassObject =
        reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
            reinterpret_cast<void*>(::GetProcAddress(module, "DllGetClassObject")));
    ASSERT_NE(getClassObject, nullptr);

    std::thread([&] {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CLSID classId{};
        ::CLSIDFromString(L"{80040677-392F-4028-A369-E843B15FCCE7}", &classId);
        IClassFactory* factory = nullptr;
        ASSERT_EQ(getClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
                  S_OK);
        IDispatch* scope = nullptr;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&scope)),
                  S_OK);
        factory->Release();
        HWND dialog = threadWindow("Zym_Scope");
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(::IsWindowVisible(dialog));

        LPOLESTR name = const_cast<LPOLESTR>(L"doConfig");
        DISPID doConfig = 0;
        ASSERT_EQ(scope->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &doConfig), S_OK);
        DISPPARAMS none{};
        EXPECT_EQ(scope->Invoke(doConfig, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                                nullptr, nullptr, nullptr),
                  S_OK);
        EXPECT_TRUE(::IsWindowVisible(dialog));

        // The terminator unloads the dialog, which saves the settings.
        scope->Release();
        EXPECT_FALSE(::IsWindow(dialog));
        EXPECT_TRUE(std::filesystem::exists(folder / "Zym_vis.ini"));
        ::CoUninitialize();
    }).join();
    ::FreeLibrary(module);
}

}  // namespace
}  // namespace zv
