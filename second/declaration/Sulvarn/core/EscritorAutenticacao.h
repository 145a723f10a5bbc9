#pragma once

#include <QString>
#include <cstdint>

namespace Sulvarn {

// Writes declaration `numero` at `caminho` as the declaration file writer does in authentication mode
// (record 01 for one declaration, then its record 55 and everything below it), and closes the file.
void escreveAutenticacao(const QString& caminho, std::int32_t numero);

} // namespace Sulvarn
