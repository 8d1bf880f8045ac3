// Every public method of every class called through zv_call with arguments of any type and
// number, as a late-binding host passes them, and some names no class has.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string>
#include <vector>

#include "capi/zymvis.h"
#include "frame_input.h"
#include "scratch_folder.h"
#include "shared/plugin_class.h"

namespace {

constexpr int maxArguments = 6;

// The arrays sit beside the values because an array argument's data pointer leads into the vectors
// of the OwnedArray at the same index, which must outlive the call.
struct Arguments {
    std::array<zv::fuzz::OwnedArray, maxArguments> arrays;
    std::array<zv_value, maxArguments> values{};
};

// Picks a type tag first, then fills the union member that goes with it; `array` is touched only
// for ZV_ARRAY.
void fillValue(FuzzedDataProvider& in, zv_value& value, zv::fuzz::OwnedArray& array,
               zv_surface* surface) {
    const int32_t types[] = {ZV_EMPTY, ZV_INT16, ZV_INT32,   ZV_FLOAT, ZV_DOUBLE,
                             ZV_BOOL,  ZV_UINT8, ZV_SURFACE, ZV_ARRAY, 99};
    value.type = types[in.ConsumeIntegralInRange<size_t>(0, std::size(types) - 1)];
    switch (value.type) {
        case ZV_INT16:
        case ZV_BOOL:
            // A boolean takes any 16-bit pattern, not just 0 and -1.
            value.v.i16 = in.ConsumeIntegral<int16_t>();
            break;
        case ZV_UINT8:
            value.v.u8 = in.ConsumeIntegral<uint8_t>();
            break;
        case ZV_FLOAT:
            value.v.f32 = zv::fuzz::frameSide(in);
            break;
        case ZV_DOUBLE:
            // ConsumeFloatingPoint gives finite doubles only; the widened frame side brings in NaN
            // and the infinities.
            value.v.f64 = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                           : double{zv::fuzz::frameSide(in)};
            break;
        case ZV_SURFACE:
            value.v.surface = in.ConsumeBool() ? surface : nullptr;
            break;
        case ZV_ARRAY:
            // Filled before the copy below, since filling resizes the vectors and sets the data
            // pointer.
            zv::fuzz::fillArray(in, array);
            value.v.array = array.array;
            break;
        default:
            // ZV_EMPTY, ZV_INT32 and 99 land here, so even an empty value carries a random
            // payload.
            value.v.i32 = in.ConsumeIntegral<int32_t>();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static, so the folder is set once per process, ahead of the first zv_create.
    static const bool ready = zv_set_settings_folder(zv::fuzz::scratchFolder().c_str()) == 0;
    static_cast<void>(ready);
    FuzzedDataProvider in(data, size);
    const auto& classes = zv::thisLibrary().classes;
    const zv::ClassInfo& info = *classes[in.ConsumeIntegralInRange<size_t>(0, classes.size() - 1)];
    zv_object* object = nullptr;
    if (zv_create(info.progId, &object) != 0) {
        return 0;
    }
    zv_surface* surface = zv_surface_new(in.ConsumeIntegralInRange(0, 64), 48);
    // One to four calls share the object and surface, so a later call meets the state earlier ones
    // left.
    for (int call = in.ConsumeIntegralInRange(1, 4); call > 0; --call) {
        // A random name may hold a NUL, and c_str() then ends it there.
        const std::string method =
            in.ConsumeBool()
                ? std::string(
                      info.methods[in.ConsumeIntegralInRange<size_t>(0, info.methods.size() - 1)]
                          .name)
                : in.ConsumeRandomLengthString(16);
        Arguments arguments;
        // The range includes maxArguments: a count of 6 fills indices 0 to 5.
        const int32_t count = in.ConsumeIntegralInRange(0, maxArguments);
        for (int32_t i = 0; i < count; ++i) {
            fillValue(in, arguments.values[i], arguments.arrays[i], surface);
        }
        zv_value result{};
        // The status is ignored, as a refused call is an ordinary outcome; a null result stands
        // for a caller that wants none.
        zv_call(object, method.c_str(), arguments.values.data(), count,
                in.ConsumeBool() ? &result : nullptr);
    }
    zv_surface_free(surface);
    zv_release(object);
    return 0;
}
