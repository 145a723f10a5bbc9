#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::db {
class Database;
}

namespace Fenlow::test {

// A fixed table in the form of its source in the build: the header of column declarations
// ("Código:TEXT(2):KEY\tSigla:TEXT(2)") and its rows, fields separated by tabs.
struct TabelaFixa {
    QString nome;
    QString cabecalho;
    QStringList linhas;
};

// Writes the fixed-table file `arquivo` from those tables the way the build writes the one it ships:
// through the same writer, read-only when done. A table the writer refuses fails the test.
void escreveTabelasFixas(const QString& arquivo, const QList<TabelaFixa>& tabelas);

// Links to `banco`, read-only as the program does, a copy `copia` of the fixed-table file `origem` changed
// by `muda`: the tables as another edition of the tax office's file might hold them. False when the copy
// could not be made.
bool ligaFixasTrocadas(platform::db::Database& banco, const QString& origem, const QString& copia,
                       const std::function<void(platform::db::Database&)>& muda);

} // namespace Fenlow::test
