// SPDX-License-Identifier: MIT
#pragma once
// What the benchmark programs that measure a whole process share.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include <QString>

#include "app/message_box.h"

namespace tsc::bench {

// A size line of /proc/self/status (VmRSS, VmHWM), in KiB.
inline long statusKib(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// Boxes printed instead of shown: a measurement must not wait for a click.
class PrintedBoxes final : public MessageBox {
public:
    void showError(ErrorBoxKind, const QString& caption, const QString& text) override
    {
        std::printf("box %s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

// Google Benchmark's usual main, after the caller's set-up.
inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tsc::bench
