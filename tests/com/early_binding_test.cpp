// Calls through the vtable of the dual interface, as a compiled host makes them, declared
// here the way the type library describes each interface.

#include <gtest/gtest.h>

#include "automation_client.h"

namespace zv::test {

// Outside the anonymous namespace: the compiler would otherwise know that nothing in this
// file implements them and call no function at all.
struct PlainBarsInterface : IDispatch {
    // These methods occupy the vtable slots straight after the seven of IUnknown and IDispatch, in
    // the order written. Swapping two declarations would make a call land in the wrong method.
    virtual HRESULT STDMETHODCALLTYPE DoReverse() = 0;
    // The last pointer carries the method's return value; the HRESULT only tells whether the call
    // worked.
    virtual HRESULT STDMETHODCALLTYPE ReverseBits(LONG index, BYTE* NumBits, LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE FFTAudio(SAFEARRAY** RealIn, SAFEARRAY** RealOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE Equalize(SAFEARRAY** InData, FLOAT* Max) = 0;
    virtual HRESULT STDMETHODCALLTYPE drawVis(LONG* hdc, SAFEARRAY** DrawData, FLOAT* Height,
                                              FLOAT* Width) = 0;
};

// The slots are contiguous here, although the DISPIDs that server_test.cpp expects for the same
// methods step by two: 0x60030000, 0x60030002 and 0x60030004.
struct OscillscopeInterface : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE drawVis(LONG* hDc, SAFEARRAY** Indata, FLOAT* Height,
                                              FLOAT* Width) = 0;
    virtual HRESULT STDMETHODCALLTYPE doConfig() = 0;
    virtual HRESULT STDMETHODCALLTYPE OTrim(LONG* num, VARIANT* result) = 0;
};

struct SpectrumInterface : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE drawVis(LONG* hDc, SAFEARRAY** Indata, FLOAT* Height,
                                              FLOAT* Width) = 0;
    virtual HRESULT STDMETHODCALLTYPE doConfig() = 0;
    virtual HRESULT STDMETHODCALLTYPE Sqrt(DOUBLE num, DOUBLE* result) = 0;
};

// Unlike the drawVis methods, Dot takes the device context handle by value.
struct PainterInterface : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE Dot(LONG hdc, LONG lngColor) = 0;
};

namespace {

// The object's default interface, found by the identifier its type information gives.
template <class Interface>
ComPtr<Interface> defaultInterface(IDispatch* object) {
    ComPtr<Interface> face;
    ComPtr<ITypeInfo> info;
    // A null object, as left by a failed creation, is reported here and gives an empty pointer,
    // which the tests then assert on.
    if (object == nullptr || FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info))) {
        ADD_FAILURE() << "no type information";
        return face;
    }
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    // The cast to Interface is unchecked: the caller must name the struct whose slots match the
    // object's default interface. The identifier has to be used before ReleaseTypeAttr frees the
    // structure.
    EXPECT_EQ(
        object->QueryInterface(attributes->guid, reinterpret_cast<void**>(face.GetAddressOf())),
        S_OK);
    info->ReleaseTypeAttr(attributes);
    return face;
}

TEST(EarlyBinding, EngineSlotsTakeTheirArgumentsByValueAndByReference) {
    // Locals are destroyed in reverse order, so the interface pointer goes first, then the
    // library, and the apartment last.
    Apartment apartment;
    ServerLibrary bars(barsLibrary);
    ComPtr<PlainBarsInterface> engine =
        defaultInterface<PlainBarsInterface>(bars.create(L"PlainBars").Get());
    ASSERT_TRUE(engine);

    BYTE bits = 10;
    LONG reversed = 0;
    // 3 in ten bits is 0000000011, which reversed is 1100000000, or 768.
    ASSERT_EQ(engine->ReverseBits(3, &bits, &reversed), S_OK);
    EXPECT_EQ(reversed, 768);
    // A missing result pointer must be refused, not written through.
    EXPECT_EQ(engine->ReverseBits(3, &bits, nullptr), E_POINTER);
    EXPECT_EQ(engine->DoReverse(), S_OK);

    SafeArray samples(VT_I2, 0, 1024);
    // A single non-zero sample at index 0 transforms to a flat spectrum, so each bin, 700 among
    // them, holds the sample's own value.
    samples.data<int16_t>()[0] = 30000;
    SafeArray spectrum(VT_R4, 0, 1024);
    ASSERT_EQ(engine->FFTAudio(&samples.get(), &spectrum.get()), S_OK);
    EXPECT_EQ(spectrum.data<float>()[700], 30000.0f);
    FLOAT max = 100;
    ASSERT_EQ(engine->Equalize(&spectrum.get(), &max), S_OK);
    // The expected value is about 0.0513 * 30000 = 1539.59. It is computed in double and narrowed
    // once, and the comparison is exact.
    EXPECT_EQ(spectrum.data<float>()[0], static_cast<float>(100 / (1023 / 2.1) * 0.25 * 30000));

    MemorySurface surface(255, 40);
    LONG hdc = surface.handle();
    FLOAT height = 40;
    FLOAT width = 255;
    ASSERT_EQ(engine->drawVis(&hdc, &samples.get(), &height, &width), S_OK);
    // The count takes 0x00RRGGBB, so this is red 0, green 0x80 and blue 0x40.
    EXPECT_GT(surface.count(0x008040), 0);
}

