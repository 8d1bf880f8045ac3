/*
 * Fills the core's bit-reversal table at construction, so it is ready before the first FFTAudio
 * call; each call then transforms a block and lets the derived engine weigh the result.
 */
#include "bars/fft_engine.h"

namespace zv {

FftEngine::FftEngine() {
    DoReverse();
}

void FftEngine::DoReverse() {
    for (int32_t i = 0; i < FftCore::size; ++i) {
        uint8_t bits = FftCore::addressBits;
        // With 10 bits, entry 1 holds 512 and entry 3 holds 768.
        core_.BitReverseTable[i] = ReverseBits(i, bits);
    }
}

int32_t FftEngine::ReverseBits(int32_t index, uint8_t& NumBits) {
    return reverseBits(index, NumBits);
}

void FftEngine::FFTAudio(ArrayView<int16_t>& RealIn, ArrayView<float>& RealOut) {
    core_.transform(RealIn, RealOut);
    weighTransform(RealOut);
}

std::vector<MethodInfo> fftMethods() {
    return {
        method<&FftEngine::DoReverse>("DoReverse", 0x60030000),
        method<&FftEngine::ReverseBits>("ReverseBits", 0x60030001, {"index", "NumBits"}),
        method<&FftEngine::FFTAudio>("FFTAudio", 0x60030002, {"RealIn", "RealOut"}),
    };
}

}  // namespace zv
