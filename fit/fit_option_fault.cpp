// SPDX-License-Identifier: MIT
#include "fit/fit_option_fault.h"

#include <algorithm>
#include <vector>

#include "analysis/analysis_option_fault.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

// Checks the options of a fit in a fixed order and returns the first fault found, or nothing when
// there is none. The validate overloads all end in validateFor, which takes the single values
// first, then the fixed values, then the bounds. The order matters: the number of peaks is checked
// before it sizes a table, and a fixed value's peak before it indexes one. Reasons are worded to
// follow an option's name, which describe puts in front. Peaks and entries count from 0 in the
// options and from 1 in the text.
std::optional<std::string> wholeNumberReason(long long value, int most)
{
    if (value >= 1 && value <= most)
        return std::nullopt;
    return "takes a whole number from 1 to " + std::to_string(most) + ", not " + std::to_string(value);
}

// A trap has at least as many traps as are filled (kinetics/trap_rules.h).
std::optional<FitOptionFault> totalBelowFilledFault(const FitOptions& options)
{
    for (std::size_t k = 0; k < options.fixed.size(); ++k) {
        const FixedValue& total = options.fixed[k];
        if (total.parameter != Parameter::Total)
            continue;
        // Every n0 is searched, not just the earlier entries, because N and n0 of a peak may be
        // given in either order. With n0 = 2e10 at index 0 and N = 1e10 at index 1, the fault
        // carries index 1, that of N. Equal values pass: all traps are then filled.
        for (const FixedValue& filled : options.fixed)
            if (filled.parameter == Parameter::Filled && filled.peak == total.peak && filled.value > total.value)
                return FitOptionFault{FitOption::Fixed, k,
                                      "N of peak " + std::to_string(total.peak + 1) + " is below its fixed n0"};
    }
    return std::nullopt;
}

// A free N frees every N not held: with all of them held, the two options
// contradict each other.
std::optional<FitOptionFault> freeTotalHeldFault(const FitOptions& options, int peaks)
{
    if (!options.freeTotal)
        return std::nullopt;
    // One flag per peak, indexed by fixed.peak without a check here, so fixedFault must have gone
    // through all the peak numbers first. The number of peaks must be at least 1 too: with no
    // flags the search below would find no free peak and report a fault.
    std::vector<bool> held(static_cast<std::size_t>(peaks));
    for (const FixedValue& fixed : options.fixed)
        if (fixed.parameter == Parameter::Total)
            held[static_cast<std::size_t>(fixed.peak)] = true;
    if (std::find(held.begin(), held.end(), false) != held.end())
        return std::nullopt;
    return FitOptionFault{FitOption::FreeTotal, 0,
                          peaks == 1 ? "frees nothing: the peak's N is fixed"
                                     : "frees nothing: the N of every peak is fixed"};
}

// Refuses both Poisson weightings unless the signal is counts. The reason begins with the
// weighting's own word, so describe yields "the weighting poisson-ml takes counts".
std::optional<FitOptionFault> poissonFault(const FitOptions& options)
{
    const bool poisson = options.weighting == Weighting::Poisson || options.weighting == Weighting::PoissonLikelihood;
    if (!poisson || options.signal == analysis::SignalKind::Counts)
        return std::nullopt;
    return FitOptionFault{FitOption::Weights, 0,
                          std::string(options.weighting == Weighting::Poisson ? "poisson" : "poisson-ml") +
                              " takes counts"};
}

