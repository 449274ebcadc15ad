#pragma once
#include "model/decimal_separator.h"

namespace tsc::testing {

// Sets the decimal separator for one test and puts "." back afterwards.
class SeparatorGuard {
public:
    explicit SeparatorGuard(char separator) { setDecimalSeparator(separator); }
    ~SeparatorGuard() { setDecimalSeparator('.'); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;
};

}  // namespace tsc::testing
