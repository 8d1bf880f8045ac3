#pragma once

#include <span>

namespace zv::feed {

// The host's own loudness control, applied to the mono feed before any plug-in sees it: a
// fixed gain in dB and, when asked, a slow automatic gain that brings the recent peaks of
// quiet and loud recordings alike to about half of full scale. The automatic gain follows
// the samples one by one, so the same input always gets the same gain.
class GainStage {
  public:
    GainStage(double gainDb, bool automatic);

    void apply(std::span<float> samples);
    // The gain the latest sample got, as a factor.
    double currentGain() const;

  private:
    double fixed_;
    bool automatic_;
    double envelope_ = 0;
};

}  // namespace zv::feed
