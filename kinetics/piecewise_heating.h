// SPDX-License-Identifier: MIT
#pragma once
// A heating program of segments one after another: ramps at a constant
// rate (cooling is a ramp with a negative rate) and holds at a constant
// temperature. Each segment starts where the one before it ended, so T(t)
// is continuous; only dT/dt jumps at the joins.

#include <cstddef>
#include <span>
#include <vector>

#include "kinetics/heating_program.h"

namespace tsc::kinetics {

// A ramp from `start` to `end` at `rate` (K/s, its sign the direction), or a
// hold at start == end for `duration` seconds with rate 0.
struct HeatingSegment {
    double start = 0;     // K
    double end = 0;       // K
    double rate = 0;      // K/s; 0 for a hold
    double duration = 0;  // s; for a ramp (end - start) / rate

    bool isHold() const { return rate == 0; }
    static HeatingSegment ramp(double start, double rate, double end)
    {
        return {start, end, rate, (end - start) / rate};
    }
    static HeatingSegment hold(double temperature, double duration) { return {temperature, temperature, 0, duration}; }
};

class PiecewiseHeating final : public HeatingProgram {
public:
    // Throws std::invalid_argument in one line naming the segment ("segment
    // 2: ...") for a gap between segments, a rate whose sign does not lead
    // to the end, a hold not above 0 s, a temperature not above 0 K.
    explicit PiecewiseHeating(std::vector<HeatingSegment> segments);

    // Before 0 the start, after the end the last temperature.
    double temperature(double time) const override;
    // The rate of the segment holding `time`; at a join, the later one's.
    double rate(double time) const override;
    std::span<const double> joinTimes() const override { return {starts_.data() + 1, starts_.size() - 2}; }

    std::span<const HeatingSegment> segments() const { return segments_; }
    // When segment `index` starts, s; startTime(segments().size()) is the end.
    double startTime(std::size_t index) const { return starts_[index]; }
    double duration() const { return starts_.back(); }
    // The segment running at `time`: the later one at a join, the last after the end.
    std::size_t segmentAt(double time) const;

private:
    std::vector<HeatingSegment> segments_;
    std::vector<double> starts_;  // one more than the segments
};

}  // namespace tsc::kinetics
