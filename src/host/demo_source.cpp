/*
 * Reads the demo clip from a running position, scaling 16-bit samples to floats from -1 to just
 * under 1.
 */
#include "host/demo_source.h"

#include "host/demo_signal.h"

namespace zv::host {

DemoSource::DemoSource() : clip_(demoSignal()) {}

size_t DemoSource::read(float* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        out[i] = static_cast<float>(clip_.sampleAt(position_++)) / 32768.0f;
    }
    return frames;
}

}  // namespace zv::host