std::optional<FitOptionFault> fixedFault(const FitOptions& options, int peaks)
{
    // One row per peak and one column per parameter, marking what an earlier entry already holds.
    // A row ends at Width's index, so a parameter with a higher index would be written past its
    // end.
    std::vector<std::vector<bool>> held(static_cast<std::size_t>(peaks),
                                        std::vector<bool>(indexOf(Parameter::Width) + 1));
    const bool readsTotal = kinetics::kineticOrderOf(options.order).usesTotal;
    for (std::size_t k = 0; k < options.fixed.size(); ++k) {
        const FixedValue& fixed = options.fixed[k];
        // Comes first in the loop because the peak indexes the table further down.
        if (fixed.peak < 0 || fixed.peak >= peaks)
            return FitOptionFault{FitOption::Fixed, k, fixedPeakReason(peaks)};
        // A parameter that this fit lacks is refused before its bounds are asked for. Width counts
        // as lacking when there is no spread, N when the order does not read it.
        if ((fixed.parameter == Parameter::OrderParameter && !hasOrderParameter(options.order)) ||
            (fixed.parameter == Parameter::Total && !readsTotal) ||
            (fixed.parameter == Parameter::Width && options.spread == kinetics::Spread::None))
            return FitOptionFault{FitOption::Fixed, k, fixedKeyReason(options.order)};
        if (std::optional<std::string> reason = outOfBoundsReason(options.order, fixed.parameter, fixed.value))
            return FitOptionFault{FitOption::Fixed, k, std::move(*reason)};
        // The slot is an iterator into the table, so setting it marks the parameter for the
        // entries that follow. If entries 0 and 3 both hold E of the same peak, entry 3 is the one
        // reported.
        const auto slot = held[static_cast<std::size_t>(fixed.peak)].begin() + indexOf(fixed.parameter);
        if (*slot)
            return FitOptionFault{FitOption::Fixed, k,
                                  userParameterName(options.order, fixed.parameter) + " of peak " +
                                      std::to_string(fixed.peak + 1) + " is fixed twice"};
        *slot = true;
    }
    // Both remaining checks compare entries with each other, so they wait until every entry has
    // passed on its own.
    if (std::optional<FitOptionFault> fault = totalBelowFilledFault(options))
        return fault;
    return freeTotalHeldFault(options, peaks);
}

// A held N is its peak's n0's most (n0 <= N): an n0 bound must leave it
// room below.
std::optional<std::string> heldTotalAboveBoundReason(const FitOptions& options, const PeakBound& bound)
{
    // Only a bound on n0 can clash with a held N, and only its lower end is compared: an upper end
    // above N still leaves values between the two. A least equal to N is refused as well, since it
    // leaves n0 no room to move: with N = 1e10, a least of 1e10 fails and 9e9 passes.
    if (bound.parameter != Parameter::Filled)
        return std::nullopt;
    for (const FixedValue& held : options.fixed)
        if (held.peak == bound.peak && held.parameter == Parameter::Total && !(bound.range.lower < held.value))
            return "n0 of peak " + std::to_string(bound.peak + 1) + "'s least, " +
                   userValueText(Parameter::Filled, bound.range.lower, options.signal) +
                   ", is not below its fixed N, " + userValueText(Parameter::Total, held.value, options.signal);
    return std::nullopt;
}

