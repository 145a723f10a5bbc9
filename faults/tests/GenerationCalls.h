#pragma once

#include "Sweep.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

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

inline void announceSeed()
{
    std::cout << "QOR_FAULT_SEED=" << sweepSeed() << std::endl;
    ::testing::Test::RecordProperty("QOR_FAULT_SEED", std::to_string(sweepSeed()));
}

} // namespace faults::test
