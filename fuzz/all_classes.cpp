// One class table for every plug-in class, so that one fuzz target drives them all through
// the C interface.

#include "bars/bars2.h"
#include "bars/fire.h"
#include "bars/frequency_waves.h"
#include "bars/led_bars.h"
#include "bars/peaks.h"
#include "bars/plain_bars.h"
#include "bars/scope.h"
#include "oscilloscope/oscillscope.h"
#include "spectrum/spectrum.h"

namespace zv {

const LibraryInfo& thisLibrary() {
    static const LibraryInfo library{
        "ZymvisFuzz",
        "{00000000-0000-0000-0000-000000000000}",
        {&Oscillscope::classInfo(), &Spectrum::classInfo(), &LEDBars::classInfo(),
         &Fire::classInfo(), &Peaks::classInfo(), &Scope::classInfo(), &PlainBars::classInfo(),
         &FrequencyWaves::classInfo(), &Bars2::classInfo()}};
    return library;
}

}  // namespace zv
