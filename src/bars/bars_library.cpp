// The class table of the Bars library.

#include "bars/bars2.h"
#include "bars/fire.h"
#include "bars/frequency_waves.h"
#include "bars/led_bars.h"
#include "bars/peaks.h"
#include "bars/plain_bars.h"
#include "bars/scope.h"

namespace zv {

// Gathers the class descriptions of seven drawing classes under one library name and identifier,
// handing out a reference to a single shared table.
const LibraryInfo& thisLibrary() {
    // Built on the first call, which runs each classInfo(); later calls reuse it, so the returned
    // reference outlives the call.
    static const LibraryInfo library{
        "Bars",
        "{126C0C50-302B-42E4-93A4-4EE9DFA8288E}",
        {&LEDBars::classInfo(), &Fire::classInfo(), &Peaks::classInfo(), &Scope::classInfo(),
         &PlainBars::classInfo(), &FrequencyWaves::classInfo(), &Bars2::classInfo()}};
    return library;
}

}  // namespace zv
