#pragma once

#include "checks/common/Inconsistencias.h"
#include "platform/Value.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace Sulvarn {

// A finding is its text split on " # ": the group name, its node key (a family letter, a colon and the
// finding's identity), its node text and its image number; a group's header holds the group name and the
// group name followed by a blank. The list numbers its items with a 64-bit counter that no emptying resets.
using checks::divideItem;
using checks::Inconsistencias;
using checks::ItemInconsistencia;
using checks::Separador;

// The check's one state for the process, shared by every screen, by ConsisteQV and by the rule groups:
// the declaration under check, the values its window hands over, the current database and the findings.
class EstadoConsistencia {
public:
    static EstadoConsistencia& instance();
    // Forgets everything, as when the library is loaded; the item counter starts again at 0.
    static void resetForTests();

    platform::Value Declaracao;
    platform::Value IE;
    platform::Value Deducoes;
    platform::Value CNAE;

    // QV/DB/DbAtual as last read, and the file open under it (nullptr when none is).
    QString caminhoBanco;
    std::shared_ptr<platform::db::Database> banco;

    Inconsistencias itens;

    // Reads QV/DB/DbAtual again and takes its open file; gives it.
    std::shared_ptr<platform::db::Database> leBanco();
    // The declaration number as the queries bind it: Null when it names no number.
    platform::Value numeroDeclaracao() const;

private:
    EstadoConsistencia() = default;
};

inline EstadoConsistencia& estado()
{
    return EstadoConsistencia::instance();
}

// How one rule group reports: its header before its first finding, then each finding.
class GrupoInconsistencias {
public:
    explicit GrupoInconsistencias(QString nome);
    // Adds the whole item text, split on " # ", after the header when it is the group's first.
    void adiciona(const QString& textoItem);
    bool vazio() const { return primeiro_; }

private:
    QString nome_;
    bool primeiro_ = true;
};

} // namespace Sulvarn
