// SPDX-License-Identifier: MIT
#include "kinetics/piecewise_heating.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tsc::kinetics {
namespace {

std::string numberText(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

[[noreturn]] void refuse(std::size_t index, const std::string& what)
{
    throw std::invalid_argument("heating segment " + std::to_string(index + 1) + ": " + what);
}

void checkSegment(const HeatingSegment& s, std::size_t index)
{
    if (!(s.start > 0) || !(s.end > 0) || !std::isfinite(s.start) || !std::isfinite(s.end))
        refuse(index, "temperatures must be above 0 K and finite");
    if (s.isHold()) {
        if (!(s.duration > 0) || !std::isfinite(s.duration))
            refuse(index, "a hold must last above 0 s, not " + numberText(s.duration));
        return;
    }
    if (!std::isfinite(s.rate))
        refuse(index, "the rate must be finite");
    if (s.end == s.start)
        refuse(index, "a ramp must change the temperature; a hold is hold:SECONDS");
    if ((s.end > s.start) != (s.rate > 0))
        refuse(index, "from " + numberText(s.start) + " K to " + numberText(s.end) + " K the rate must be " +
                          (s.end > s.start ? "above" : "below") + " 0, not " + numberText(s.rate) + " K/s");
}

}  // namespace

PiecewiseHeating::PiecewiseHeating(std::vector<HeatingSegment> segments) : segments_(std::move(segments))
{
    if (segments_.empty())
        throw std::invalid_argument("a heating program needs at least one segment");
    starts_.reserve(segments_.size() + 1);
    starts_.push_back(0);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        HeatingSegment& s = segments_[i];
        checkSegment(s, i);
        // A segment starts where the last ended; the text's rounding of
        // the same temperature is no gap.
        if (i > 0 && std::abs(s.start - segments_[i - 1].end) > 1e-9 * segments_[i - 1].end)
            refuse(i, "starts at " + numberText(s.start) + " K, where segment " + std::to_string(i) + " ended at " +
                          numberText(segments_[i - 1].end) + " K");
        if (i > 0)
            s.start = segments_[i - 1].end;
        if (!s.isHold())
            s.duration = (s.end - s.start) / s.rate;
        starts_.push_back(starts_.back() + s.duration);
    }
}

std::size_t PiecewiseHeating::segmentAt(double time) const
{
    const auto after = std::upper_bound(starts_.begin() + 1, starts_.end() - 1, time);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

double PiecewiseHeating::temperature(double time) const
{
    if (time <= 0)
        return segments_.front().start;
    if (time >= starts_.back())
        return segments_.back().end;
    const std::size_t i = segmentAt(time);
    const HeatingSegment& s = segments_[i];
    return s.isHold()
               ? s.start
               : std::clamp(s.start + s.rate * (time - starts_[i]), std::min(s.start, s.end), std::max(s.start, s.end));
}

double PiecewiseHeating::rate(double time) const { return segments_[segmentAt(time)].rate; }

}  // namespace tsc::kinetics
