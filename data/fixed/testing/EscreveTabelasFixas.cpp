/*
 * Writes tables given by a test as .tsv sources in a temporary folder, reads them back and hands
 * them to the file writer, so test data passes the same checks as real sources. A refusal is
 * recorded as a test failure instead of reaching the caller as an exception.
 */
#include "data/fixed/testing/EscreveTabelasFixas.h"

#include "data/fixed/FixedTableFile.h"
#include "platform/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FixedTables::test {

void escreveTabelasFixas(const QString& arquivo, const QList<TabelaFixa>& tabelas)
{
    QTemporaryDir fontes;
    QList<TableSource> lidas;
    try {
        for (const TabelaFixa& tabela : tabelas) {
            const QString fonte = fontes.filePath(tabela.nome + QStringLiteral(".tsv"));
            QFile arquivoFonte(fonte);
            if (!arquivoFonte.open(QIODevice::WriteOnly)) {
                ADD_FAILURE() << "the source of " << tabela.nome.toStdString() << " could not be written";
                return;
            }
            // The last newline is added by hand because the reader refuses a file whose last line
            // doesn't end.
            arquivoFonte.write((QStringList{tabela.cabecalho} + tabela.linhas).join(u'\n').toUtf8() + '\n');
            // Closing writes out what is still buffered before the reader opens the same file.
            arquivoFonte.close();
            lidas.append(TableSource::read(fonte));
        }
        FixedTableFile::write(arquivo, lidas);
    } catch (const platform::Error& erro) {
        ADD_FAILURE() << "the fixed-table file could not be written: " << erro.message().toStdString();
    }
}

} // namespace FixedTables::test
