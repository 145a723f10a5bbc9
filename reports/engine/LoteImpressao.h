#pragma once

#include <QString>
#include <QtGlobal>

namespace Pradlin {

// One command that prints several reports. On the PDF printer it asks once for a folder, and every report
// printed while it lives is written there under its title; on a system printer it asks nothing.
class LoteImpressao {
public:
    explicit LoteImpressao(qsizetype relatorios);
    ~LoteImpressao();
    LoteImpressao(const LoteImpressao&) = delete;
    LoteImpressao& operator=(const LoteImpressao&) = delete;

    // False when the user cancelled the folder: nothing is to be printed.
    bool aceito() const { return aceito_; }
    // The folder of the batch in progress; empty outside one and on a system printer.
    static QString pasta();

private:
    bool aceito_ = true;
};

} // namespace Pradlin