std::optional<FitOptionFault> boundFault(const FitOptions& options, int peaks)
{
    for (std::size_t k = 0; k < options.bounds.size(); ++k) {
        const PeakBound& bound = options.bounds[k];
        if (bound.peak < 0 || bound.peak >= peaks)
            return FitOptionFault{FitOption::Bound, k, fixedPeakReason(peaks)};
        // N cannot be bounded under any order, and the order's own parameter only where the order
        // has one. The text names that parameter only in the latter case.
        if (bound.parameter == Parameter::Total ||
            (bound.parameter == Parameter::OrderParameter && !hasOrderParameter(options.order)))
            return FitOptionFault{FitOption::Bound, k,
                                  hasOrderParameter(options.order)
                                      ? "the key is E, nu, n0 or " +
                                            userParameterName(options.order, Parameter::OrderParameter)
                                      : std::string("the key is E, nu or n0")};
        const std::string name =
            userParameterName(options.order, bound.parameter) + " of peak " + std::to_string(bound.peak + 1);
        // Written as a negation so that equal ends, and an end that is not a number, are refused
        // along with reversed ones.
        if (!(bound.range.lower < bound.range.upper))
            return FitOptionFault{FitOption::Bound, k, name + "'s least is not below its most"};
        for (const double end : {bound.range.lower, bound.range.upper})
            if (std::optional<std::string> reason = outOfBoundsReason(options.order, bound.parameter, end))
                return FitOptionFault{FitOption::Bound, k, std::move(*reason)};
        // Generic, because it is applied to fixed values and to bounds, which both carry a peak
        // and a parameter.
        const auto same = [&](const auto& other) {
            return other.peak == bound.peak && other.parameter == bound.parameter;
        };
        if (std::any_of(options.fixed.begin(), options.fixed.end(), same))
            return FitOptionFault{FitOption::Bound, k, name + " is fixed"};
        // The search stops before entry k: a bound would otherwise match itself. Of two bounds on
        // one parameter, the later is reported.
        if (std::any_of(options.bounds.begin(), options.bounds.begin() + static_cast<std::ptrdiff_t>(k), same))
            return FitOptionFault{FitOption::Bound, k, name + " is bounded twice"};
        if (std::optional<std::string> reason = heldTotalAboveBoundReason(options, bound))
            return FitOptionFault{FitOption::Bound, k, std::move(*reason)};
    }
    return std::nullopt;
}

// The number of peaks comes as a long long so that the size of a long start list is judged before
// it is narrowed. Once it is known to lie within 1 to kMostPeaks, the casts to int below lose
// nothing.
std::optional<FitOptionFault> validateFor(const FitOptions& options, long long peaks)
{
    if (std::optional<std::string> reason = wholeNumberReason(peaks, kMostPeaks))
        return FitOptionFault{FitOption::Peaks, 0, std::move(*reason)};
    if (std::optional<std::string> reason = analysis::notAboveZeroReason(options.area, "cm2"))
        return FitOptionFault{FitOption::Area, 0, std::move(*reason)};
    if (std::optional<std::string> reason = wholeNumberReason(options.maxIterations, kMostIterations))
        return FitOptionFault{FitOption::MaxIterations, 0, std::move(*reason)};
    if (std::optional<FitOptionFault> fault = poissonFault(options))
        return fault;
    if (options.freeTotal && !kinetics::kineticOrderOf(options.order).usesTotal)
        return FitOptionFault{FitOption::FreeTotal, 0,
                              "is for the second, general and OTOR orders, which read N, not for " +
                                  std::string(kinetics::kineticOrderOf(options.order).name)};
    // Settled before the fixed values, so a width held there belongs to an order that takes a
    // spread.
    if (options.spread != kinetics::Spread::None && options.order != kinetics::Order::First &&
        options.order != kinetics::Order::General)
        return FitOptionFault{FitOption::Spread, 0,
                              "is for the first and general orders, not for " +
                                  std::string(kinetics::kineticOrderOf(options.order).name)};
    if (std::optional<FitOptionFault> fault = fixedFault(options, static_cast<int>(peaks)))
        return fault;
    return boundFault(options, static_cast<int>(peaks));
}

}  // namespace

std::optional<std::string> peakCountReason(int peaks) { return wholeNumberReason(peaks, kMostPeaks); }

// Equal ends are a valid range: 4-4 passes, as does 1-20, while 0-3 and 5-21 do not.
std::optional<std::string> peakRangeReason(int least, int most)
{
    if (least >= 1 && least <= most && most <= kMostPeaks)
        return std::nullopt;
    return "takes MIN-MAX with 1 <= MIN <= MAX <= " + std::to_string(kMostPeaks) + ", not " + std::to_string(least) +
           "-" + std::to_string(most);
}

std::optional<std::string> startsReason(int starts) { return wholeNumberReason(starts, kMostStarts); }

