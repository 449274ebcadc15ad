// SPDX-License-Identifier: MIT
#pragma once
// The count of one fit's starts that its FitProgress sees, shared by the
// nested calls of one fit (the choice of the number of peaks, the unaided
// fit, the multi-start): the starts done stay below the total until the
// outermost call has ended, so that a full bar means a finished fit.

#include "fit/fit_progress.h"

namespace tsc::fit {

class StartTally {
public:
    // Tells 0 of `total` at once; nothing at all without a `progress`.
    StartTally(FitProgress* progress, int total);

    // `starts` more to fit (one more number of peaks tried).
    void extend(int starts);
    // One start fitted (or passed over): one done, at most total - 1.
    void countStart();
    // The fit has ended: all of them done.
    void finish();

private:
    void tell(int done);

    FitProgress* progress_;
    int counted_ = 0;
    int told_ = -1;
    int total_;
};

}  // namespace tsc::fit
