#pragma once

#include "Sweep.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace faults::test {

// The calls of a generation struck with one fault: the sweep's even sample of the whole run (shifted by
// the printed seed), and always its last calls, where the output folder and the marking meet.
inline std::vector<long> generationCalls(long calls, Shim::Fault fault)
{
    constexpr long Sample = 24;
    constexpr long Last = 12;
    std::vector<long> points = sampledCalls(calls, Sample, sweepSeed(), fault);
    for (long call = std::max(1L, calls - Last + 1); call <= calls; ++call) {
        points.push_back(call);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// Runs `generation` in a child of this process that the shim kills at that call, as a program stopped
// midway; true when it was killed there. The child shares this process's open files, as the program would
// have them; what it changed is then found as the next start finds it.
template <typename Generation> bool killedAt(long call, Generation&& generation)
{
    const pid_t child = ::fork();
    if (child == 0) {
        Shim::plan(Shim::Fault::Kill, call);
        generation();
        ::_exit(0);
    }
    // A child forked from a process with threads can stop on a lock another thread held at the fork, on a
    // loaded machine; it is then killed where it stands, which is one more kill point the same checks hold.
    constexpr int Deadline = 120;
    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) {
            break;
        }
        if (waited == Deadline * 10) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        ::usleep(100000);
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The trace of a kill point; a run that makes fewer calls than the first ends before its call.
inline std::string killTrace(const QString& where, long call, long total, bool killed)
{
    return QStringLiteral("%1, morte na chamada %2 de %3%4")
        .arg(where)
        .arg(call)
        .arg(total)
        .arg(killed ? QString() : QStringLiteral(" (chegou ao fim)"))
        .toStdString();
}

inline void announceSeed()
{
    std::cout << "QOR_FAULT_SEED=" << sweepSeed() << std::endl;
    ::testing::Test::RecordProperty("QOR_FAULT_SEED", std::to_string(sweepSeed()));
}

} // namespace faults::test