std::optional<Weighting> weightingNamed(const std::string& word)
{
    // The words must match exactly, case included. weightingReason lists the same words and has to
    // be kept in step.
    if (word == "none")
        return Weighting::None;
    if (word == "poisson")
        return Weighting::Poisson;
    if (word == "poisson-ml")
        return Weighting::PoissonLikelihood;
    if (word == "relative")
        return Weighting::Relative;
    return std::nullopt;
}

std::string weightingReason(const std::string& word, const std::string& given)
{
    return "takes none, poisson, poisson-ml, relative or " + given + ", not '" + word + "'";
}

std::string fixedPeakReason(int peaks) { return "the peak is a number from 1 to " + std::to_string(peaks); }

std::string fixedKeyReason(kinetics::Order order)
{
    std::vector<std::string> more;
    if (hasOrderParameter(order))
        more.push_back(userParameterName(order, Parameter::OrderParameter));
    if (kinetics::kineticOrderOf(order).usesTotal)
        more.emplace_back("N");
    std::string text = "the key is E, nu, n0";
    // The last addition is joined by "or", one before it by a comma: b and N give "E, nu, n0, b or
    // N", N alone gives "E, nu, n0 or N".
    for (std::size_t k = 0; k < more.size(); ++k)
        text += (k + 1 == more.size() ? " or " : ", ") + more[k];
    return text;
}

std::optional<FitOptionFault> validate(const FitOptions& options, int peaks) { return validateFor(options, peaks); }

std::optional<FitOptionFault> validate(const FitOptions& options)
{
    return validateFor(options, static_cast<long long>(options.start.size()));
}

std::optional<FitOptionFault> validate(const FitOptions& options, const PeakCountRange& range, int starts)
{
    // With equal ends the range can fail only by lying outside 1 to kMostPeaks, which is just when
    // peakCountReason has a text, so dereferencing it holds. A range of 0-0 thus reads "takes a
    // whole number from 1 to 20, not 0".
    if (!range.automatic)
        if (std::optional<std::string> reason = peakRangeReason(range.least, range.most))
            return FitOptionFault{FitOption::Peaks, 0,
                                  range.least == range.most ? *peakCountReason(range.least) : std::move(*reason)};
    if (std::optional<std::string> reason = startsReason(starts))
        return FitOptionFault{FitOption::Starts, 0, std::move(*reason)};
    if ((range.automatic || range.least != range.most) && !options.fixed.empty())
        return FitOptionFault{FitOption::Fixed, 0, "a value is held only in a fit of one number of peaks"};
    if ((range.automatic || range.least != range.most) && !options.bounds.empty())
        return FitOptionFault{FitOption::Bound, 0, "a value is bounded only in a fit of one number of peaks"};
    // Where the number of peaks is still open, fixed values and bounds are known to be empty by
    // now, so the least number stands for the whole range: no remaining check depends on how many
    // peaks there are.
    return validateFor(options, range.automatic ? 1 : range.least);
}

std::string describe(const FitOptionFault& fault)
{
    switch (fault.option) {
    case FitOption::Peaks: return "the number of peaks " + fault.reason;
    case FitOption::Area: return "the area " + fault.reason;
    case FitOption::MaxIterations: return "the iteration cap " + fault.reason;
    case FitOption::Fixed: return "fixed value " + std::to_string(fault.index + 1) + ": " + fault.reason;
    case FitOption::Starts: return "the number of starts " + fault.reason;
    case FitOption::FreeTotal: return "a free N " + fault.reason;
    case FitOption::Weights: return "the weighting " + fault.reason;
    case FitOption::Bound: return "bound " + std::to_string(fault.index + 1) + ": " + fault.reason;
    case FitOption::Spread: return "a spread depth " + fault.reason;
    }
    // Reached only for a value that is none of the enumerators; a new FitOption needs its own case
    // above to be named in the text.
    return fault.reason;
}

}  // namespace tsc::fit
