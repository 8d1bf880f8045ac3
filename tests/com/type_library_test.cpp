// The type library each server embeds: what a host's object browser and the automation
// marshaller read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation_client.h"

namespace zv::test {
namespace {

// Casts each UTF-16 unit to one char, which keeps the ASCII names used here intact. A null pointer
// gives an empty string, so an unfilled BSTR slot can be passed as it is.
std::string narrow(const wchar_t* text) {
    std::string out;
    for (; text != nullptr && *text != 0; ++text) {
        out += static_cast<char>(*text);
    }
    return out;
}

// Pointers and arrays carry their element type in lptdesc, so the name is built by recursion from
// the outside in: VT_PTR to VT_SAFEARRAY of VT_I2 becomes "SAFEARRAY(short)" and then gains the
// "*".
std::string typeName(const TYPEDESC& type) {
    switch (type.vt) {
        case VT_I2:
            return "short";
        case VT_I4:
            return "long";
        case VT_UI1:
            return "unsigned char";
        case VT_R4:
            return "float";
        case VT_R8:
            return "double";
        case VT_VARIANT:
            return "VARIANT";
        case VT_HRESULT:
            return "HRESULT";
        case VT_PTR:
            return typeName(*type.lptdesc) + "*";
        case VT_SAFEARRAY:
            return std::string("SAFEARRAY(") + typeName(*type.lptdesc) + ")";
        // An unlisted type keeps its number in the text, so it shows up in the failed comparison:
        // VT_BSTR, which is 8, prints as "vt8".
        default:
            return std::string("vt") + std::to_string(type.vt);
    }
}

std::string direction(USHORT flags) {
    // The mask drops flags such as PARAMFLAG_FOPT, so only these three bits choose the label. The
    // cases match exact combinations: a plain [out] without retval ends up as "[?] ".
    switch (flags & (PARAMFLAG_FIN | PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)) {
        case PARAMFLAG_FIN:
            return "[in] ";
        case PARAMFLAG_FIN | PARAMFLAG_FOUT:
            return "[in, out] ";
        case PARAMFLAG_FOUT | PARAMFLAG_FRETVAL:
            return "[out, retval] ";
        default:
            return "[?] ";
    }
}

// One vtable method as "[dispid +offset] Name([in] long index, ...)".
std::string signature(ITypeInfo* info, UINT index) {
    FUNCDESC* f = nullptr;
    EXPECT_EQ(info->GetFuncDesc(index, &f), S_OK);
    // Slot 0 receives the method's name and the following slots its parameters' names, so 16 slots
    // allow for 15 named parameters. The longest method expected below, DrawRect, needs seven.
    BSTR names[16] = {};
    UINT count = 0;
    info->GetNames(f->memid, names, 16, &count);
    char head[32];
    std::snprintf(head, sizeof head, "[0x%08lX +%d] ", static_cast<unsigned long>(f->memid),
                  f->oVft);
    std::string out = head;
    out += narrow(names[0]);
    out += "(";
    for (SHORT p = 0; p < f->cParams; ++p) {
        const ELEMDESC& e = f->lprgelemdescParam[p];
        if (p > 0) {
            out += ", ";
        }
        out += direction(e.paramdesc.wParamFlags);
        out += typeName(e.tdesc);
        // A return value has a parameter entry but no name. ReverseBits has three parameters and
        // count is 3 (the method and two names), so at p = 2 the test 3 < 3 fails and "long*"
        // stands alone.
        if (static_cast<UINT>(p + 1) < count) {
            out += ' ';
            out += narrow(names[p + 1]);
        }
    }
    out += ")";
    // The expected strings never contain this suffix, so comparing the text also checks the
    // HRESULT return, the pure virtual kind, the invocation kind and the calling convention.
    if (f->elemdescFunc.tdesc.vt != VT_HRESULT || f->funckind != FUNC_PUREVIRTUAL ||
        f->invkind != INVOKE_FUNC || f->callconv != CC_STDCALL) {
        out += " (not an automation vtable method)";
    }
    // GetNames allocates these strings for the caller, which has to free them.
    for (UINT i = 0; i < count; ++i) {
        SysFreeString(names[i]);
    }
    // The descriptor belongs to the type info and must go back to the one that supplied it, after
    // the last read through f.
    info->ReleaseFuncDesc(f);
    return out;
}

// What one coclass must look like. The methods are listed in vtable order and compared as a whole,
// so a missing, extra or reordered method fails the test.
struct ExpectedClass {
    const wchar_t* name;
    const wchar_t* interfaceName;
    std::vector<std::string> methods;
};

// Methods shared by the classes built with fftEngine. Offsets count 4-byte slots: IDispatch's
// seven take 7 * 4 = 28 bytes, so these three sit at 28, 32 and 36.
const std::vector<std::string> fftEngineHead = {
    "[0x60030000 +28] DoReverse()",
    "[0x60030001 +32] ReverseBits([in] long index, [in, out] unsigned char* NumBits, "
    "[out, retval] long*)",
    "[0x60030002 +36] FFTAudio([in, out] SAFEARRAY(short)* RealIn, [in, out] "
    "SAFEARRAY(float)* RealOut)",
};

// Completes the shared list with slots 40 and 44. Equalize's parameter list is passed in because
// PlainBars takes an extra Max there.
std::vector<std::string> fftEngine(std::string equalize) {
    std::vector<std::string> methods = fftEngineHead;
    methods.push_back(std::string("[0x60030003 +40] Equalize(") + equalize + ")");
    methods.push_back(
        "[0x60030004 +44] drawVis([in, out] long* hdc, [in, out] SAFEARRAY(short)* DrawData, "
        "[in, out] float* Height, [in, out] float* Width)");
    return methods;
}

// Goes from library to coclass, from there to its default dispatch interface, and on to that
// interface's vtable half, where the signatures are compared. The ASSERT checks guard pointers
// that later steps dereference.
TEST(TypeLibrary, DescribesEveryClassWithItsDualDefaultInterface) {
    const std::string equalize = "[in, out] SAFEARRAY(float)* InData";
    const struct {
        const char* path;
        const wchar_t* name;
        std::vector<ExpectedClass> classes;
    } libraries[] = {
        {oscilloscopeLibrary,
         L"Zym_visOscillscope",
         {{L"Oscillscope",
           L"_Oscillscope",
           {"[0x60030000 +28] drawVis([in, out] long* hDc, [in, out] SAFEARRAY(short)* Indata, "
            "[in, out] float* Height, [in, out] float* Width)",
            "[0x60030002 +32] doConfig()",
            "[0x60030004 +36] OTrim([in, out] long* num, [out, retval] VARIANT*)"}}}},
        {spectrumLibrary,
         L"Zym_visSpectrum",
         {{L"Spectrum",
           L"_Spectrum",
           {"[0x60030000 +28] drawVis([in, out] long* hDc, [in, out] SAFEARRAY(float)* Indata, "
            "[in, out] float* Height, [in, out] float* Width)",
            "[0x60030001 +32] doConfig()",
            "[0x60030002 +36] Sqrt([in] double num, [out, retval] double*)"}}}},
        {barsLibrary,
         L"Bars",
         {{L"LEDBars",
           L"_LEDBars",
           {"[0x60030000 +28] DrawRect([in] long hdc, [in] long lngLeft, [in] long lngTop, "
            "[in] long lngRight, [in] long lngBottom, [in] long lngColor)",
            "[0x60030001 +32] drawVis([in, out] long* hdc, [in, out] SAFEARRAY(short)* "
            "intSamples, [in, out] float* Height, [in, out] float* Width)"}},
          {L"Fire", L"_Fire", fftEngine(equalize)},
          {L"Peaks", L"_Peaks", fftEngine(equalize)},
          {L"Scope", L"_Scope", fftEngine(equalize)},
          {L"PlainBars", L"_PlainBars", fftEngine(equalize + ", [in, out] float* Max")},
          {L"FrequencyWaves", L"_FrequencyWaves", fftEngine(equalize)},
          {L"Bars2", L"_Bars2", fftEngine(equalize)}}},
        {probeLibrary,
         L"ComProbe",
         {{L"Painter", L"_Painter", {"[0x60030000 +28] Dot([in] long hdc, [in] long lngColor)"}}}},
    };
    for (const auto& l : libraries) {
        SCOPED_TRACE(l.path);
        ComPtr<ITypeLib> library;
        // REGKIND_NONE loads the library without registering it, so the test leaves the registry
        // unchanged.
        ASSERT_EQ(LoadTypeLibEx(wide(l.path).c_str(), REGKIND_NONE, &library), S_OK);
        BSTR name = nullptr;
        // Index -1 asks for the documentation of the library itself instead of one of its types.
        library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
        EXPECT_EQ(std::wstring(name), l.name);
        SysFreeString(name);
        TLIBATTR* libraryAttributes = nullptr;
        library->GetLibAttr(&libraryAttributes);
        EXPECT_EQ(libraryAttributes->wMajorVerNum, 1);
        EXPECT_EQ(libraryAttributes->wMinorVerNum, 0);
        library->ReleaseTLibAttr(libraryAttributes);

        for (const ExpectedClass& c : l.classes) {
            SCOPED_TRACE(narrow(c.name));
            ComPtr<ITypeInfo> coclass;
            MEMBERID unused = 0;
            // Goes in as the capacity of infos and comes back as the number of matches, so it must
            // be set before each call.
            USHORT found = 1;
            // FindName takes a writable name buffer, hence a copy of the constant string.
            std::wstring className = c.name;
            ITypeInfo* infos[1] = {};
            ASSERT_EQ(library->FindName(className.data(), 0, infos, &unused, &found), S_OK);
            ASSERT_EQ(found, 1);
            // FindName has already added a reference for the caller. Attach takes it over without
            // adding another, so it is released once.
            coclass.Attach(infos[0]);
            TYPEATTR* a = nullptr;
            coclass->GetTypeAttr(&a);
            EXPECT_EQ(a->typekind, TKIND_COCLASS);
            EXPECT_TRUE(a->wTypeFlags & TYPEFLAG_FCANCREATE);
            // With a single implemented interface, index 0 below is the only one there is.
            EXPECT_EQ(a->cImplTypes, 1);
            coclass->ReleaseTypeAttr(a);
            INT implFlags = 0;
            coclass->GetImplTypeFlags(0, &implFlags);
            // Equality rather than a bit test: the interface must be the default and neither a
            // source nor restricted.
            EXPECT_EQ(implFlags, IMPLTYPEFLAG_FDEFAULT);

            HREFTYPE ref = 0;
            coclass->GetRefTypeOfImplType(0, &ref);
            ComPtr<ITypeInfo> face;
            ASSERT_EQ(coclass->GetRefTypeInfo(ref, &face), S_OK);
            BSTR faceName = nullptr;
            face->GetDocumentation(MEMBERID_NIL, &faceName, nullptr, nullptr, nullptr);
            EXPECT_EQ(std::wstring(faceName), c.interfaceName);
            SysFreeString(faceName);
            const WORD flags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE;
            face->GetTypeAttr(&a);
            EXPECT_EQ(a->typekind, TKIND_DISPATCH);
            EXPECT_EQ(a->wTypeFlags, flags | TYPEFLAG_FDISPATCHABLE);
            face->ReleaseTypeAttr(a);

            // The vtable half of the dual interface, after IDispatch's seven methods.
            ComPtr<ITypeInfo> vtable;
            // Index -1 is reserved for crossing from the dispatch half of a dual interface to its
            // vtable half, and the call fails if the interface is not dual.
            ASSERT_EQ(face->GetRefTypeOfImplType(-1, &ref), S_OK);
            ASSERT_EQ(face->GetRefTypeInfo(ref, &vtable), S_OK);
            vtable->GetTypeAttr(&a);
            EXPECT_EQ(a->typekind, TKIND_INTERFACE);
            // Compared with the dispatch half, this one additionally carries the OLE automation
            // flag.
            EXPECT_EQ(a->wTypeFlags, flags | TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FOLEAUTOMATION);
            std::vector<std::string> methods;
            // cFuncs leaves out the inherited IDispatch methods, so index 0 is the method at
            // offset 28. The attributes stay held until the loop ends because its condition reads
            // them.
            for (UINT i = 0; i < a->cFuncs; ++i) {
                methods.push_back(signature(vtable.Get(), i));
            }
            vtable->ReleaseTypeAttr(a);
            EXPECT_EQ(methods, c.methods);
        }
    }
}

}  // namespace
}  // namespace zv::test
