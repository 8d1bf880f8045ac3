/*
 * Works out the heard frame from what the device still holds.
 */
#include "host/play_position.h"

#include <algorithm>

#include "feed/mono_resampler.h"

namespace zv::host {

int64_t heardFrame(int64_t handedFrames, int64_t queuedBytes, int32_t bytesPerFrame,
                   int64_t deviceBufferFrames) {
    const int64_t held = queuedBytes / bytesPerFrame + deviceBufferFrames;
    // Shortly after the start the device's buffer can exceed what was handed over; the clamp gives
    // 0 then.
    return std::clamp<int64_t>(handedFrames - held, 0, handedFrames);
}

int64_t feedPositionOf(int64_t fileFrame, int32_t fileRate) {
    return fileFrame * feed::feedRate / fileRate;
}

}  // namespace zv::host
