#include "model/math_error_report.h"

#include <cstdio>

namespace tsc {
namespace {

void writeToStandardError(const std::string& text)
{
    std::fflush(stdout);  // keeps the order of rows and reports on a shared terminal
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

MathErrorReporter currentReporter = &writeToStandardError;

}  // namespace

void reportMathError(const std::string& text) { currentReporter(text); }

MathErrorReporter setMathErrorReporter(MathErrorReporter reporter)
{
    const MathErrorReporter previous = currentReporter;
    currentReporter = reporter ? reporter : &writeToStandardError;
    return previous;
}

}  // namespace tsc
