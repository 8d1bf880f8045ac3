/*
 * Adds up signal energy in short pieces and counts the samples of consecutive silent ones.
 */
#include "host/silence_detector.h"

#include <cmath>

namespace zv::host {
namespace {

// -70 dBFS as a mean square, full scale being a level of 1.
const double thresholdEnergy = std::pow(10.0, SilenceDetector::thresholdDb / 10);

}  // namespace

SilenceDetector::SilenceDetector(int32_t sampleRate)
    : rate_(sampleRate), pieceLength_(sampleRate / 100 > 0 ? sampleRate / 100 : 1) {}

void SilenceDetector::add(std::span<const float> samples) {
    for (float s : samples) {
        pieceEnergy_ += static_cast<double>(s) * s;
        if (++inPiece_ < pieceLength_) {
            continue;
        }
        if (pieceEnergy_ / pieceLength_ < thresholdEnergy) {
            silentSamples_ += pieceLength_;
        } else {
            // One loud piece restarts the two seconds.
            silentSamples_ = 0;
        }
        inPiece_ = 0;
        pieceEnergy_ = 0;
    }
}

}  // namespace zv::host
