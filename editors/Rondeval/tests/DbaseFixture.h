#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Rondeval::test {

// One field of a dBASE file to write: 'C' text or 'N' number.
struct Campo {
    const char* nome;
    char tipo;
    int largura;
};

// The fields of the old program's taxpayer file.
QList<Campo> camposQOR40();

// Writes a dBASE file at `caminho` with those fields and rows (texts as bytes of code page 850, numbers as
// their digits; an empty cell stays blank), the language-driver mark of code page 850, and the rows of
// `apagadas` (0-based) marked deleted.
void escreveDbf(const QString& caminho, const QList<Campo>& campos, const QList<QList<QByteArray>>& linhas,
                const QList<int>& apagadas = {});

} // namespace Rondeval::test