TEST(EarlyBinding, ResultsComeThroughTheRetvalPointer) {
    Apartment apartment;
    ServerLibrary oscilloscope(oscilloscopeLibrary);
    ComPtr<OscillscopeInterface> scope =
        defaultInterface<OscillscopeInterface>(oscilloscope.create(L"Oscillscope").Get());
    ASSERT_TRUE(scope);
    LONG num = -5;
    VARIANT trimmed;
    VariantInit(&trimmed);
    // The type inside the VARIANT depends on the value: -5 is answered with a 16-bit 0, while 9
    // comes back as a 32-bit 9. Neither owns memory, so the variant can be reused without
    // clearing.
    ASSERT_EQ(scope->OTrim(&num, &trimmed), S_OK);
    EXPECT_EQ(V_VT(&trimmed), VT_I2);
    EXPECT_EQ(V_I2(&trimmed), 0);
    num = 9;
    ASSERT_EQ(scope->OTrim(&num, &trimmed), S_OK);
    EXPECT_EQ(V_VT(&trimmed), VT_I4);
    EXPECT_EQ(V_I4(&trimmed), 9);

    ServerLibrary probe(probeLibrary);
    ComPtr<PainterInterface> painter =
        defaultInterface<PainterInterface>(probe.create(L"Painter").Get());
    ASSERT_TRUE(painter);
    MemorySurface surface(2, 2);
    // A COLORREF is 0x00BBGGRR, so 0x00408000 is blue 0x40, green 0x80 and red 0. GetPixel answers
    // in the same layout.
    ASSERT_EQ(painter->Dot(surface.handle(), 0x00408000), S_OK);
    EXPECT_EQ(GetPixel(surface.dc(), 0, 0), 0x00408000u);
}

TEST(EarlyBinding, FailuresComeWithErrorInformation) {
    Apartment apartment;
    ServerLibrary spectrum(spectrumLibrary);
    ComPtr<SpectrumInterface> analyser =
        defaultInterface<SpectrumInterface>(spectrum.create(L"Spectrum").Get());
    ASSERT_TRUE(analyser);
    DOUBLE root = 0;
    ASSERT_EQ(analyser->Sqrt(2.25, &root), S_OK);
    EXPECT_EQ(root, 1.5);

    // The error number sits in the low 16 bits, on top of 0x800A0000. Through the vtable this is
    // the HRESULT itself, where a call by name reports DISP_E_EXCEPTION.
    EXPECT_EQ(analyser->Sqrt(-1, &root), static_cast<HRESULT>(0x800A0005));
    ComPtr<IErrorInfo> error;
    // GetErrorInfo takes the error object off the thread, so it is fetched once, directly after
    // the failing call and before another call can replace it.
    ASSERT_EQ(GetErrorInfo(0, &error), S_OK);
    BSTR text = nullptr;
    error->GetDescription(&text);
    EXPECT_STREQ(text, L"Invalid procedure call or argument");
    SysFreeString(text);
    error->GetSource(&text);
    EXPECT_STREQ(text, L"Zym_visSpectrum.Spectrum");
    SysFreeString(text);

    // A client asks before it looks for the error information.
    ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(analyser.As(&support), S_OK);
    ComPtr<ITypeInfo> info;
    analyser->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info);
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(attributes->guid), S_OK);
    GUID failed{};
    // The error names the interface whose method failed, which must be the default one.
    // IClassFactory, checked last, is not an interface this object reports errors for.
    error->GetGUID(&failed);
    EXPECT_EQ(failed, attributes->guid);
    info->ReleaseTypeAttr(attributes);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);
}

}  // namespace
}  // namespace zv::test
