#pragma once

#include <cstdint>

#include "bars/fft_core.h"
#include "core/array_view.h"
#include "shared/plugin_class.h"

namespace zv {

// An engine that carries the fixed transform and exposes it through its public methods.
class FftEngine : public Plugin {
  public:
    void DoReverse();
    int32_t ReverseBits(int32_t index, uint8_t& NumBits);
    void FFTAudio(ArrayView<int16_t>& RealIn, ArrayView<float>& RealOut);

    const FftCore& core() const { return core_; }

  protected:
    FftEngine();
    // The engine's own weighting, applied by FFTAudio to its result; none by default.
    virtual void weighTransform(ArrayView<float>&) {}

  private:
    FftCore core_;
};

// The rows of the transform methods, slots 1 to 3 of every transform-carrying engine.
std::vector<MethodInfo> fftMethods();

}  // namespace zv
