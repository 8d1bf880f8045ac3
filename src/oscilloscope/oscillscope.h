#pragma once

#include <cstdint>

#include "platform/device_context.h"
#include "shared/plugin_class.h"

namespace zv {

// The oscilloscope: plots the host's sample block as dots, small blocks or bars, each mark
// coloured by its height from the colour strip of the thread's settings dialog.
class Oscillscope : public Plugin {
  public:
    static const ClassInfo& classInfo();

    // Reads the settings file into the thread's settings and loads the settings dialog
    // hidden; a bad value fails the creation.
    Oscillscope();
    // Unloads the thread's dialog, which saves the settings.
    ~Oscillscope() override;

    void drawVis(DeviceContext& hDc, ArrayView<int16_t>& Indata, float& Height, float& Width);
    // Shows the thread's settings dialog without waiting for it.
    void doConfig();
    // num itself when it is not negative, else a 16-bit 0.
    Value OTrim(int32_t& num);

  private:
    // Samples a frame spans: chosen by the Data setting, kept while Data is none of its
    // four values.
    int16_t DrawSize = 0;
    Colour markColour_ = 0;
};

}  // namespace zv
