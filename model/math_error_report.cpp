#include "math_error_report.h"

#include <cstdio>

namespace tsc {
namespace {

void WriteToStandardError(const std::string& text)
{
    std::fflush(stdout);  // keeps the order of rows and reports on a shared terminal
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

MathErrorReporter current_reporter = &WriteToStandardError;

}  // namespace

void ReportMathError(const std::string& text) { current_reporter(text); }

MathErrorReporter SetMathErrorReporter(MathErrorReporter reporter)
{
    const MathErrorReporter previous = current_reporter;
    current_reporter = reporter ? reporter : &WriteToStandardError;
    return previous;
}

}  // namespace tsc
