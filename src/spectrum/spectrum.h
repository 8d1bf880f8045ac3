#pragma once

#include "platform/device_context.h"
#include "shared/plugin_class.h"
#include "spectrum/spectrum_bands.h"

namespace zv {

struct SpectrumFrame;

class Spectrum : public Plugin {
  public:
    static const ClassInfo& classInfo();

    // Loads this thread's settings, then creates the settings dialog hidden; a failure of
    // either fails the creation.
    Spectrum();
    // Unloads the dialog, which saves the settings.
    ~Spectrum() override;

    void drawVis(DeviceContext& hDc, ArrayView<float>& Indata, float& Height, float& Width);
    // Shows the settings dialog without waiting for it.
    void doConfig();
    // The square root; InvalidArgument for a negative num.
    double Sqrt(double num);

    const SpectrumBands& bands() const { return bands_; }

  private:
    void drawColumns(const SpectrumFrame& frame, const ArrayView<float>& Indata);
    void drawBars(const SpectrumFrame& frame);

    SpectrumBands bands_;
};

}  // namespace zv
