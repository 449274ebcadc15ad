// SPDX-License-Identifier: MIT
#include "fit/solver_logging.h"

#include <glog/logging.h>

namespace tsc::fit {

void silenceSolverLogging()
{
    // Filtered before anything is written, so not even the logger's "before
    // InitGoogleLogging()" notice appears, and no log files are made.
    FLAGS_minloglevel = google::GLOG_FATAL;
}

}  // namespace tsc::fit
