#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace editors::apuracao {

// Lists a group's occurrences of the declaration in the sub-item window, modally; every stored change
// marks the declaration. Returns when the window has closed.
void abreSubitem(QWidget* hospede, std::int32_t nroQor, const QString& grupo, bool proprias,
                 const QString& icmsSt, const QString& legenda);

} // namespace editors::apuracao
