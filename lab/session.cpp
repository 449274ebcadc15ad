// SPDX-License-Identifier: MIT
#include "lab/session.h"

#include <cmath>

#include <QUndoCommand>

#include <stdexcept>

#include "fit/fit_option_fault.h"
#include "fit/parameter_text.h"
#include "lab/session_fit.h"

namespace tsc::lab {
namespace {

// One edit, kept as the whole state before and after it, so undo and redo need no knowledge of
// what the edit was. The session is a plain pointer: the commands sit in the session's own undo
// stack and go with it.
class StateCommand : public QUndoCommand {
public:
    StateCommand(Session* session, const QString& text, SessionState before, SessionState after)
        : QUndoCommand(text), session_(session), before_(std::move(before)), after_(std::move(after))
    {
    }
    void undo() override { session_->assign(before_); }
    void redo() override { session_->assign(after_); }

private:
    Session* session_;
    SessionState before_;
    SessionState after_;
};

void checkIndex(std::size_t index, std::size_t size, const char* what)
{
    // Callers cast an int to size_t, so a negative index becomes a huge one and is refused by this
    // single test. The message counts from 1, as a user would: index 2 gives "no curve 3".
    if (index >= size)
        throw std::out_of_range(std::string("no ") + what + " " + std::to_string(index + 1));
}

}  // namespace

Session::Session(QObject* parent) : QObject(parent) {}

void Session::assign(const SessionState& state)
{
    // Replaces the state without recording anything, then tells the listeners, who therefore see
    // the new state. An edit that called this directly could not be undone.
    state_ = state;
    emit changed();
}

void Session::push(const QString& text, SessionState after)
{
    // QUndoStack::push runs the command's redo at once, and that assigns the new state and emits
    // changed(). The edits therefore never write state_ themselves, and the state before is copied
    // here while it is still the old one. Pushing also drops whatever could have been redone.
    undoStack_.push(new StateCommand(this, text, state_, std::move(after)));
}

void Session::addCurves(const std::vector<LabCurve>& curves)
{
    SessionState after = state_;
    // Appended at the end, so the indices of the curves already open stay valid.
    after.curves.insert(after.curves.end(), curves.begin(), curves.end());
    push(tr("Open curves"), std::move(after));
}

void Session::setCurveIncluded(int curve, bool included)
{
    checkIndex(static_cast<std::size_t>(curve), state_.curves.size(), "curve");
    SessionState after = state_;
    after.curves[static_cast<std::size_t>(curve)].included = included;
    push(included ? tr("Include curve") : tr("Leave out curve"), std::move(after));
}

void Session::setCurveRate(int curve, double rate)
{
    checkIndex(static_cast<std::size_t>(curve), state_.curves.size(), "curve");
    // Written as not above 0 so that NaN is refused too; a test for 0 or less would let it pass.
    // Infinity needs the second test.
    if (!(rate > 0) || !std::isfinite(rate))
        throw std::invalid_argument("the heating rate must be above 0 K/s");
    SessionState after = state_;
    after.curves[static_cast<std::size_t>(curve)].rate = rate;
    push(tr("Change heating rate"), std::move(after));
}

void Session::replaceCurvePoints(int curve, const LabCurve& read)
{
    checkIndex(static_cast<std::size_t>(curve), state_.curves.size(), "curve");
    SessionState after = state_;
    LabCurve& changed = after.curves[static_cast<std::size_t>(curve)];
    // Copied field by field rather than as a whole, because the path, rate and inclusion must stay
    // those of the session's curve.
    changed.points = read.points;
    changed.sha256 = read.sha256;
    const LabCurve& before = state_.curves[static_cast<std::size_t>(curve)];
    // The undo text names one change only: the sorting first, then the sigma column, otherwise the
    // unit. A reading that changes both sorting and column is shown as the sorting.
    QString text = read.celsius ? tr("Read as °C") : tr("Read as K");
    if (read.sorted != before.sorted)
        text = read.sorted ? tr("Sort by temperature") : tr("Keep the file's order");
    else if (read.sigmaColumn != before.sigmaColumn)
        text = tr("Change σ column");
    changed.celsius = read.celsius;
    changed.sorted = read.sorted;
    changed.sigmaColumn = read.sigmaColumn;
    changed.sigma = read.sigma;
    push(text, std::move(after));
}

void Session::setSettings(const LabSettings& settings)
{
    // Settings that are equal to the present ones leave no empty step in the undo list.
    if (settings == state_.settings)
        return;
    SessionState after = state_;
    after.settings = settings;
    push(tr("Change settings"), std::move(after));
}

void Session::findPeaks()
{
    SessionState after = state_;
    // Both calls work on the unchanged state_, and nothing is pushed until both have returned, so
    // an exception from either leaves no half-made edit.
    after.analysis = analysisOf(state_);
    after.peaks = foundPeaks(state_);
    push(tr("Find peaks"), std::move(after));
}

void Session::addPeakAt(double temperature)
{
    SessionState after = state_;
    after.peaks.push_back(peakAt(state_, temperature));
    push(tr("Add peak"), std::move(after));
}

void Session::deletePeak(int peak)
{
    checkIndex(static_cast<std::size_t>(peak), state_.peaks.size(), "peak");
    SessionState after = state_;
    // The peaks behind it move down by one. Their fixed marks and bounds are part of each LabPeak
    // and move along.
    after.peaks.erase(after.peaks.begin() + peak);
    push(tr("Delete peak"), std::move(after));
}

void Session::movePeak(int peak, double temperature)
{
    checkIndex(static_cast<std::size_t>(peak), state_.peaks.size(), "peak");
    SessionState after = state_;
    after.peaks[static_cast<std::size_t>(peak)] =
        peakMovedTo(state_, state_.peaks[static_cast<std::size_t>(peak)], temperature);
    push(tr("Move peak"), std::move(after));
}

void Session::setFixed(int peak, fit::Parameter parameter, bool fixed)
{
    checkIndex(static_cast<std::size_t>(peak), state_.peaks.size(), "peak");
    SessionState after = state_;
    after.peaks[static_cast<std::size_t>(peak)].fixed[static_cast<std::size_t>(parameter)] = fixed;
    push(fixed ? tr("Fix value") : tr("Free value"), std::move(after));
}

void Session::setBounds(int peak, const PeakRanges& ranges)
{
    checkIndex(static_cast<std::size_t>(peak), state_.peaks.size(), "peak");
    // A trial set of options with just the order and this peak's ranges, so that the fit's own
    // rules judge them before the state is touched. It has no starts, so the number of peaks is
    // handed to validate separately.
    fit::FitOptions options;
    options.order = state_.settings.order;
    for (std::size_t k = 0; k < ranges.size(); ++k)
        if (ranges[k])
            options.bounds.push_back({peak, static_cast<fit::Parameter>(k), *ranges[k]});
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(options, static_cast<int>(state_.peaks.size())))
        throw std::invalid_argument(fault->reason);
    SessionState after = state_;
    after.peaks[static_cast<std::size_t>(peak)].bounds = ranges;
    push(tr("Peak bounds"), std::move(after));
}

