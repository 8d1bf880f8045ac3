#pragma once

#include <memory>
#include <vector>

#include "com/class_binding.h"
#include "com/win32_headers.h"
#include "shared/plugin_class.h"

namespace zv::com {

// One plug-in object as its automation clients see it: the default interface, dual (the
// dispatch methods by name and identifier, and the typed vtable slots after them), and
// ISupportErrorInfo, so clients look for the description of a failed early-bound call.
class DualObject : public AutomationObject {
  public:
    // Runs the class initialiser and hands out the interface `iid` of the new object. A
    // failing initialiser fails the creation with its status and error information.
    static HRESULT create(const ClassBinding& binding, REFIID iid, void** out);

    // The vtable of a class's default interface.
    static std::vector<MethodInfo::VtableSlot> vtableFor(const ClassInfo& info);

  private:
    class ErrorInfoSupport : public ISupportErrorInfo {
      public:
        explicit ErrorInfoSupport(DualObject& owner) : owner_(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

      private:
        DualObject& owner_;
    };

    DualObject(const ClassBinding& binding, std::unique_ptr<Plugin> plugin);
    ~DualObject();

    static DualObject& of(AutomationObject* self) { return static_cast<DualObject&>(*self); }

    static HRESULT STDMETHODCALLTYPE queryInterface(AutomationObject* self, REFIID iid, void** out);
    static ULONG STDMETHODCALLTYPE addRef(AutomationObject* self);
    static ULONG STDMETHODCALLTYPE release(AutomationObject* self);
    static HRESULT STDMETHODCALLTYPE getTypeInfoCount(AutomationObject* self, UINT* count);
    static HRESULT STDMETHODCALLTYPE getTypeInfo(AutomationObject* self, UINT index, LCID lcid,
                                                 ITypeInfo** out);
    static HRESULT STDMETHODCALLTYPE getIDsOfNames(AutomationObject* self, REFIID iid,
                                                   LPOLESTR* names, UINT count, LCID lcid,
                                                   DISPID* ids);
    static HRESULT STDMETHODCALLTYPE invoke(AutomationObject* self, DISPID id, REFIID iid,
                                            LCID lcid, WORD flags, DISPPARAMS* params,
                                            VARIANT* result, EXCEPINFO* exception,
                                            UINT* argumentError);
    static long callSlot(AutomationObject& self, MethodInfo::Invoke method, void* const* arguments,
                         void* result);

    const MethodInfo* methodOf(DISPID id) const;

    ErrorInfoSupport errorInfoSupport_{*this};
    LONG references_ = 1;
    const ClassBinding& binding_;
    std::unique_ptr<Plugin> plugin_;
};

}  // namespace zv::com
