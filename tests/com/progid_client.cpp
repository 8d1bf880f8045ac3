// A player's view of the registered plug-ins: creates each class named on the command line by
// its programmatic identifier, through the registry as any automation client does, and says
// which it could create. The package test runs it after register.cmd and after
// unregister.cmd; it exits with 0 only when every class was created.

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::puts("cannot enter an apartment");
        return 2;
    }
    int created = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string progId = argv[i];
        const std::wstring wideProgId(progId.begin(), progId.end());
        CLSID classId = CLSID_NULL;
        HRESULT status = CLSIDFromProgID(wideProgId.c_str(), &classId);
        Microsoft::WRL::ComPtr<IDispatch> object;
        if (SUCCEEDED(status)) {
            status = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(object.GetAddressOf()));
        }
        if (SUCCEEDED(status)) {
            ++created;
            std::printf("%s: created\n", progId.c_str());
        } else {
            std::printf("%s: not created (0x%08lx)\n", progId.c_str(),
                        static_cast<unsigned long>(status));
        }
    }
    CoUninitialize();
    std::printf("%d of %d created\n", created, argc - 1);
    return created == argc - 1 ? 0 : 1;
}
