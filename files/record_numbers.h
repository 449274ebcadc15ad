// SPDX-License-Identifier: MIT
#pragma once
// The numbers of the XML readers' curves, as the formats write them: a
// list separated by white space (XLUM) or pairs "t,v;t,v;..." (XSYG). Every
// number is a finite decimal number with '.' as its separator, whatever the
// locale; anything else is refused with the place and the text as written.

#include <string_view>
#include <vector>

#include "files/record_xml.h"

namespace tsc::files {

// A curve's values against its times, one value a time.
struct TimedValues {
    std::vector<double> times;
    std::vector<double> values;
};

// `what` names the list in messages ("the PMT curve").
std::vector<double> readNumberList(std::string_view text, const XmlPlace& place, std::string_view what);

// Pairs "t,v" separated by ';', white space allowed around each number and
// one ';' after the last pair.
TimedValues readPairList(std::string_view text, const XmlPlace& place, std::string_view what);

}  // namespace tsc::files
