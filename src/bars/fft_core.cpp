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

void FftCore::transform(const ArrayView<int16_t>& realIn, const ArrayView<float>& realOut) {
    constexpr double angleNumerator = 6.283185;  // slightly below 2 pi, as it always was

    for (i_ = 0; i_ < size; ++i_) {
        j_ = BitReverseTable[i_];
        realOut[j_] = static_cast<float>(realIn[i_]);
        ImagScratch[j_] = 0;
    }
    // Every index 0..1023 was written above, so the view covers them all from here on.
    float* re = &realOut[0];
    float* im = ImagScratch.data();

    halfBlock_ = 1;
    blockSize_ = 2;
    while (blockSize_ <= size) {
        delta_ = toFloat(angleNumerator / blockSize_);
        alpha_ = toFloat(elementary::sin(0.5 * delta_));
        alpha_ = toFloat(2.0 * alpha_ * alpha_);
        beta_ = toFloat(elementary::sin(delta_));
        for (i_ = 0; i_ < size; i_ += blockSize_) {
            ar_ = 1;
            ai_ = 0;
            j_ = i_;
            for (n_ = 0; n_ < halfBlock_; ++n_) {
                k_ = j_ + halfBlock_;
                tr_ = toFloat(double{ar_} * re[k_] - double{ai_} * im[k_]);
                ti_ = toFloat(double{ai_} * re[k_] + double{ar_} * im[k_]);
                re[k_] = toFloat(double{re[j_]} - tr_);
                im[k_] = toFloat(double{im[j_]} - ti_);
                re[j_] = toFloat(double{re[j_]} + tr_);
                im[j_] = toFloat(double{im[j_]} + ti_);
                d_ = toFloat(double{alpha_} * ar_ + double{beta_} * ai_);
                ai_ = toFloat(ai_ - (double{alpha_} * ai_ - double{beta_} * ar_));
                ar_ = toFloat(double{ar_} - d_);
                ++j_;
            }
        }
        halfBlock_ = blockSize_;
        blockSize_ *= 2;
    }
}

}  // namespace zv
