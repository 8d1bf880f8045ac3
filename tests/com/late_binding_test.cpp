// Calls by name through IDispatch, as a scripting host makes them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "automation_client.h"

namespace zv::test {
namespace {

// Members are built in order and destroyed in reverse, and a test's own locals go before both.
// Interface pointers are therefore released while the library is loaded, and the library is freed
// inside the apartment.
class LateBinding : public ::testing::Test {
  protected:
    Apartment apartment_;
    ServerLibrary bars_{barsLibrary};
};

// Fills the gap left by variantOf, which has no overload for VT_I2.
VARIANT shortVariant(int16_t value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I2;
    V_I2(&v) = value;
    return v;
}

TEST_F(LateBinding, ReverseBitsAnswersByAnyCaseAndArgumentForm) {
    ComPtr<IDispatch> engine = bars_.create(L"PlainBars");
    ASSERT_TRUE(engine);
    // These two are the targets of the by-reference row, so they must stay alive through the loop.
    int32_t index = 3;
    uint8_t bits = 10;
    // The rows pass the same two numbers by value, by reference, and as a double and a short that
    // the server has to convert to LONG and BYTE. The name's case changes with each row, and the
    // answer must not.
    const struct {
        const wchar_t* name;
        std::vector<VARIANT> args;
    } calls[] = {
        {L"ReverseBits", {variantOf(int32_t{3}), variantOf(uint8_t{10})}},
        {L"reversebits", {referenceTo(index), referenceTo(bits)}},
        {L"REVERSEBITS", {variantOf(3.0), shortVariant(10)}},
    };
    for (const auto& c : calls) {
        LateCall call = callByName(engine.Get(), c.name, c.args);
        ASSERT_EQ(call.status, S_OK) << std::hex << call.status;
        EXPECT_EQ(V_VT(&call.result), VT_I4);
        EXPECT_EQ(V_I4(&call.result), 768);
    }

    // Named arguments, in any order.
    DISPID ids[3] = {};
    // The first entry is the method and the others are its parameters, so ids[1] and ids[2] come
    // back as parameter identifiers.
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"ReverseBits"), const_cast<LPOLESTR>(L"numbits"),
                        const_cast<LPOLESTR>(L"Index")};
    ASSERT_EQ(engine->GetIDsOfNames(IID_NULL, names, 3, LOCALE_USER_DEFAULT, ids), S_OK);
    EXPECT_EQ(ids[0], 0x60030001);
    VARIANT args[] = {variantOf(uint8_t{10}), variantOf(int32_t{3})};
    // named[i] says which parameter args[i] is: 10 goes to NumBits and 3 to Index. The pairing
    // decides, not the position.
    DISPID named[] = {ids[1], ids[2]};
    DISPPARAMS params{args, named, 2, 2};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(engine->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                             &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(V_I4(&result), 768);
}

TEST_F(LateBinding, ArraysAreTheCallersMemoryWithTheirOwnLowerBound) {
    ComPtr<IDispatch> engine = bars_.create(L"PlainBars");
    ASSERT_TRUE(engine);
    SafeArray samples(VT_I2, 0, 1024);
    // One sample of 1 at index 0 gives a spectrum of 1.0 throughout.
    samples.data<int16_t>()[0] = 1;
    // The valid indices run from -5 to 1094, so index 0 is element 5 in memory and index 1023 is
    // element 1028.
    SafeArray spectrum(VT_R4, -5, 1100);

    LateCall call = callByName(engine.Get(), L"FFTAudio",
                               {referenceTo(samples.get()), referenceTo(spectrum.get())});
    ASSERT_EQ(call.status, S_OK) << std::hex << call.status;
    // Indices 0 to 1023 of a flat spectrum, which lie five elements into the memory.
    const float* out = spectrum.data<float>();
    // Elements 4 and 1029 are indices -1 and 1024, just outside the transform's output. They must
    // keep the zero they started with, which shows that the server honours the lower bound.
    EXPECT_EQ(out[4], 0.0f);
    EXPECT_EQ(std::vector<float>(out + 5, out + 5 + 1024), std::vector<float>(1024, 1.0f));
    EXPECT_EQ(out[5 + 1024], 0.0f);

    float max = 100;
    SafeArray levels(VT_R4, 0, 1024);
    std::fill(levels.data<float>(), levels.data<float>() + 1024, 1.0f);
    call = callByName(engine.Get(), L"Equalize", {referenceTo(levels.get()), referenceTo(max)});
    ASSERT_EQ(call.status, S_OK) << std::hex << call.status;
    // With every level at 1, the first comes out as 100 / 487.14 * 0.25, about 0.0513.
    EXPECT_EQ(levels.data<float>()[0], static_cast<float>(100 / (1023 / 2.1) * 0.25));

    // A sample block from index 1 has no index 0 for the transform to read.
    SafeArray fromOne(VT_I2, 1, 1024);
    call = callByName(engine.Get(), L"FFTAudio",
                      {referenceTo(fromOne.get()), referenceTo(spectrum.get())});
    // By name, a failure inside the method shows as DISP_E_EXCEPTION, and its own number, here 9,
    // is in the low bits of scode.
    EXPECT_EQ(call.status, DISP_E_EXCEPTION);
    EXPECT_EQ(call.scode, static_cast<SCODE>(0x800A0009));
}

TEST_F(LateBinding, DrawVisPaintsTheHostsDeviceContext) {
    ComPtr<IDispatch> engine = bars_.create(L"PlainBars");
    ASSERT_TRUE(engine);
    MemorySurface surface(255, 40);
    SafeArray samples(VT_I2, 0, 1024);
    samples.data<int16_t>()[0] = 30000;  // a flat spectrum: every bar stands
    // drawVis takes all its arguments by reference, so the handle and sizes need variables of
    // their own.
    int32_t hdc = surface.handle();
    float height = 40;
    float width = 255;
    LateCall call = callByName(
        engine.Get(), L"drawVis",
        {referenceTo(hdc), referenceTo(samples.get()), referenceTo(height), referenceTo(width)});
    ASSERT_EQ(call.status, S_OK) << std::hex << call.status;
    // Tests only that something was painted in the bar colour, so the exact layout of the bars is
    // left open.
    EXPECT_GT(surface.count(0x008040), 0);
}

TEST(LateBindingResults, VariantAndDoubleResultsAndNumberedFailures) {
    Apartment apartment;
    ServerLibrary oscilloscope(oscilloscopeLibrary);
    ComPtr<IDispatch> scope = oscilloscope.create(L"Oscillscope");
    ASSERT_TRUE(scope);
    // 70000 does not fit in 16 bits, so only VT_I4 can carry it back.
    int32_t positive = 70000;
    LateCall call = callByName(scope.Get(), L"OTrim", {referenceTo(positive)});
    ASSERT_EQ(call.status, S_OK);
    EXPECT_EQ(V_VT(&call.result), VT_I4);
    EXPECT_EQ(V_I4(&call.result), 70000);
    // The vtable form of OTrim takes a LONG*, yet a plain value must be accepted too. The negative
    // number comes back as a 16-bit 0.
    call = callByName(scope.Get(), L"OTrim", {variantOf(int32_t{-5})});
    ASSERT_EQ(call.status, S_OK);
    EXPECT_EQ(V_VT(&call.result), VT_I2);
    EXPECT_EQ(V_I2(&call.result), 0);

    ServerLibrary spectrum(spectrumLibrary);
    ComPtr<IDispatch> analyser = spectrum.create(L"Spectrum");
    ASSERT_TRUE(analyser);
    call = callByName(analyser.Get(), L"Sqrt", {variantOf(2.25)});
    ASSERT_EQ(call.status, S_OK);
    EXPECT_EQ(V_VT(&call.result), VT_R8);
    EXPECT_EQ(V_R8(&call.result), 1.5);
    // The same failure that early binding sees as the HRESULT arrives here in the exception
    // record, with its source and description.
    call = callByName(analyser.Get(), L"Sqrt", {variantOf(-1.0)});
    EXPECT_EQ(call.status, DISP_E_EXCEPTION);
    EXPECT_EQ(call.scode, static_cast<SCODE>(0x800A0005));
    EXPECT_EQ(call.source, L"Zym_visSpectrum.Spectrum");
    EXPECT_EQ(call.description, L"Invalid procedure call or argument");
}

TEST_F(LateBinding, CallsThatCannotBeMadeSayWhy) {
    ComPtr<IDispatch> engine = bars_.create(L"PlainBars");
    ASSERT_TRUE(engine);
    VARIANT text;
    VariantInit(&text);
    V_VT(&text) = VT_BSTR;
    // The table below copies this VARIANT bit for bit, so all copies share one string. It is freed
    // once, by VariantClear after the loop; clearing a copy as well would free it twice.
    V_BSTR(&text) = SysAllocString(L"3");
    // FFTAudio takes 16-bit samples, so an array of 32-bit elements has the wrong type.
    SafeArray longs(VT_I4, 0, 1024);
    SafeArray spectrum(VT_R4, 0, 1024);
    // Two kinds of refusal are told apart. Text for a number, or an array of the wrong element
    // type, fails as DISP_E_TYPEMISMATCH with the argument's index. 256 for a BYTE, whose limit is
    // 255, and a plain number where an array belongs raise exceptions numbered 6 and 13.
    const struct {
        const wchar_t* name;
        std::vector<VARIANT> args;
        HRESULT status;
        SCODE scode;  // of an automation exception
        UINT argumentError;
    } calls[] = {
        {L"NoSuchMethod", {}, DISP_E_UNKNOWNNAME, 0, 0},
        {L"ReverseBits", {variantOf(int32_t{3})}, DISP_E_BADPARAMCOUNT, 0, 0},
        {L"ReverseBits", {text, variantOf(uint8_t{10})}, DISP_E_TYPEMISMATCH, 0, 1},
        {L"FFTAudio",
         {referenceTo(longs.get()), referenceTo(spectrum.get())},
         DISP_E_TYPEMISMATCH,
         0,
         1},
        {L"ReverseBits",
         {variantOf(int32_t{3}), variantOf(int32_t{256})},
         DISP_E_EXCEPTION,
         static_cast<SCODE>(0x800A0006),
         0},
        {L"FFTAudio",
         {variantOf(int32_t{3}), referenceTo(spectrum.get())},
         DISP_E_EXCEPTION,
         static_cast<SCODE>(0x800A000D),
         0},
    };
    for (const auto& c : calls) {
        LateCall call = callByName(engine.Get(), c.name, c.args);
        EXPECT_EQ(call.status, c.status) << std::hex << call.status;
        EXPECT_EQ(call.scode, c.scode);
        // The index is compared only for type mismatches. It counts from the last argument, so 1
        // in a two-argument call is the first parameter.
        if (c.status == DISP_E_TYPEMISMATCH) {
            EXPECT_EQ(call.argumentError, c.argumentError);
        }
        if (c.status == DISP_E_EXCEPTION) {
            EXPECT_EQ(call.source, L"Bars.PlainBars");
            EXPECT_FALSE(call.description.empty());
        }
    }
    VariantClear(&text);

    // Starts at 0, which is not DISPID_UNKNOWN, so the check below proves that the failed lookup
    // wrote to it.
    DISPID id = 0;
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"Nothing")};
    EXPECT_EQ(engine->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id),
              DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    DISPPARAMS none{};
    // The engine's five methods end at 0x60030004, so this identifier belongs to none of them.
    EXPECT_EQ(engine->Invoke(0x60030007, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                             nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(LateBinding, TypeInformationIsTheDualInterfaceOfTheTypeLibrary) {
    ComPtr<IDispatch> engine = bars_.create(L"Bars2");
    ASSERT_TRUE(engine);
    UINT count = 0;
    ASSERT_EQ(engine->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(engine->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), S_OK);
    BSTR name = nullptr;
    // MEMBERID_NIL asks for the name of the type itself instead of one of its members.
    info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::wstring(name), L"_Bars2");
    SysFreeString(name);
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    // A dual interface describes itself as a dispatch interface here. Its identifier must still be
    // one the object answers to in QueryInterface.
    EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
    ComPtr<IUnknown> sameObject;
    EXPECT_EQ(engine->QueryInterface(attributes->guid,
                                     reinterpret_cast<void**>(sameObject.GetAddressOf())),
              S_OK);
    info->ReleaseTypeAttr(attributes);
    ComPtr<ITypeInfo> none;
    // With a count of 1, index 0 is the only valid one.
    EXPECT_EQ(engine->GetTypeInfo(1, LOCALE_USER_DEFAULT, &none), DISP_E_BADINDEX);
}

}  // namespace
}  // namespace zv::test
