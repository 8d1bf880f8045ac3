#pragma once

#include <cstddef>

#include "bars/fft_engine.h"

namespace zv {

struct ClassIdentity {
    const char* name;
    const char* progId;
    const char* interfaceName;
    const char* classId;
    const char* interfaceId;
};

// The class table of a transform-carrying engine: DoReverse, ReverseBits, FFTAudio,
// Equalize and drawVis, in that slot order.
template <class Engine, size_t N>
ClassInfo fftEngineClass(const ClassIdentity& id, const char* const (&equalizeParams)[N]) {
    std::vector<MethodInfo> methods = fftMethods();
    methods.push_back(method<&Engine::Equalize>("Equalize", 0x60030003, equalizeParams));
    methods.push_back(
        method<&Engine::drawVis>("drawVis", 0x60030004, {"hdc", "DrawData", "Height", "Width"}));
    return {id.name,        id.progId,       id.interfaceName,  id.classId,
            id.interfaceId, &create<Engine>, std::move(methods)};
}

}  // namespace zv
