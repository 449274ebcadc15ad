// SPDX-License-Identifier: MIT
// Whole processes of tscsim-cli with their rows going to /dev/null, each
// timed from fork to exit (real time); the machine is shared, so
// scripts/bench.sh interleaves the repetitions and compares medians.
// - What --summary adds to a run of 200,001 rows: without a summary, with
//   one written to a file, and with the summary alone on stdout.
// - simulate against the window's computation, 500,001 rows each printed.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kCli = TSCSIM_CLI_PATH;
const std::string kSummaryFile = "/tmp/tscsim-summary-bench.tsv";

void runCli(benchmark::State& state, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), kCli);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::execv(kCli, argv.data());
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    ::unlink(kSummaryFile.c_str());
}

void BM_CliRows(benchmark::State& state) { runCli(state, {"--end", "200200"}); }
void BM_CliRowsAndSummaryFile(benchmark::State& state)
{
    runCli(state, {"--end", "200200", "--summary", kSummaryFile});
}
void BM_CliSummaryAlone(benchmark::State& state) { runCli(state, {"--end", "200200", "--summary", "-"}); }
void BM_CliWindowModel500k(benchmark::State& state) { runCli(state, {"--precise", "--end", "500200"}); }
void BM_CliSimulate500k(benchmark::State& state)
{
    runCli(state, {"simulate", "--end", "700", "--step", "0.001", "--trap", "E=0.8,nu=1e8,Nt=1e13"});
}
void BM_CliSimulate500kTenTraps(benchmark::State& state)
{
    std::vector<std::string> arguments = {"simulate", "--end", "700", "--step", "0.001"};
    for (int t = 0; t < 10; ++t)
        arguments.insert(arguments.end(), {"--trap", "E=0." + std::to_string(6 + t) + ",nu=1e8,Nt=1e13"});
    runCli(state, arguments);
}

BENCHMARK(BM_CliRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_CliRowsAndSummaryFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_CliSummaryAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_CliWindowModel500k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_CliSimulate500k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_CliSimulate500kTenTraps)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

}  // namespace
