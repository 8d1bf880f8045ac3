// Frames of every class through the C interface: random frame sizes, arrays and settings
// records. Failures are statuses; the fuzzer looks for crashes and sanitizer reports.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string_view>

#include "capi/zymvis.h"
#include "frame_input.h"
#include "oscilloscope/oscilloscope_thread_state.h"
#include "scratch_folder.h"
#include "spectrum/spectrum_settings.h"

namespace {

// Any bit pattern is a record a hand-edited file or a dialog could not make, and must still
// be drawn or refused.
template <class Record>
void randomise(FuzzedDataProvider& in, Record& record) {
    const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(sizeof record);
    if (!bytes.empty()) {
        std::memcpy(&record, bytes.data(), bytes.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = zv_set_settings_folder(zv::fuzz::scratchFolder().c_str()) == 0;
    static_cast<void>(ready);
    FuzzedDataProvider in(data, size);
    const char* progId = zv_class_progid(in.ConsumeIntegralInRange(0, 8));
    zv_object* object = nullptr;
    if (zv_create(progId, &object) != 0) {
        return 0;
    }
    if (in.ConsumeBool()) {
        if (std::string_view(progId).starts_with("Zym_visOscillscope")) {
            randomise(in, zv::oscilloscopeThreadState().settings);
        } else if (std::string_view(progId).starts_with("Zym_visSpectrum")) {
            randomise(in, zv::spectrumModule().settings);
            randomise(in, zv::spectrumModule().BarWidth);
        }
    }
    zv_surface* surface =
        zv_surface_new(in.ConsumeIntegralInRange(-2, 96), in.ConsumeIntegralInRange(-2, 96));
    for (int frame = in.ConsumeIntegralInRange(1, 4); frame > 0 && surface != nullptr; --frame) {
        zv::fuzz::OwnedArray owned;
        float height = zv::fuzz::frameSide(in);
        float width = zv::fuzz::frameSide(in);
        zv::fuzz::keepAreaSmall(height, width);
        zv::fuzz::fillArray(in, owned);
        zv_draw_vis(object, surface, &owned.array, height, width);
    }
    zv_surface_free(surface);
    zv_release(object);
    return 0;
}
