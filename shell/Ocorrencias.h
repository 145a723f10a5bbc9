#pragma once

#include <functional>

class QWidget;

namespace QOR {

class FormMORV;

// The assessment tabs open the sub-item occurrences of the loaded declaration, one button per group of the
// side: debits 002 and 003, credits 007 and 008, deductions 014. Each change in the occurrence window marks
// the declaration through the main window.
void hospedaOcorrencias(FormMORV& janela, QWidget* pagina, bool opProprias);

} // namespace QOR
