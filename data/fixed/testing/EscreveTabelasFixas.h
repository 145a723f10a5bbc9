#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace FixedTables::test {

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

} // namespace FixedTables::test
