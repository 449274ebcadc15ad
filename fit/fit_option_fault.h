// SPDX-License-Identifier: MIT
#pragma once
// Whether the options of a fit can be used, checked once here for every
// front end: which option is at fault and why, in words that follow the
// option's name ("takes a whole number from 1 to 20, not 0"), or for a
// fixed value what is wrong with it ("E 0.01 is outside 0.05 to 5 eV"),
// so that the command line and the Python module show one text after their
// own names of the option.

#include <cstddef>
#include <optional>
#include <string>

#include "fit/glow_fit.h"
#include "fit/peak_count_choice.h"

namespace tsc::fit {

inline constexpr int kMostPeaks = 20;
inline constexpr int kMostIterations = 100000;
inline constexpr int kMostStarts = 1000;

enum class FitOption { Peaks, Area, MaxIterations, Fixed, Starts, FreeTotal, Weights, Bound, Spread };

struct FitOptionFault {
    FitOption option;
    std::size_t index = 0;  // which of options.fixed, or of options.bounds for FitOption::Bound
    // Follows the option's name; for a fixed value, follows the value as
    // its user wrote it and a colon.
    std::string reason;
};

// "takes a whole number from 1 to 20, not 25"; nothing for 1 to kMostPeaks.
std::optional<std::string> peakCountReason(int peaks);

// "takes MIN-MAX with 1 <= MIN <= MAX <= 20, not 5-3"; nothing for such a
// range.
std::optional<std::string> peakRangeReason(int least, int most);

// "takes a whole number from 1 to 1000, not 0"; nothing for 1 to
// kMostStarts.
std::optional<std::string> startsReason(int starts);

// The weighting a word names: none, poisson, poisson-ml or relative (Weighting::Sigma
// comes with its sigma, which each front end takes its own way); nothing
// for any other word.
std::optional<Weighting> weightingNamed(const std::string& word);

// "takes none, poisson, poisson-ml, relative or column=NAME, not 'counts'", with the
// front end's own form of given sigma (`given`).
std::string weightingReason(const std::string& word, const std::string& given);

// Why a fixed value names no peak of `peaks`: "the peak is a number from 1
// to 2".
std::string fixedPeakReason(int peaks);

// Why a fixed value names no parameter of `order`: "the key is E, nu, n0"
// with ", b" where the order has a parameter of its own and " or N" where
// it reads N.
std::string fixedKeyReason(kinetics::Order order);

// The first fault of a fit of `peaks` peaks: their number, the area (above
// 0 cm2), the iteration cap (1 to kMostIterations), Poisson's weights
// (only for counts: their sigma is in counts, "poisson takes counts" with
// the weighting's word first), a free N (only for an order that reads N),
// then each fixed value in order: its peak, its parameter (one the order
// has), its bounds (fit::parameterBounds) and whether an earlier one holds
// the same parameter; then a held N below its peak's held n0, and a free N
// with every peak's N held, which frees nothing; then each bound in order:
// its peak, its parameter (E, nu, n0 or the order's own), least below
// most, both within parameterBounds, not on a fixed value and not twice,
// and an n0 bound's least below its peak's held N.
// `options.start` is not
// looked at: it may be yet to be found.
std::optional<FitOptionFault> validate(const FitOptions& options, int peaks);

// The same for the number of peaks `options.start` holds.
std::optional<FitOptionFault> validate(const FitOptions& options);

// The same for a fit whose number of peaks is chosen within `range` (one
// number where least == most; see fit/peak_count_choice.h) with `starts`
// starts each: the range (not looked at when automatic), the starts, then
// as above for the least number of peaks (1 when automatic); a fixed value
// or a bound needs one number of peaks, as it names its peak.
std::optional<FitOptionFault> validate(const FitOptions& options, const PeakCountRange& range, int starts);

// The fault in one line of its own, naming the option as the fit calls it
// ("the iteration cap takes a whole number from 1 to 100000, not 0").
std::string describe(const FitOptionFault& fault);

}  // namespace tsc::fit
