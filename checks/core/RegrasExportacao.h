#pragma once

#include <QString>

namespace Hulvane {

// The export registration rule, under the tab "Regs. Exportação", from the cut-over month on (the
// declaration's own month): a registration whose last ten characters are all zeros gives one item
// "U:Risgistro", however many there are. Sets the export-registration movement flag when the declaration
// has registrations and clears it when it has none. Skips, as every group does, while the stop flag is up
// and without an open file.
void ConsisteRegistrosExportacao();

QString ExplicaRegistrosExportacao();

} // namespace Hulvane
