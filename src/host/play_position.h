#pragma once

#include <cstdint>

namespace zv::host {

// The frame of a file the listener hears now: what was handed to the sound device, less
// what it still holds (its queue, and the buffer it is playing from). Never the decoder's
// position, which runs ahead by all of that.
int64_t heardFrame(int64_t handedFrames, int64_t queuedBytes, int32_t bytesPerFrame,
                   int64_t deviceBufferFrames);

// The position in the feed (at the feed's rate) of a frame of a file at `fileRate`.
int64_t feedPositionOf(int64_t fileFrame, int32_t fileRate);

}  // namespace zv::host
