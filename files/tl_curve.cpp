// SPDX-License-Identifier: MIT
#include "files/tl_curve.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/line_fit.h"

namespace tsc::files {
namespace {

// The shortest text that reads back as `value`.
std::string text(double value)
{
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return {digits.data(), result.ptr};
}

void checkThermometer(const TimedValues& thermometer, std::string_view name, const XmlPlace& place)
{
    if (thermometer.times.empty())
        refuseAt(place, std::string(name) + " has no values");
    for (std::size_t k = 1; k < thermometer.times.size(); ++k)
        if (!(thermometer.times[k] > thermometer.times[k - 1]))
            refuseAt(place, std::string(name) + "'s time " + std::to_string(k + 1) + " (" + text(thermometer.times[k]) +
                                " s) does not follow its time " + std::to_string(k) + " (" +
                                text(thermometer.times[k - 1]) + " s)");
}

// The thermometer's temperature at `time`, within its span.
double temperatureAt(const TimedValues& thermometer, double time)
{
    const auto& times = thermometer.times;
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    const auto k = static_cast<std::size_t>(std::distance(times.begin(), after)) - 1;
    if (times[k] == time)
        return thermometer.values[k];
    const double share = (time - times[k]) / (times[k + 1] - times[k]);
    return thermometer.values[k] + share * (thermometer.values[k + 1] - thermometer.values[k]);
}

std::optional<double> leastSquaresSlope(const std::vector<double>& times, const std::vector<double>& temperatures)
{
    if (times.size() < 2)
        return std::nullopt;
    const std::vector<long double> x(times.begin(), times.end());
    const std::vector<long double> y(temperatures.begin(), temperatures.end());
    const auto slope = static_cast<double>(analysis::fitLine(x, y).slope);
    return std::isfinite(slope) ? std::optional<double>(slope) : std::nullopt;
}

}  // namespace

std::optional<double> kelvinOffsetOf(std::string_view unit)
{
    if (unit == "K")
        return 0.0;
    if (unit == "\u00B0C")
        return 273.15;
    return std::nullopt;
}

void setTlCurve(LuminescenceRecord& record, const TimedValues& thermometer, double kelvinOffset,
                const TimedValues& detector, const TlCurveSources& sources, const XmlPlace& recordPlace)
{
    XmlPlace place = recordPlace;
    place.offset = sources.thermometerOffset;
    checkThermometer(thermometer, sources.thermometer, place);
    place.offset = sources.detectorOffset;
    if (detector.times.empty())
        refuseAt(place, std::string(sources.detector) + " has no values");
    const double first = thermometer.times.front();
    const double last = thermometer.times.back();
    record.temperatures.clear();
    record.temperatures.reserve(detector.times.size());
    for (std::size_t k = 0; k < detector.times.size(); ++k) {
        const double time = detector.times[k];
        if (!(time >= first && time <= last))
            refuseAt(place, std::string(sources.detector) + "'s time " + std::to_string(k + 1) + " (" + text(time) +
                                " s) lies outside " + std::string(sources.thermometer) + "'s times " + text(first) +
                                " to " + text(last) + " s");
        record.temperatures.push_back(temperatureAt(thermometer, time) + kelvinOffset);
    }
    record.signal = detector.values;
    record.heatingRate = leastSquaresSlope(detector.times, record.temperatures);
}

}  // namespace tsc::files
