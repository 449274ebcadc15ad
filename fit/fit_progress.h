// SPDX-License-Identifier: MIT
#pragma once
// How far a fit of several starts is: the starts fitted out of all it will
// fit, told to the caller's FitProgress (a window's progress bar) as they
// end. The caller implements it and passes it down as it passes its
// Interruption; the fit keeps no count of its own beyond the call.

namespace tsc::fit {

class FitProgress {
public:
    // Called on the fit's thread: at its beginning with 0 done, after
    // each start, and once with done == total when the whole fit has
    // ended. `done` never falls; `total` grows only where the choice of
    // the number of peaks tries one more number.
    virtual void startsDone(int done, int total) = 0;

protected:
    ~FitProgress() = default;
};

}  // namespace tsc::fit
