#pragma once

#include <functional>

#include "app/application.h"

namespace tsc {

// Initialize, create the windows, Run. A failure on the way is shown in one
// box and ends the program; the result is 0 in every case.
int mainRoutine(Application& application, const std::function<void()>& createForms);

}  // namespace tsc
