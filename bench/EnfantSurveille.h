// One case of a benchmark run as the window runs it, with no address-space limit: in a
// child process, which the parent watches. The parent reads the child's resident set
// every few milliseconds and ends it (SIGKILL) once it passes a bound, or once it has
// run longer than a delay; the child times its own work and sends, on its end, that
// time, its verdict and its peak resident set (the kernel's high-water mark). Linux.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "MemoireProcessus.h"

namespace bench_enfant {

struct Issue {
    bool termine = false;   // the child ended by itself and reported
    bool arrete = false;    // ended by the parent: past the memory bound or the delay
    bool correct = false;   // the child's verdict
    double ms = 0;          // the child's time of its work (the delay when stopped)
    double picMiB = 0;      // its peak resident set (the largest the parent saw when stopped)
};

namespace detail {

struct Rapport {
    int correct;
    double ms, picMiB;
};

} // namespace detail

// `travail` runs in the child and says whether its result was right.
inline Issue Surveiller(const std::function<bool()>& travail, double borneMiB, double delaiS) {
    Issue issue;
    int tube[2];
    if (pipe(tube) != 0) return issue;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(tube[0]);
        close(tube[1]);
        return issue;
    }
    if (pid == 0) {
        close(tube[0]);
        const auto debut = std::chrono::steady_clock::now();
        const bool correct = travail();
        detail::Rapport r{correct ? 1 : 0,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count(),
                          bench_memoire::PicMiB()};
        const ssize_t ecrits = write(tube[1], &r, sizeof r);
        std::_Exit(ecrits == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(tube[1]);
    const auto debut = std::chrono::steady_clock::now();
    int statut = 0;
    for (;;) {
        if (waitpid(pid, &statut, WNOHANG) == pid) break;
        issue.picMiB = std::max(issue.picMiB, bench_memoire::ResidentMiB(pid));
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        if (issue.picMiB > borneMiB || s > delaiS) {
            kill(pid, SIGKILL);
            waitpid(pid, &statut, 0);
            issue.arrete = true;
            issue.ms = s * 1000.0;
            close(tube[0]);
            return issue;
        }
        usleep(2000);
    }
    detail::Rapport r{};
    if (read(tube[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r) && WIFEXITED(statut) &&
        WEXITSTATUS(statut) == 0) {
        issue.termine = true;
        issue.correct = r.correct != 0;
        issue.ms = r.ms;
        issue.picMiB = std::max(issue.picMiB, r.picMiB);
    }
    close(tube[0]);
    return issue;
}

} // namespace bench_enfant
