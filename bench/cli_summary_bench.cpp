// What --summary adds to a run of tscsim-cli: whole processes of 200,001
// rows with their rows going to /dev/null, without a summary, with one
// written to a file, and with the summary alone on stdout. Each process is
// timed from fork to exit (real time); the machine is shared, so scripts/bench.sh
// interleaves the repetitions and compares medians.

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
    arguments.insert(arguments.begin(), {kCli, "--end", "200200"});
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

void BM_CliRows(benchmark::State& state) { runCli(state, {}); }
void BM_CliRowsAndSummaryFile(benchmark::State& state) { runCli(state, {"--summary", kSummaryFile}); }
void BM_CliSummaryAlone(benchmark::State& state) { runCli(state, {"--summary", "-"}); }

BENCHMARK(BM_CliRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_CliRowsAndSummaryFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_CliSummaryAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);

}  // namespace
