#include "bars/cls_fourier.h"

#include <cmath>
#include <new>
#include <numbers>

#include "bars/fft_core.h"
#include "core/elementary.h"
#include "core/numeric.h"
#include "platform/high_resolution_counter.h"

namespace zv {

namespace {

constexpr double pi = std::numbers::pi;  // 4 * arctan(1)
constexpr double twoPi = 2 * pi;

[[noreturn]] void raiseIndexError() {
    throw RuntimeError(static_cast<int32_t>(ErrorNumber::InvalidPropertyArrayIndex),
                       "Index out of range or number of samples unknown");
}

}  // namespace

clsFourier::clsFourier() : CounterFrequency(counterFrequency()) {}

void clsFourier::setNumberOfSamples(int32_t nuNumSam) {
    if ((nuNumSam & sub32(nuNumSam, 1)) != 0 || nuNumSam <= 1) {
        throw RuntimeError(static_cast<int32_t>(ErrorNumber::InvalidPropertyValue),
                           "Number of samples must be a positive value of the form 2 ^ n");
    }
    try {
        ComplexValues.assign(static_cast<size_t>(nuNumSam), ComplexValue{});
    } catch (const std::bad_alloc&) {
        raise(ErrorNumber::OutOfMemory);
    }
    NotReady = false;
    UpperIndex = nuNumSam - 1;
    BitCount = toInt32(elementary::log(nuNumSam) / elementary::log(2));
    NeedsTransform = true;
}

size_t clsFourier::inputSlot(int32_t index) const {
    if (index > UpperIndex + 1 || NotReady || index < 1) {
        raiseIndexError();
    }
    return static_cast<size_t>(reverseBits(index - 1, static_cast<uint8_t>(BitCount)));
}

void clsFourier::setRealIn(int32_t index, double nuValueIn) {
    const size_t j = inputSlot(index);
    double stored;
    if (WithTimeWindow != 0) {
        const double angle = (index - 1) * twoPi / UpperIndex;
        stored = checkedDouble(
            (0.42 - 0.5 * elementary::cos(angle) + 0.08 * elementary::cos(2 * angle)) * nuValueIn);
    } else {
        stored = checkedDouble(nuValueIn / 2);
    }
    ComplexValues[j] = {stored, 0};
    NeedsTransform = true;
}

void clsFourier::setImagIn(int32_t index, double nuValueIn) {
    ComplexValues[inputSlot(index)].Im = checkedDouble(nuValueIn);
    NeedsTransform = true;
}

const clsFourier::ComplexValue& clsFourier::GetValue(int32_t index) {
    if (index < 1 || NotReady || index > UpperIndex + 1) {
        raiseIndexError();
    }
    if (NeedsTransform) {
        NeedsTransform = false;
        StartCount = readCounter();
        transform();
        EndCount = readCounter();
    }
    return ComplexValues[static_cast<size_t>(index - 1)];
}

double clsFourier::RealOut(int32_t index) {
    return checkedDouble(GetValue(index).Re);
}

double clsFourier::ImagOut(int32_t index) {
    return checkedDouble(GetValue(index).Im);
}

double clsFourier::ComplexOut(int32_t index) {
    const ComplexValue& v = GetValue(index);
    return checkedDouble(std::sqrt(v.Re * v.Re + v.Im * v.Im));
}

float clsFourier::Timing() const {
    return toFloat(
        divide(static_cast<double>(EndCount - StartCount), static_cast<double>(CounterFrequency)) *
        1000);
}

void clsFourier::transform() {
    ComplexValue* values = ComplexValues.data();
    int32_t blockSize = 1;
    do {
        const int32_t halfBlock = blockSize;
        blockSize *= 2;
        const double angle = pi / blockSize;
        const double sine = elementary::sin(angle);
        const double alpha = 2 * sine * sine;
        const double beta = elementary::sin(2 * angle);
        for (int32_t i = 0; i <= UpperIndex; i += blockSize) {
            double wRe = 1;
            double wIm = 0;
            for (int32_t j = i; j < i + halfBlock; ++j) {
                ComplexValue& x = values[j];
                ComplexValue& y = values[j + halfBlock];
                const double tRe = wRe * y.Re - y.Im * wIm;
                const double tIm = y.Im * wRe + wIm * y.Re;
                y.Re = x.Re - tRe;
                x.Re = x.Re + tRe;
                y.Im = x.Im - tIm;
                x.Im = x.Im + tIm;
                const double t = alpha * wRe + wIm * beta;
                wIm = wRe * beta + wIm - alpha * wIm;
                wRe = wRe - t;
            }
        }
    } while (blockSize <= UpperIndex);
}

}  // namespace zv
