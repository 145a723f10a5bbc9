/*
 * Forwards each call to a C function looked up by name at run time, so a program without the
 * preloaded shim still links and gets 0, false or an empty string.
 */
#include "faults/Shim.h"

#include <dlfcn.h>

namespace faults {

namespace {

template <typename Function> Function* found(const char* name)
{
    // Nothing checks Function against the C definition; a mismatch compiles and breaks the call.
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

bool Shim::loaded()
{
    return found<void(int)>("qor_fault_arm") != nullptr;
}

void Shim::arm(bool on)
{
    if (auto* function = found<void(int)>("qor_fault_arm")) {
        function(on ? 1 : 0);
    }
}

long Shim::calls()
{
    auto* function = found<long()>("qor_fault_calls");
    return function != nullptr ? function() : 0;
}

bool Shim::hit()
{
    auto* function = found<int()>("qor_fault_hit");
    return function != nullptr && function() != 0;
}

std::string Shim::struckRemoval()
{
    auto* function = found<const char*()>("qor_fault_struck_removal");
    // Copied, because the next plan clears the shim's buffer.
    return function != nullptr ? function() : std::string();
}

void Shim::plan(Fault fault, long call)
{
    if (auto* function = found<void(int, long)>("qor_fault_plan")) {
        // Crosses as a bare number, so Fault must keep the values of the shim's enum: Kill is 3 in
        // both.
        function(static_cast<int>(fault), call);
    }
}

} // namespace faults
