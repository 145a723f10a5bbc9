#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace Fenlow::test {

// Copies a new, empty declaration file to `destino`, writable by its owner. The file is built once for the
// test program (building one takes a while) and copied for each test; false when it cannot be.
bool copiaArquivoNovo(const QString& destino);

// A new declaration file at `destino`, open in the shared workspace, named as the current file of the context
// and with the cut-over month "01/2002" there, holding the taxpayer `ie`; nothing (and a test failure) when
// it cannot be built or opened.
std::shared_ptr<platform::db::Database> abreArquivoNovo(const QString& destino, const QString& ie);

} // namespace Fenlow::test
