#include "bars/fft_core.h"

#include "core/elementary.h"
#include "core/numeric.h"

namespace zv {

int32_t reverseBits(int32_t index, uint8_t numBits) {
    const uint8_t last = subU8(numBits, 1);  // the loop bound fails for zero bits
    int32_t result = 0;
    for (int32_t bit = 0; bit <= last; ++bit) {
        result = mul32(result, 2) | (index & 1);
        index /= 2;  // truncates toward zero: -1 / 2 is 0
    }
    return result;
}

namespace {

constexpr double angleNumerator = 6.283185;  // slightly below 2 pi, as it always was

// The twiddle pairs of every stage. Each block of a stage starts at (1, 0) and walks the
// unit circle by the same two-sine recurrence, so the sequence is the same for every block
// and every transform: worked out once, bit for bit as the recurrence gives it. Stage
// `halfBlock` keeps its pairs at [halfBlock - 1, 2 * halfBlock - 1).
struct Twiddles {
    std::array<float, FftCore::size - 1> re{};
    std::array<float, FftCore::size - 1> im{};

    Twiddles() {
        for (int32_t halfBlock = 1, blockSize = 2; blockSize <= FftCore::size;
             halfBlock = blockSize, blockSize *= 2) {
            const float delta = toFloat(angleNumerator / blockSize);
            float alpha = toFloat(elementary::sin(0.5 * delta));
            alpha = toFloat(2.0 * alpha * alpha);
            const float beta = toFloat(elementary::sin(delta));
            float ar = 1;
            float ai = 0;
            for (int32_t n = 0; n < halfBlock; ++n) {
                re[halfBlock - 1 + n] = ar;
                im[halfBlock - 1 + n] = ai;
                const float d = toFloat(double{alpha} * ar + double{beta} * ai);
                ai = toFloat(ai - (double{alpha} * ai - double{beta} * ar));
                ar = toFloat(double{ar} - d);
            }
        }
    }
};

const Twiddles& twiddles() {
    static const Twiddles table;
    return table;
}

}  // namespace

void FftCore::transform(const ArrayView<int16_t>& realIn, const ArrayView<float>& realOut) {
    for (int32_t i = 0; i < size; ++i) {
        const int32_t j = BitReverseTable[i];
        realOut[j] = static_cast<float>(realIn[i]);
        ImagScratch[j] = 0;
    }
    // Every index 0..1023 was written above, so the view covers them all from here on.
    float* re = &realOut[0];
    float* im = ImagScratch.data();
    const Twiddles& w = twiddles();

    for (int32_t halfBlock = 1, blockSize = 2; blockSize <= size;
         halfBlock = blockSize, blockSize *= 2) {
        const float* wr = &w.re[halfBlock - 1];
        const float* wi = &w.im[halfBlock - 1];
        for (int32_t i = 0; i < size; i += blockSize) {
            for (int32_t n = 0; n < halfBlock; ++n) {
                const int32_t j = i + n;
                const int32_t k = j + halfBlock;
                const float tr = toFloat(double{wr[n]} * re[k] - double{wi[n]} * im[k]);
                const float ti = toFloat(double{wi[n]} * re[k] + double{wr[n]} * im[k]);
                re[k] = toFloat(double{re[j]} - tr);
                im[k] = toFloat(double{im[j]} - ti);
                re[j] = toFloat(double{re[j]} + tr);
                im[j] = toFloat(double{im[j]} + ti);
            }
        }
    }
}

}  // namespace zv
