// SPDX-License-Identifier: MIT
#pragma once
// A TL record's curve from what the readers record on their own clocks: the
// thermometer's temperatures and the detector's counts, each against its
// times. The temperatures are interpolated linearly onto the detector's
// times, so that every count keeps its own channel: on the same times this
// gives the thermometer's values exactly, and readers that sample the
// heating element apart from the detector (XSYG) are read as well. A count
// outside the thermometer's span of times is refused rather than given an
// extrapolated temperature. The heating rate, which neither XML format
// states, is the least-squares slope of the temperatures against the times.

#include <cstddef>
#include <optional>
#include <string_view>

#include "files/luminescence_record.h"
#include "files/record_numbers.h"
#include "files/record_xml.h"

namespace tsc::files {

// What to add to a temperature in `unit` for kelvin: 0 for "K", 273.15 for
// "°C"; nothing for any other unit.
std::optional<double> kelvinOffsetOf(std::string_view unit);

// The two curves as messages name them ("the thermocouple curve") and
// their byte offsets.
struct TlCurveSources {
    std::string_view thermometer;
    std::string_view detector;
    std::ptrdiff_t thermometerOffset = 0;
    std::ptrdiff_t detectorOffset = 0;
};

// Sets `record`'s temperatures (in K), signal and heating rate. The
// thermometer's times must strictly increase and the detector's lie within
// them; neither curve may be empty.
void setTlCurve(LuminescenceRecord& record, const TimedValues& thermometer, double kelvinOffset,
                const TimedValues& detector, const TlCurveSources& sources, const XmlPlace& recordPlace);

}  // namespace tsc::files
