#pragma once

#include "second/data/objects/Contribuinte.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Interestadual.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/Saida.h"
#include "second/data/objects/TORLU.h"
#include "second/data/objects/declaracao.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Transaction;
} // namespace platform::db

namespace Vorlaine {

// What became of one declaration handed to `ImportarExportar`.
struct Resultado {
    enum class Fim {
        Copiada,  // the destination holds it under `novaDeclaracao`
        Recusada, // the user answered No to the overwrite question: the destination is as it was
        Falhou    // nothing of it was kept: `motivo` says why
    };
    // Where a copy that failed stopped.
    enum class Etapa {
        Nenhuma, // before any step: the arguments or the databases
        Contribuinte,
        Exclusao, // the delete of the destination's declaration it replaces
        Declaracao,
        Referencias,
        Entradas,
        Saidas,
        Interestaduais,
        TORLU,
        Gravacao // the commit
    };

    Fim fim = Fim::Falhou;
    Etapa etapa = Etapa::Nenhuma;
    // Fit to show the user: which declaration, which step and the database's own message.
    QString motivo;
    // The error number behind the failure (the database engine's, or 0 for a refused argument).
    int numero = 0;
    std::int32_t novaDeclaracao = 0;

    bool copiada() const { return fim == Fim::Copiada; }
};

// Copies one QV declaration, with its taxpayer and every row that hangs on it, from one QV database open in
// the workspace (the origin) into another (the destination), writing through the QV row classes. Both are
// named by the paths under which they were opened; the object opens and closes nothing.
//
// The copy of one declaration is one transaction in the destination (a savepoint when it runs within a
// `Lote`): the taxpayer, the delete of the declaration it overwrites and every child row are kept together
// or not at all, so a failure at any step leaves the destination as it was, and the result says so. A
// taxpayer the destination already holds keeps its row as it is, in both modes. One object may serve a whole
// batch; its row objects and `NovaDeclaracao` live as long as it does.
//
// `ImportarExportar` never raises: every failure ends in its result. Its only dialog is the overwrite
// question. Besides the database's own refusals it fails, copying nothing, when a database is not open or
// both names are one file, when the number or the year is not a plain number, when the origin lacks the
// taxpayer (while the destination lacks it too) or the declaration (3021), when the origin's declaration of
// that taxpayer and year has another number than `pDecOrigem`, and when an interstate line of the origin
// names no state of the fixed table (its rows are read joined to their state, so it would be left behind).
class ImportaExporta {
public:
    // `pDecOrigem` selects the child rows in the origin; `pIE` (as stored, "999.999.999.999") and
    // `pExercicio` the declaration row in both databases; they must name one and the same declaration.
    // `ImpOuExp` ("Importar" or "Exportar") and `pIEAnterior` (the registration of the declaration copied
    // just before in the batch) are taken as the callers pass them, but neither changes the taxpayer step:
    // a taxpayer the destination holds is always kept and one it lacks always created, so a declaration
    // whose copy was undone does not leave the next one of the batch without its taxpayer.
    Resultado ImportarExportar(const QString& Origem, const QString& Destino, const QString& pDecOrigem,
                               const QString& pIE, const QString& ImpOuExp, const QString& pExercicio = {},
                               const QString& pIEAnterior = {});

    // The number the last copied declaration received in its destination, as text; empty before the first
    // copy and after one that did not end copied.
    const QString& NovaDeclaracao() const { return NovaDeclaracao_; }

private:
    struct Pedido;

    void CopiaContribuinte(const Pedido& pedido);
    bool CopiaDeclaracao(const Pedido& pedido);
    void CopiaReferencias(const Pedido& pedido);
    void CopiaEntradas(const Pedido& pedido);
    void CopiaSaidas(const Pedido& pedido);
    void CopiaInterestaduais(const Pedido& pedido);
    void CopiaTORLU(const Pedido& pedido);
    bool DeclaracaoNova(const Pedido& pedido);

    Resultado::Etapa etapa_ = Resultado::Etapa::Nenhuma;
    QString NovaDeclaracao_;
    std::int32_t novoNumero_ = 0;
    Marsolt::Contribuinte contribuinte_;
    Marsolt::declaracao declaracao_;
    Marsolt::Referencia referencia_;
    Marsolt::Entrada entrada_;
    Marsolt::Saida saida_;
    Marsolt::Interestadual interestadual_;
    Marsolt::TORLU torlu_;
};

// A batch of copies into one destination: one transaction there, within which each `ImportarExportar` is a
// savepoint. A declaration stays all or nothing (one that fails is undone alone, the batch goes on), while
// the journal is written once for the batch instead of once per declaration. Nothing of the batch is kept
// before `Concluir`; a batch left without it keeps none of its copies.
class Lote {
public:
    // A destination that is not open gives a batch that holds nothing: each copy then fails on its own.
    explicit Lote(const QString& destino);
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    // True once the engine undid the whole transaction by itself (a trigger's rollback, a full disk): the
    // copies made so far are gone, and one made now would be kept outside the batch, so none is to be made.
    bool Desfeito() const;
    // Keeps every copy of the batch that ended copied; raises (keeping none) when the batch was undone or
    // the destination refuses the commit.
    void Concluir();

    // Why a batch that was undone keeps nothing, fit to show the user.
    static QString MotivoDesfeito();

private:
    std::shared_ptr<platform::db::Database> banco_;
    std::unique_ptr<platform::db::Transaction> transacao_;
};

} // namespace Vorlaine
