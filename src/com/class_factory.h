#pragma once

#include "com/class_binding.h"
#include "com/win32_headers.h"

namespace zv::com {

// The factory DllGetClassObject hands out for one class; each call gets its own.
class ClassFactory : public IClassFactory {
  public:
    explicit ClassFactory(const ClassBinding& binding) : binding_(binding) {}
    virtual ~ClassFactory() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

  private:
    LONG references_ = 1;
    const ClassBinding& binding_;
};

}  // namespace zv::com
