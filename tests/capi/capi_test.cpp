// Loads each plug-in library the way a host does and drives it through the C interface.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capi/zymvis.h"
#include "loaded_library.h"

namespace {

using zv::Library;

// The type tag says which member of v is valid, so the two must be set together.
zv_value int32Value(int32_t v) {
    zv_value out{};
    out.type = ZV_INT32;
    out.v.i32 = v;
    return out;
}

zv_value uint8Value(uint8_t v) {
    zv_value out{};
    out.type = ZV_UINT8;
    out.v.u8 = v;
    return out;
}

zv_value doubleValue(double v) {
    zv_value out{};
    out.type = ZV_DOUBLE;
    out.v.f64 = v;
    return out;
}

// Stores the pointer without copying the elements, so the memory behind data must outlive each
// call that uses the value. The lower bound is 0.
zv_value arrayValue(int32_t type, void* data, int32_t count) {
    zv_value out{};
    out.type = ZV_ARRAY;
    out.v.array = {type, data, 0, count};
    return out;
}

TEST(CInterface, EveryLibraryCreatesItsClassesByProgrammaticIdentifier) {
    const struct {
        const char* path;
        std::vector<std::string> progIds;
    } libraries[] = {
        {OSCILLOSCOPE_LIBRARY, {"Zym_visOscillscope.Oscillscope"}},
        {SPECTRUM_LIBRARY, {"Zym_visSpectrum.Spectrum"}},
        {BARS_LIBRARY,
         {"Bars.LEDBars", "Bars.Fire", "Bars.Peaks", "Bars.Scope", "Bars.PlainBars",
          "Bars.FrequencyWaves", "Bars.Bars2"}},
    };
    for (const auto& l : libraries) {
        Library library(l.path);
        ASSERT_EQ(library.progIds(), l.progIds);
        for (const auto& id : l.progIds) {
            zv_object* object = nullptr;
            ASSERT_EQ(library.create(id.c_str(), &object), 0) << id << library.errorDescription();
            ASSERT_NE(object, nullptr);
            library.release(object);
        }
        // Starts as a pointer that is not null, so the check below proves that a failed create
        // sets it to null. The test never follows it.
        zv_object* object = reinterpret_cast<zv_object*>(1);
        // Error 429 reports that the object cannot be created; the description must name the class
        // asked for.
        EXPECT_EQ(library.create("Bars.Nothing", &object), 429);
        EXPECT_EQ(object, nullptr);
        EXPECT_NE(std::string(library.errorDescription()).find("Bars.Nothing"), std::string::npos);
    }
}

TEST(CInterface, MethodsAreCalledByNameWithTaggedValues) {
    Library bars(BARS_LIBRARY);
    zv_object* engine = nullptr;
    ASSERT_EQ(bars.create("Bars.PlainBars", &engine), 0);

    zv_value args[] = {int32Value(3), uint8Value(10)};
    zv_value result{};
    ASSERT_EQ(bars.call(engine, "ReverseBits", args, 2, &result), 0);
    EXPECT_EQ(result.type, ZV_INT32);
    // 3 is 0000000011 in ten bits; reversed it is 1100000000, which is 512 + 256 = 768.
    EXPECT_EQ(result.v.i32, 768);
    ASSERT_EQ(bars.call(engine, "reversebits", args, 2, &result), 0);  // late binding ignores case

    // RealOut is written in place.
    std::vector<int16_t> samples(1024, 0);
    // A single 1 at sample 0 has a flat spectrum of magnitude 1, which makes the expected output
    // exact.
    samples[0] = 1;
    std::vector<float> spectrum(1024, 0);
    // Both values point into the vectors above, so the result can be read straight from spectrum
    // after the call.
    zv_value transform[] = {arrayValue(ZV_ELEMENT_INT16, samples.data(), 1024),
                            arrayValue(ZV_ELEMENT_FLOAT32, spectrum.data(), 1024)};
    ASSERT_EQ(bars.call(engine, "FFTAudio", transform, 2, nullptr), 0);
    EXPECT_EQ(spectrum, std::vector<float>(1024, 1.0f));

    // One row for each way a call can fail: 438 for an unknown method, 450 for a wrong number of
    // arguments, 6 for a value out of range, 13 for a wrong type and 9 for an array that is too
    // short. A bit count of 256 is one more than a byte holds.
    const struct {
        const char* method;
        std::vector<zv_value> args;
        int32_t error;
    } failures[] = {
        {"NoSuchMethod", {}, 438},
        {"ReverseBits", {int32Value(1)}, 450},
        {"ReverseBits", {int32Value(1), uint8Value(0)}, 6},
        {"ReverseBits", {int32Value(1), int32Value(256)}, 6},
        {"FFTAudio", {transform[1], transform[1]}, 13},
        {"FFTAudio", {arrayValue(ZV_ELEMENT_INT16, samples.data(), 512), transform[1]}, 9},
        {"drawVis", {int32Value(0), transform[0], doubleValue(10), doubleValue(10)}, 13},
    };
    // Taken by value because the table is const while the call is given a pointer to values that
    // can be changed.
    for (auto f : failures) {
        EXPECT_EQ(bars.call(engine, f.method, f.args.data(), static_cast<int32_t>(f.args.size()),
                            nullptr),
                  f.error)
            << f.method;
        EXPECT_STRNE(bars.errorDescription(), "");
    }
    // A null object is reported as error 5 instead of being followed.
    EXPECT_EQ(bars.call(nullptr, "ReverseBits", args, 2, nullptr), 5);
    bars.release(engine);
}

TEST(CInterface, OtherPublicMethodsAnswer) {
    Library oscilloscope(OSCILLOSCOPE_LIBRARY);
    zv_object* scope = nullptr;
    ASSERT_EQ(oscilloscope.create("Zym_visOscillscope.Oscillscope", &scope), 0);
    zv_value result{};
    // 70000 is beyond the 16-bit range, so it can only come back whole as a 32-bit value.
    zv_value positive = int32Value(70000);
    ASSERT_EQ(oscilloscope.call(scope, "OTrim", &positive, 1, &result), 0);
    EXPECT_EQ(result.type, ZV_INT32);
    EXPECT_EQ(result.v.i32, 70000);
    zv_value negative = int32Value(-5);
    ASSERT_EQ(oscilloscope.call(scope, "OTrim", &negative, 1, &result), 0);
    // The tag depends on the argument: a negative number comes back as a 16-bit 0, so a host must
    // read the type before the value.
    EXPECT_EQ(result.type, ZV_INT16);
    EXPECT_EQ(result.v.i16, 0);
    oscilloscope.release(scope);

    Library spectrum(SPECTRUM_LIBRARY);
    zv_object* analyser = nullptr;
    ASSERT_EQ(spectrum.create("Zym_visSpectrum.Spectrum", &analyser), 0);
    // 2.25 and its root 1.5 are both exact in binary, so the result can be compared without a
    // tolerance.
    zv_value num = doubleValue(2.25);
    ASSERT_EQ(spectrum.call(analyser, "Sqrt", &num, 1, &result), 0);
    EXPECT_EQ(result.type, ZV_DOUBLE);
    EXPECT_EQ(result.v.f64, 1.5);
    // A negative number has no real root and gives error 5.
    num = doubleValue(-1);
    EXPECT_EQ(spectrum.call(analyser, "Sqrt", &num, 1, &result), 5);
    spectrum.release(analyser);
}

TEST(CInterface, DrawVisPaintsTheHostSurface) {
    Library bars(BARS_LIBRARY);
    zv_object* engine = nullptr;
    ASSERT_EQ(bars.create("Bars.PlainBars", &engine), 0);
    zv_surface* surface = bars.surfaceNew(255, 40);
    ASSERT_NE(surface, nullptr);
    std::vector<int16_t> samples(1024, 0);
    samples[0] = 30000;  // a flat spectrum: every bar stands
    const zv_array block{ZV_ELEMENT_INT16, samples.data(), 0, 1024};
    // Height comes before width here, while surfaceNew takes the width first.
    ASSERT_EQ(bars.drawVis(engine, surface, &block, 40, 255), 0);
    const uint32_t* pixels = bars.surfacePixels(surface);
    int green = 0;
    for (int i = 0; i < 255 * 40; ++i) {
        green += pixels[i] == 0x008040 ? 1 : 0;
    }
    EXPECT_GT(green, 0);
    // A missing surface is error 5, like a missing object.
    EXPECT_EQ(bars.drawVis(engine, nullptr, &block, 40, 255), 5);
    bars.surfaceFree(surface);
    bars.release(engine);
}

// A host may read its surface through the pointer it was given once: every pixel a call
// draws is there when the call returns, the columns a surface may put off included.
TEST(CInterface, APointerKeptFromBeforeDrawVisSeesTheWholeFrame) {
    // The process number in the name keeps test runs that happen at the same time out of each
    // other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zymvis-kept-pointer-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the library is loaded. Binary mode keeps the line ends as given.
    std::ofstream(folder / "Zym_vis.ini", std::ios::binary) << "[visSpectrum]\r\nDrawStyle=1\r\n";
    Library spectrum(SPECTRUM_LIBRARY);
    // Set before the object is created, so the folder is in place whenever the object looks for
    // its settings.
    ASSERT_EQ(spectrum.setSettingsFolder(folder.string().c_str()), 0);
    zv_object* object = nullptr;
    ASSERT_EQ(spectrum.create("Zym_visSpectrum.Spectrum", &object), 0);
    zv_surface* surface = spectrum.surfaceNew(200, 100);
    // Fetched before anything is drawn; the test depends on this pointer staying valid through
    // drawVis.
    const uint32_t* const kept = spectrum.surfacePixels(surface);
    std::vector<float> levels(1025, 0.25f);
    const zv_array block{ZV_ELEMENT_FLOAT32, levels.data(), 0, 1025};
    ASSERT_EQ(spectrum.drawVis(object, surface, &block, 100, 200), 0);
    // Copied before surfacePixels is called again, because that call might itself finish columns
    // that were put off and so hide that drawVis had left them out.
    const std::vector<uint32_t> seen(kept, kept + 200 * 100);
    const uint32_t* const asked = spectrum.surfacePixels(surface);
    EXPECT_EQ(seen, std::vector<uint32_t>(asked, asked + 200 * 100));
    // Two blank frames would also be equal, so at least one pixel must differ from 0.
    EXPECT_NE(std::count(seen.begin(), seen.end(), 0u), 200 * 100);
    spectrum.surfaceFree(surface);
    spectrum.release(object);
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(folder, ignored);
}

TEST(CInterface, ASurfaceBeyondTheLimitIsRefusedWithADescription) {
    Library bars(BARS_LIBRARY);
    // The sizes probe the product as well as the sides: 65536 * 65536 is 2^32, which would wrap to
    // 0 in 32 bits, and 8193 * 8192 is only 8192 pixels more than 8192 squared.
    const struct {
        int32_t width;
        int32_t height;
    } refused[] = {
        {2147483647, 2147483647},
        {2147483647, 1},
        {65536, 65536},
        {8193, 8192},
    };
    for (const auto& size : refused) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_EQ(bars.surfaceNew(size.width, size.height), nullptr);
        EXPECT_STREQ(bars.errorDescription(), "Out of memory");
    }
    // A negative side counts as 0, whatever the other side.
    zv_surface* empty = bars.surfaceNew(-2147483647 - 1, 2147483647);
    ASSERT_NE(empty, nullptr);
    // The product is formed in 64 bits, so a large remaining side cannot overflow it. An empty
    // surface is still an object and has to be freed.
    EXPECT_EQ(bars.surfaceWidth(empty) * int64_t{bars.surfaceHeight(empty)}, 0);
    bars.surfaceFree(empty);
}

}  // namespace
