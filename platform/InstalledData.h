#pragma once

#include <QString>

namespace platform {

// The read-only data installed with the programs, at ../share/qor beside the running program (in a build
// tree as after install), whatever folder the environment or a test points Paths::dataDir() at. Tests and
// fuzz targets read the built tables from here at run time, so that no compile step names a folder of
// one build tree and the compiler cache serves every checkout alike.
QString installedDataDir();

} // namespace platform
