/*
 * Describes a plug-in library's classes through the automation type-creation interfaces and saves
 * the result as a type library. writeTypeLibrary loads the description of IDispatch from
 * stdole2.tlb, creates the library and passes both to addClass for each class. addClass builds the
 * interface, with addMethod filling in one function per table entry, and then a coclass that names
 * this interface as its default. The first failing HRESULT returns at once, so SaveAllChanges is
 * reached only when each earlier step succeeded.
 */
#include "com/type_library_writer.h"

#include <deque>
#include <string>
#include <vector>

#include "com/text.h"
#include "com/variant_types.h"

namespace zv::com {

namespace {

using Microsoft::WRL::ComPtr;

// A failing step ends the writing with its HRESULT.
#define ZV_CHECK(call)              \
    do {                            \
        const HRESULT hr_ = (call); \
        if (FAILED(hr_)) {          \
            return hr_;             \
        }                           \
    } while (false)

// Type descriptions point into each other; a deque keeps their addresses while it grows.
class TypeDescriptions {
  public:
    // An array becomes VT_SAFEARRAY pointing to a kept description of its element: VT_ARRAY |
    // VT_I4 gives VT_SAFEARRAY with lptdesc at VT_I4.
    TYPEDESC scalar(VARTYPE vt) {
        if ((vt & VT_ARRAY) == 0) {
            return {{nullptr}, vt};
        }
        TYPEDESC array{};
        array.vt = VT_SAFEARRAY;
        array.lptdesc = keep({{nullptr}, static_cast<VARTYPE>(vt & ~VT_ARRAY)});
        return array;
    }
    TYPEDESC pointerTo(TYPEDESC target) {
        TYPEDESC pointer{};
        pointer.vt = VT_PTR;
        pointer.lptdesc = keep(target);
        return pointer;
    }

  private:
    TYPEDESC* keep(TYPEDESC d) { return &store_.emplace_back(d); }
    std::deque<TYPEDESC> store_;
};

ELEMDESC element(TYPEDESC type, USHORT flags) {
    ELEMDESC e{};
    e.tdesc = type;
    e.paramdesc.wParamFlags = flags;
    return e;
}

HRESULT addMethod(ICreateTypeInfo* info, UINT index, const MethodInfo& method) {
    // Must outlive AddFuncDesc below, because the parameter descriptions hold pointers into its
    // store.
    TypeDescriptions types;
    std::vector<ELEMDESC> params;
    std::vector<std::wstring> names{wide(method.name)};
    for (const ParamInfo& p : method.params) {
        const TYPEDESC type = types.scalar(variantType(p));
        params.push_back(p.byRef ? element(types.pointerTo(type), PARAMFLAG_FIN | PARAMFLAG_FOUT)
                                 : element(type, PARAMFLAG_FIN));
        names.push_back(wide(p.name));
    }
    const VARTYPE result = variantType(method);
    // The function itself returns an HRESULT, so a result travels as a last pointer parameter
    // marked retval. It gets no entry in names: a method with two parameters and a result has
    // cParams 3 and three names, its own and two.
    if (result != VT_EMPTY) {
        params.push_back(
            element(types.pointerTo(types.scalar(result)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL));
    }

    FUNCDESC f{};
    f.memid = method.dispId;
    f.funckind = FUNC_PUREVIRTUAL;
    f.invkind = INVOKE_FUNC;
    f.callconv = CC_STDCALL;
    f.cParams = static_cast<SHORT>(params.size());
    f.lprgelemdescParam = params.data();
    f.elemdescFunc.tdesc.vt = VT_HRESULT;
    ZV_CHECK(info->AddFuncDesc(index, &f));

    // Collected only once names is complete, since a growing vector moves its strings and would
    // leave earlier pointers dangling.
    std::vector<LPOLESTR> namePointers;
    for (std::wstring& n : names) {
        namePointers.push_back(n.data());
    }
    return info->SetFuncAndParamNames(index, namePointers.data(),
                                      static_cast<UINT>(namePointers.size()));
}

HRESULT addClass(ICreateTypeLib2* library, ITypeInfo* dispatch, const ClassInfo& cls) {
    ComPtr<ICreateTypeInfo> face;
    ZV_CHECK(library->CreateTypeInfo(wide(cls.interfaceName).data(), TKIND_INTERFACE, &face));
    ZV_CHECK(face->SetGuid(guidOf(cls.interfaceId)));
    ZV_CHECK(face->SetVersion(1, 0));
    ZV_CHECK(face->SetTypeFlags(TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                                TYPEFLAG_FOLEAUTOMATION));
    // AddImplType takes a reference handle that is valid only within the type info that issued it,
    // hence the separate AddRefTypeInfo here and again for the coclass.
    HREFTYPE base = 0;
    ZV_CHECK(face->AddRefTypeInfo(dispatch, &base));
    ZV_CHECK(face->AddImplType(0, base));
    for (UINT i = 0; i < cls.methods.size(); ++i) {
        ZV_CHECK(addMethod(face.Get(), i, cls.methods[i]));
    }
    // Laying out assigns the vtable offsets, so it has to follow the last addMethod.
    ZV_CHECK(face->LayOut());

    ComPtr<ITypeInfo> faceInfo;
    ZV_CHECK(face.As(&faceInfo));
    ComPtr<ICreateTypeInfo> coclass;
    ZV_CHECK(library->CreateTypeInfo(wide(cls.name).data(), TKIND_COCLASS, &coclass));
    ZV_CHECK(coclass->SetGuid(guidOf(cls.classId)));
    ZV_CHECK(coclass->SetVersion(1, 0));
    ZV_CHECK(coclass->SetTypeFlags(TYPEFLAG_FCANCREATE));
    HREFTYPE defaultInterface = 0;
    ZV_CHECK(coclass->AddRefTypeInfo(faceInfo.Get(), &defaultInterface));
    ZV_CHECK(coclass->AddImplType(0, defaultInterface));
    // Index 0 is the interface just added, so this must come after AddImplType.
    ZV_CHECK(coclass->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT));
    return coclass->LayOut();
}

}  // namespace

HRESULT writeTypeLibrary(const LibraryInfo& library, const wchar_t* path) {
    ComPtr<ITypeLib> stdole;
    ZV_CHECK(LoadTypeLib(L"stdole2.tlb", &stdole));
    ComPtr<ITypeInfo> dispatch;
    ZV_CHECK(stdole->GetTypeInfoOfGuid(IID_IDispatch, &dispatch));

    ComPtr<ICreateTypeLib2> out;
    ZV_CHECK(CreateTypeLib2(SYS_WIN32, path, &out));
    ZV_CHECK(out->SetName(wide(library.name).data()));
    ZV_CHECK(out->SetGuid(guidOf(library.typeLibraryId)));
    ZV_CHECK(out->SetVersion(1, 0));
    ZV_CHECK(out->SetLcid(LOCALE_NEUTRAL));
    for (const ClassInfo* cls : library.classes) {
        ZV_CHECK(addClass(out.Get(), dispatch.Get(), *cls));
    }
    return out->SaveAllChanges();
}

}  // namespace zv::com
