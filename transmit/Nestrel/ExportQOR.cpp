/*
 * Copies declarations from one open database to another with statements prepared once per run, and
 * opens the user's current file. ExportaVersao has to come first, since it begins the target's
 * transaction and prepares the statements that ExportaDeclaracao steps through for each number.
 * Conclui then commits. Rows pass from a select to an insert by column position, not by name.
 */
#include "transmit/Nestrel/ExportQOR.h"

#include "data/database/AbreBanco.h"
#include "data/database/CopiaFilhas.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

namespace Nestrel {

namespace {

using platform::db::Recordset;
using platform::db::Statement;

QString fonte()
{
    return QStringLiteral("Nestrel.ExportQOR");
}

// Binds every column of the row `de` stands on, in order, from the first parameter.
void copiaColunas(const Statement& de, Statement& para)
{
    // A statement that has already run takes new values only after a reset.
    para.reset();
    // Columns count from 0 and parameters from 1, so column 0 goes to parameter 1.
    for (int coluna = 0; coluna < de.columnCount(); ++coluna) {
        para.bindColumn(coluna + 1, de, coluna);
    }
}

} // namespace

std::shared_ptr<platform::db::Database> BancoAtual()
{
    std::optional<platform::Error> falha;
    auto banco = Fenlow::AbreBanco(platform::Settings::read(platform::context::DbAtual), falha);
    // The message depends on falha alone: a null result without a reason is returned silently.
    if (falha) {
        platform::msgBox(falha->message(), platform::Buttons::Ok, platform::Icon::Exclamation,
                         QStringLiteral("Atenção!"));
    }
    return banco;
}

ExportQOR::ExportQOR() = default;

// Defined here because the header only declares the types its pointers own. Members go in reverse
// order: the statements, then the transaction, then the databases.
ExportQOR::~ExportQOR() = default;

void ExportQOR::ExportaVersao(std::shared_ptr<platform::db::Database> origem,
                              std::shared_ptr<platform::db::Database> destino)
{
    // Undoes an unfinished earlier run while its target is still held.
    transacao_.reset();
    // Without this, a taxpayer written to the former target would be skipped in the new one.
    IEsGravados.clear();
    BancoOrigem = std::move(origem);
    BancoDestino = std::move(destino);
    // Begun before the version row is touched, so that a failed run undoes that change too.
    transacao_ = std::make_unique<platform::db::Transaction>(*BancoDestino);
    const auto versaoOrigem = Recordset::table(BancoOrigem, QStringLiteral("tblVersão"));
    auto versaoDestino = Recordset::table(BancoDestino, QStringLiteral("tblVersão"));
    versaoDestino.edit();
    for (const QString& coluna : {QStringLiteral("Versão"), QStringLiteral("Observação")}) {
        versaoDestino.setField(coluna, versaoOrigem.field(coluna));
    }
    versaoDestino.update();

    // Each select and its insert are built from the same column list, which is what makes copying
    // by position correct.
    const QStringList& contribuinte = Fenlow::colunasContribuinte();
    const QStringList& qor = Fenlow::colunasDeclaracao();
    declaracao_ = std::make_unique<Statement>(
        *BancoOrigem, Fenlow::selecaoPorChave(QStringLiteral("tblQOR"), qor, QStringLiteral("NroQOR")));
    insereQOR_ = std::make_unique<Statement>(*BancoDestino, Fenlow::insercao(QStringLiteral("tblQOR"), qor));
    contribuinte_ = std::make_unique<Statement>(
        *BancoOrigem,
        Fenlow::selecaoPorChave(QStringLiteral("tblContribuinte"), contribuinte, QStringLiteral("IE")));
    insereContribuinte_ = std::make_unique<Statement>(
        *BancoDestino, Fenlow::insercao(QStringLiteral("tblContribuinte"), contribuinte));
    filhas_ = std::make_unique<Fenlow::CopiaFilhas>(*BancoOrigem, *BancoDestino);
}

std::int32_t ExportQOR::ExportaDeclaracao(std::int32_t nroQOR)
{
    // The source's row stays current for the whole copy: the copy reads its values from it.
    struct Libera {
        Statement& declaracao;
        // Ends the read on every way out, a thrown error included.
        ~Libera() { declaracao.reset(); }
    } libera{*declaracao_};
    declaracao_->reset();
    declaracao_->bindInteger(1, nroQOR);
    if (!declaracao_->step()) {
        throw platform::Error(platform::errc::NoCurrentRecord, fonte(),
                              QStringLiteral("A declaração nº %1 não existe no arquivo.").arg(nroQOR));
    }
    // Written first, so that the declaration never stands in the target without the taxpayer its
    // IE names.
    ExportaContribuinte(declaracao_->value(Fenlow::ColunaIE).textOrEmpty());
    copiaColunas(*declaracao_, *insereQOR_);
    insereQOR_->execute();
    // Has to be read before the child rows are copied, as their inserts would replace it.
    const auto destino = BancoDestino->lastInsertRowId();
    using Fenlow::CopiaFilhas;
    // Only the tables named here are copied; a new child table needs its entry in this list.
    for (const CopiaFilhas::Tabela tabela : {CopiaFilhas::CFOPs, CopiaFilhas::InterUFs, CopiaFilhas::ZFMALC,
                                             CopiaFilhas::Ocorrencias, CopiaFilhas::TORLU, CopiaFilhas::RE}) {
        filhas_->copia(tabela, nroQOR, destino);
    }
    return static_cast<std::int32_t>(destino);
}

void ExportQOR::ExportaContribuinte(const QString& ie)
{
    if (IEsGravados.contains(ie)) {
        return;
    }
    contribuinte_->reset();
    contribuinte_->bind(1, ie);
    if (!contribuinte_->step()) {
        // No guard releases this statement, so it is reset by hand before the throw and again
        // after the copy.
        contribuinte_->reset();
        throw platform::Error(platform::errc::NoCurrentRecord, fonte(),
                              QStringLiteral("O contribuinte %1 não existe no arquivo.").arg(ie));
    }
    copiaColunas(*contribuinte_, *insereContribuinte_);
    insereContribuinte_->execute();
    contribuinte_->reset();
    // Recorded only once the insert has succeeded.
    IEsGravados.insert(ie);
}

void ExportQOR::Conclui()
{
    // Without a run, or when called a second time, there is no transaction and nothing happens.
    if (transacao_) {
        transacao_->commit();
        transacao_.reset();
    }
}

} // namespace Nestrel
