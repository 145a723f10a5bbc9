#pragma once

#include <QStringView>
#include <array>

namespace Hulvane {

// One rule group of the consistency check: the tab its items appear under and the procedure that checks
// one declaration. Every group but the first returns at once while the run context's stop flag is up.
struct GrupoRegras {
    QStringView procedimento;
    QStringView aba;
    void (*consiste)();
};

// The eight groups in the order of every run. A group without a procedure (nullptr, as tests may set)
// adds nothing.
const std::array<GrupoRegras, 8>& gruposRegras();

// The rule run that the screen and ConsistirQOR share: empties the item store, runs the groups in their
// order (the export registrations only when the declaration's month is not before the cut-over month) and
// gives the item count. The run is one transaction on the open file: what a group writes is kept only when
// every group completes.
qsizetype executaRegras();
qsizetype executaRegras(const std::array<GrupoRegras, 8>& grupos);

// For tests: the runs of executaRegras() take `grupos` in place of the real ones while the object lives.
class GruposParaTestes {
public:
    explicit GruposParaTestes(const std::array<GrupoRegras, 8>& grupos);
    ~GruposParaTestes();
    GruposParaTestes(const GruposParaTestes&) = delete;
    GruposParaTestes& operator=(const GruposParaTestes&) = delete;
};

} // namespace Hulvane
