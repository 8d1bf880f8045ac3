#pragma once

#include "bars/fft_engine.h"

namespace zv {

// An engine whose FFTAudio ends with its own Equalize, a weighting that skips failing
// elements.
class EqualizingEngine : public FftEngine {
  public:
    void Equalize(ArrayView<float>& InData) { weighting_(InData); }

  protected:
    using Weighting = void (*)(const ArrayView<float>&);
    explicit EqualizingEngine(Weighting weighting) : weighting_(weighting) {}
    void weighTransform(ArrayView<float>& out) override { Equalize(out); }

  private:
    Weighting weighting_;
};

}  // namespace zv