void Session::setPeakValue(int peak, fit::Parameter parameter, double value)
{
    checkIndex(static_cast<std::size_t>(peak), state_.peaks.size(), "peak");
    if (const std::optional<std::string> reason = fit::outOfBoundsReason(state_.settings.order, parameter, value))
        throw std::invalid_argument(*reason);
    SessionState after = state_;
    // Refers into `after`, so it must be written before `after` is moved into the command.
    fit::PeakValues& values = after.peaks[static_cast<std::size_t>(peak)].start;
    switch (parameter) {
    case fit::Parameter::Energy: values.energy = value; break;
    case fit::Parameter::Log10Frequency: values.log10Frequency = value; break;
    case fit::Parameter::Filled: values.filled = value; break;
    case fit::Parameter::OrderParameter: values.orderParameter = value; break;
    case fit::Parameter::Total: values.total = value; break;
    case fit::Parameter::Width: values.width = value; break;
    }
    push(tr("Change value"), std::move(after));
}

void Session::applyFit(const LabResult& result)
{
    SessionState after = state_;
    std::vector<LabPeak> peaks;
    for (std::size_t p = 0; p < result.result.peaks.size(); ++p) {
        LabPeak peak{result.result.peaks[p].value, {}};
        // Marks and bounds are matched by index, which means something only when the number of
        // peaks is the same. A fit of 3 peaks over a session of 3 keeps them; one that chose 4
        // starts with none.
        if (p < state_.peaks.size() && state_.peaks.size() == result.result.peaks.size()) {
            peak.fixed = state_.peaks[p].fixed;
            peak.bounds = state_.peaks[p].bounds;
        }
        peaks.push_back(peak);
    }
    after.peaks = std::move(peaks);
    after.result = result;
    push(tr("Fit"), std::move(after));
}

void Session::replaceState(const SessionState& state)
{
    // Cleared first, as its commands hold states of the old session, and so that listeners to
    // changed() already find nothing to undo.
    undoStack_.clear();
    assign(state);
}

}  // namespace tsc::lab
