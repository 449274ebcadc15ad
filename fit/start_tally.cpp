// SPDX-License-Identifier: MIT
#include "fit/start_tally.h"

#include <algorithm>

namespace tsc::fit {

// told_ starts at -1 so that this first 0 counts as news in tell. The total is at least 1.
StartTally::StartTally(FitProgress* progress, int total) : progress_(progress), total_(std::max(total, 1)) { tell(0); }

void StartTally::extend(int starts)
{
    total_ += std::max(starts, 0);
    // Reported directly: tell would drop it, as the number done hasn't changed.
    if (progress_ != nullptr)
        progress_->startsDone(told_, total_);
}

void StartTally::countStart()
{
    ++counted_;
    tell(std::min(counted_, total_ - 1));
}

void StartTally::finish() { tell(total_); }

void StartTally::tell(int done)
{
    if (done <= told_)
        return;
    told_ = done;
    if (progress_ != nullptr)
        progress_->startsDone(done, total_);
}

}  // namespace tsc::fit
