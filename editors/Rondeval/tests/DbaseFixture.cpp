/*
 * Writes small dBASE files through shapelib for the import tests: fields first, then cells row by
 * row, then the deletion marks, and at last a rename to the name wanted. The target folder must
 * exist already.
 */
#include "editors/Rondeval/tests/DbaseFixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <shapefil.h>

namespace Rondeval::test {

QList<Campo> camposQOR40()
{
    return {{"IE", 'N', 14},  {"NMCONTR", 'C', 40}, {"ENDCONTR", 'C', 120},
            {"CGC", 'N', 14}, {"NMMUNIC", 'C', 20}, {"CEP", 'C', 9}};
}

void escreveDbf(const QString& caminho, const QList<Campo>& campos, const QList<QList<QByteArray>>& linhas,
                const QList<int>& apagadas)
{
    // shapelib names what it creates "<name>.dbf": written beside and renamed to the name asked for.
    const QString criado = QFileInfo(caminho).absolutePath() + QStringLiteral("/escrita.dbf");
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(criado).constData(), "LDID/2");
    ASSERT_NE(dbf, nullptr);
    for (const Campo& campo : campos) {
        ASSERT_GE(DBFAddField(dbf, campo.nome, campo.tipo == 'N' ? FTDouble : FTString, campo.largura, 0), 0);
    }
    for (int linha = 0; linha < linhas.size(); ++linha) {
        for (int i = 0; i < campos.size(); ++i) {
            // value() gives an empty cell when a row is shorter than the field list. A row comes
            // into being with its first written cell, so each row needs one that is not empty.
            const QByteArray valor = linhas[linha].value(i);
            if (valor.isEmpty()) {
                continue; // a new row is blank
            }
            if (campos[i].tipo == 'N') {
                // A double holds whole numbers of fourteen digits exactly.
                DBFWriteDoubleAttribute(dbf, linha, i, valor.toDouble());
            } else {
                DBFWriteStringAttribute(dbf, linha, i, valor.constData());
            }
        }
    }
    for (const int linha : apagadas) {
        DBFMarkRecordDeleted(dbf, linha, 1);
    }
    // Closing writes out what is still buffered, so it precedes the rename, which in turn does not
    // overwrite an existing file.
    DBFClose(dbf);
    QFile::remove(caminho);
    ASSERT_TRUE(QFile::rename(criado, caminho));
}

} // namespace Rondeval::test
