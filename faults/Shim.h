#pragma once

#include <string>

namespace faults {

// The preloaded shim (shim/FaultShim.c), reached through dlsym: without it every call does nothing.
class Shim {
public:
    enum class Fault { Count = 0, NoSpace = 1, Failing = 2, Kill = 3 };

    static bool loaded();
    // Counts (and strikes) only while armed.
    static void arm(bool on);
    static long calls();
    // Whether the planned call was struck.
    static bool hit();
    // The absolute name of the file whose removal was the struck call, empty if none: the program could
    // not remove it, and its own end or the next start does.
    static std::string struckRemoval();
    // Plans the fault of this process: the `call`-th armed call fails (the count starts again).
    static void plan(Fault fault, long call);
};

// Arms the shim for the scope's duration.
class Armed {
public:
    Armed() { Shim::arm(true); }
    ~Armed() { Shim::arm(false); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};

} // namespace faults
