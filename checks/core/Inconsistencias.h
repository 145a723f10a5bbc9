#pragma once

#include "checks/common/Inconsistencias.h"

#include <QString>

namespace Hulvane {

using checks::divideItem;
using checks::Inconsistencias;
using checks::ItemInconsistencia;
using checks::Separador;

// How one rule group reports what it found in one run: its header item before its first item, then each
// item as tab name, key and text. A group makes one of these at its start.
class GrupoInconsistencias {
public:
    // The header item is the tab name, the separator, the tab name again and a blank, unless `cabecalho`
    // gives another text.
    explicit GrupoInconsistencias(QString aba, QString cabecalho = {});

    // Adds "aba # chave # texto".
    void adiciona(const QString& chave, const QString& texto);
    // Adds a whole item text, split on " # ", after the header when this is the group's first item.
    void adicionaTexto(const QString& textoItem);
    bool vazio() const { return primeiro_; }
    const QString& aba() const { return aba_; }

private:
    QString aba_;
    QString cabecalho_;
    bool primeiro_ = true;
};

} // namespace Hulvane
