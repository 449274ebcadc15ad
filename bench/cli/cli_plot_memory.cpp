// SPDX-License-Identifier: MIT
// The peak memory and the time of a long run of tscsim-cli with a plot:
//
//   tscsim_cli_plot_memory TSCSIM-CLI ROWS
//
// runs `TSCSIM-CLI --no-header --plot <scratch>/x.png --end <200+ROWS-1>`
// with its rows going to /dev/null, in a child process, and prints its
// peak resident size (the child's ru_maxrss) and its wall time.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TSCSIM-CLI ROWS\n", argv[0]);
        return 2;
    }
    const long long rows = std::atoll(argv[2]);
    char folder[] = "/tmp/tscsim-plot-memory-XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string plot = std::string(folder) + "/x.png";
    const std::string end = std::to_string(200 + rows - 1);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(argv[1], argv[1], "--no-header", "--plot", plot.c_str(), "--end", end.c_str(),
                static_cast<char*>(nullptr));
        std::perror("exec");
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        std::perror("fork or wait");
        return 1;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    ::unlink(plot.c_str());
    ::rmdir(folder);

    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("rows=%lld status=%d peak_kib=%ld seconds=%.2f\n", rows, exitStatus, usage.ru_maxrss, seconds.count());
    return exitStatus == 0 ? 0 : 1;
}
