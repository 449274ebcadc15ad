// SPDX-License-Identifier: MIT
#pragma once
// A session's fit as tscsim-cli fit makes it: the same options from the
// same settings and the same library calls, so that one gives the other's
// numbers bit for bit. Plain functions of a SessionState, safe to run on a
// worker thread over a copy.

#include <vector>

#include "fit/fit_progress.h"
#include "fit/glow_fit.h"
#include "fit/peak_maximum.h"
#include "lab/session_state.h"
#include "model/interruption.h"

namespace tsc::lab {

// The included curves, as the fit takes them (pointing into `state`).
std::vector<fit::RatedCurve> ratedCurves(const SessionState& state);

// The settings, the peaks' values as starts and their fixed values as
// --fix gives them.
fit::FitOptions fitOptionsOf(const SessionState& state);

// The unaided fit's knobs (--peaks, --starts, --smooth, --prominence).
fit::UnaidedOptions unaidedOptionsOf(const LabSettings& settings);

// Without peaks, as `fit --peaks N` (or `--peaks auto` with
// automaticPeaks); with peaks, as `fit --start-values` from them. Throws
// std::invalid_argument for what the command refuses (no included curve,
// options fit::validate refuses) and what the fit throws; SilentAbort
// when `interruption` says stop. Tells `progress` the starts done.
LabResult runSessionFit(const SessionState& state, Interruption* interruption = nullptr,
                        fit::FitProgress* progress = nullptr);

// `fit --peaks auto` whatever the peaks: the number of peaks by BIC.
LabResult runPeakCountChoice(const SessionState& state, Interruption* interruption = nullptr,
                             fit::FitProgress* progress = nullptr);

// The starts the unaided fit would take for settings.peaks peaks: analyze's
// peaks, then each missing one at the residual.
std::vector<LabPeak> foundPeaks(const SessionState& state, Interruption* interruption = nullptr);

// Analyze's peaks on the first included curve.
std::vector<analysis::PeakReport> analysisOf(const SessionState& state, Interruption* interruption = nullptr);

// The frame a peak's maximum is read in: the first included curve's rate
// and first temperature, the area.
fit::MaximumFrame maximumFrameOf(const SessionState& state);

// A new peak with its maximum at `temperature` as high as the measured
// curve there, E = 30 k Tm (within the range glow peaks have).
LabPeak peakAt(const SessionState& state, double temperature);

// The same peak with its maximum moved to `temperature`, E and Im kept.
LabPeak peakMovedTo(const SessionState& state, const LabPeak& peak, double temperature);

// The width a peak's spread starts from: its own, or the fit's where it
// has none (0), so that the table shows and a fix holds what the fit uses.
double startWidthOf(const fit::PeakValues& values);

// Where the first-order peak of these values has its maximum; NaN where
// it has none above the first temperature.
fit::PeakMaximum maximumOf(const SessionState& state, const fit::PeakValues& values);

}  // namespace tsc::lab
