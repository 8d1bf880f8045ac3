/*
 * The fixed table that ties each GStreamer element name to a plug-in class and to the texts
 * players show. The part of progId before the dot names the library, which also decides the feeder
 * the element gets.
 */
#include "gstreamer/element_table.h"

namespace zv::gstreamer {

// registerElement keeps the address of the entry it is given for the element's class to read
// later, so entries must live as long as the process. It also builds the type name from `name`:
// "zymvisfire" becomes GstZymvisfire.
const std::array<ElementDescription, 9> elementTable{{
    {"zymvisoscilloscope", "Zym_visOscillscope.Oscillscope", "zymvis oscilloscope",
     "Plots the sound as dots, blocks or bars coloured by their height, settings in "
     "Zym_vis.ini"},
    {"zymvisspectrum", "Zym_visSpectrum.Spectrum", "zymvis spectrum analyser",
     "Spectrum bars, lines or LEDs with dropping, flying or looping peaks, settings in "
     "Zym_vis.ini"},
    {"zymvisledbars", "Bars.LEDBars", "zymvis LEDBars",
     "Forty solid red bars of a Blackman-windowed spectrum"},
    {"zymvisfire", "Bars.Fire", "zymvis Fire",
     "The spectrum as a row of flames from dark red to yellow, with falling peak dots"},
    {"zymvispeaks", "Bars.Peaks", "zymvis Peaks",
     "Light-grey peak caps floating at the height of the spectrum's peaks"},
    {"zymvisscope", "Bars.Scope", "zymvis Scope",
     "The whole spectrum as orange lines under a dark-red trace of its peaks"},
    {"zymvisplainbars", "Bars.PlainBars", "zymvis PlainBars",
     "Thirty-one sea-green spectrum bars with peak caps"},
    {"zymvisfrequencywaves", "Bars.FrequencyWaves", "zymvis FrequencyWaves",
     "Fifty-two wave curves, one per band of the spectrum, around the centre line"},
    {"zymvisbars2", "Bars.Bars2", "zymvis Bars2",
     "Mirrored LED columns of the sound's envelope about the centre line"},
}};

}  // namespace zv::gstreamer
