/*
 * Copies declarations one at a time from the file read into the current file, through statements
 * the constructor prepares once and every copy uses again. One transaction spans the whole import,
 * and each call of Copia opens another within it, so a declaration can fail alone while the
 * earlier ones stay. Copia leaves the declaration's row current in declaracao_, where the taxpayer
 * step, the declaration step and the messages read it; the child steps need only the old number
 * and the new one, which GravaQOR sets. Conclui ends the import; without it the destructor gives
 * the caller its old taxpayer marker back.
 */
#include "prefile/import/CopiaDeclaracoes.h"

#include "data/database/CopiaFilhas.h"
#include "data/database/DeclarationSchema.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Titulos.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace Corvilt {

namespace {

using platform::db::Statement;

using platform::atencao;

// After the copied columns, the declaration's key among the existing ones.
const int ColunaChave = static_cast<int>(Fenlow::colunasDeclaracao().size());

// A declaration's taxpayer and month as stored, in one text, as the lookup of an existing declaration
// compares them; null for a declaration without a month, which no other matches.
const QString ChaveSql = QStringLiteral(R"("IE" || '|' || "Ref1")");

// Turns a caught exception into the text the messages show. A platform error gives its number and
// message, such as "Erro nº 12 - texto"; any other gives its what() read as UTF-8. The number is
// filled in first and the message last, so a percent mark inside the message is not taken for a
// placeholder.
QString textoDoErro(const std::exception& falha)
{
    if (const auto* erro = dynamic_cast<const platform::Error*>(&falha)) {
        return QStringLiteral("Erro nº %1 - %2").arg(erro->number()).arg(erro->message());
    }
    return QString::fromUtf8(falha.what());
}

} // namespace

// Keeps a reference to the caller's marker, so that string must outlive the instance, and a copy
// of its first value to go back to. The members are destroyed in the reverse of their declaration:
// the statements go first, then the two transactions, and the databases last.
CopiaDeclaracoes::CopiaDeclaracoes(std::shared_ptr<platform::db::Database> temporario,
                                   std::shared_ptr<platform::db::Database> corrente, QString& ultimoIE,
                                   Origem origem)
    : temporario_(std::move(temporario))
    , corrente_(std::move(corrente))
    , ultimoIE_(ultimoIE)
    , origem_(origem)
    , ultimoIEInicial_(ultimoIE)
{
    const QStringList& qor = Fenlow::colunasDeclaracao();
    // The key is appended to a copy of the column list, so the shared list keeps its length and
    // the key lands at index ColunaChave, just past the last copied column.
    declaracao_ = std::make_unique<Statement>(
        *temporario_, Fenlow::selecaoPorChave(QStringLiteral("tblQOR"), QStringList(qor) << ChaveSql,
                                              QStringLiteral("NroQOR")));
    insereQOR_ = std::make_unique<Statement>(*corrente_, Fenlow::insercao(QStringLiteral("tblQOR"), qor));
    removeRecibos_ = std::make_unique<Statement>(
        *corrente_, QStringLiteral(R"(DELETE FROM "tblRecibosCredito" WHERE "Código" IN )"
                                   R"((SELECT "Código" FROM "tblOcorrências" WHERE "NroQOR" = ?))"));
    removeQOR_ =
        std::make_unique<Statement>(*corrente_, QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = ?)"));

    const QStringList& contribuinte = Fenlow::colunasContribuinte();
    contribuinte_ = std::make_unique<Statement>(
        *temporario_,
        Fenlow::selecaoPorChave(QStringLiteral("tblContribuinte"), contribuinte, QStringLiteral("IE")));
    insereContribuinte_ = std::make_unique<Statement>(
        *corrente_, Fenlow::insercao(QStringLiteral("tblContribuinte"), contribuinte));
    QStringList sobrepostas;
    // IE is left out of the SET list because it is what finds the row. With five columns and IE
    // the first, the text gets four assignments and then the WHERE: parameters 1 to 4 are values
    // and 5 is the IE, the numbering sobrepoeContribuinte binds by.
    for (const QString& coluna : contribuinte.mid(Fenlow::ColunaIE + 1)) {
        // What the file leaves empty is left empty here too.
        sobrepostas.append(coluna + QStringLiteral(" = NULLIF(?, '')"));
    }
    sobrepoeContribuinte_ = std::make_unique<Statement>(
        *corrente_, QStringLiteral(R"(UPDATE "tblContribuinte" SET %1 WHERE "IE" = ?)")
                        .arg(sobrepostas.join(QStringLiteral(", "))));

    filhas_ = std::make_unique<Fenlow::CopiaFilhas>(*temporario_, *corrente_);
    // Begun deferred: nothing is locked before the first row is written.
    importacao_ = std::make_unique<platform::db::Transaction>(*corrente_);
    leitura_ = std::make_unique<platform::db::Transaction>(*temporario_);
    // Joining with a null gives null in SQL, so the WHERE drops the declarations that have no
    // month. Several declarations may share a key: numbers 7 and 12 of one taxpayer and month
    // become one entry holding {7, 12}.
    Statement existentes(
        *corrente_,
        QStringLiteral(R"(SELECT %1, "NroQOR" FROM "tblQOR" WHERE %1 IS NOT NULL)").arg(ChaveSql));
    while (existentes.step()) {
        existentes_[existentes.value(0).toText()].insert(existentes.value(1).toLong());
    }
}

// An import still active here was not concluded, and its taxpayer rows go back with it. The marker
// must go back too, or the next import would skip a taxpayer whose row never reached the file.
CopiaDeclaracoes::~CopiaDeclaracoes()
{
    if (importacao_ && importacao_->isActive()) {
        ultimoIE_ = ultimoIEInicial_;
    }
}

void CopiaDeclaracoes::Conclui()
{
    try {
        // The reading ends first: if that raises, the current file has not been committed yet and
        // the import can still be undone whole.
        leitura_->commit();
        importacao_->commit();
    } catch (...) {
        ultimoIE_ = ultimoIEInicial_;
        throw;
    }
}

bool CopiaDeclaracoes::ConcluiAvisando()
{
    try {
        Conclui();
        return true;
    } catch (const std::exception& falha) {
        platform::msgBox(
            QStringLiteral("As declarações não foram importadas; o banco de dados atual ficou como "
                           "estava.\r\n\r\n") +
                textoDoErro(falha),
            platform::Buttons::Ok, platform::Icon::Critical, atencao());
        return false;
    }
}

// Finds the declaration, then runs the taxpayer, declaration and child steps inside one
// transaction. What the instance and the caller remember, the marker and the index of existing
// declarations, changes only after that transaction is committed, so a failure at any step leaves
// both as they were.
Resultado CopiaDeclaracoes::Copia(std::int32_t nroQorAntigo, const std::function<void()>& passo)
{
    nroQorAntigo_ = nroQorAntigo;
    novoNroQOR_ = 0;
    // An empty ie_ tells avisaFalha that no row has been read yet, so it must be cleared before
    // the lookup; a value left from the previous declaration would name the wrong one.
    ie_.clear();

    // The scratch row stays current for the whole copy: the steps read its values from it.
    struct Libera {
        // Declared ahead of the try blocks, so the row is released on every way out, and only
        // after avisaFalha has read the month from it.
        Statement& declaracao;
        ~Libera() { declaracao.reset(); }
    } libera{*declaracao_};
    try {
        declaracao_->reset();
        declaracao_->bindInteger(1, nroQorAntigo_);
        // No row means the number is not in the file read. The exception is caught just below, so
        // this case reaches the user by the same message as a failed read.
        if (!declaracao_->step()) {
            throw platform::db::DatabaseError(
                platform::db::errc::NoCurrentRecord,
                QStringLiteral("A declaração nº %1 não está no arquivo lido.").arg(nroQorAntigo_));
        }
        ie_ = declaracao_->value(Fenlow::ColunaIE).textOrEmpty();
    } catch (const std::exception& falha) {
        avisaFalha(textoDoErro(falha));
        return Resultado::Cancelar;
    }

    passo();
    std::optional<platform::db::Transaction> transacao;
    std::optional<QString> falhou;
    Resultado resultado = Resultado::Sim;
    const bool tentaContribuinte = ie_ != ultimoIE_;
    try {
        transacao.emplace(*corrente_);
        resultado = GravaContribuinte();
        // The user has either chosen to cancel or already seen the message of GravaContribuinte,
        // so no second one is shown. Leaving without a commit drops the taxpayer's row.
        if (resultado == Resultado::Cancelar) {
            return resultado;
        }
        passo();
        // This replaces the taxpayer's answer on purpose: a Nao there means only that the existing
        // taxpayer row was kept, and the declaration is still copied. Only Cancelar stops before
        // this point.
        resultado = GravaQOR();
        if (resultado == Resultado::Sim) {
            using Passo = void (CopiaDeclaracoes::*)();
            // The child steps run after GravaQOR because each files its rows under novoNroQOR_. A
            // new child table needs its step in this list, or its rows stay behind.
            for (const Passo grava :
                 {&CopiaDeclaracoes::GravaPagamentos, &CopiaDeclaracoes::GravaDetalhesCFOPs,
                  &CopiaDeclaracoes::GravaDetalhesInterUFs, &CopiaDeclaracoes::GravaZFMALC,
                  &CopiaDeclaracoes::GravaOcorrencias, &CopiaDeclaracoes::GravaTORLU,
                  &CopiaDeclaracoes::GravaRegistroExportacao}) {
                // An exchange file carries no payments.
                if (grava == &CopiaDeclaracoes::GravaPagamentos && origem_ == Origem::Troca) {
                    // Skipped before passo() is called, so the progress does not count a step that
                    // does no work.
                    continue;
                }
                passo();
                (this->*grava)();
            }
        }
        // After No, and after Cancel at the declaration's question (which comes before any row of the
        // declaration is written), the taxpayer's row stays as the user answered for it.
        transacao->commit();
        // Moved only after the commit, for a commit that raises must leave the marker alone. For
        // declarations of taxpayers A, A and B, the taxpayer step does its work for the first and
        // the third, and the second passes straight through.
        if (tentaContribuinte) {
            ultimoIE_ = ie_;
        }
        if (resultado == Resultado::Sim) {
            registraCopia();
        }
    } catch (const std::exception& falha) {
        falhou = textoDoErro(falha);
    }
    if (falhou) {
        // Undone before the user reads why.
        transacao.reset();
        avisaFalha(*falhou);
        return Resultado::Cancelar;
    }
    return resultado;
}

// Inserts the taxpayer without looking first and takes a duplicate key as the sign that the row
// exists. Sim means inserted, overwritten or already handled, Nao that the existing row was kept,
// Cancelar that the user stopped or the step failed. Failures are told here and do not reach Copia
// as exceptions.
Resultado CopiaDeclaracoes::GravaContribuinte()
{
    if (ie_ == ultimoIE_) {
        return Resultado::Sim;
    }
    try {
        contribuinte_->reset();
        contribuinte_->bindColumn(1, *declaracao_, Fenlow::ColunaIE);
        if (!contribuinte_->step()) {
            throw platform::db::DatabaseError(platform::db::errc::NoCurrentRecord,
                                              QStringLiteral("O contribuinte não está no arquivo lido."));
        }
        // SQLite refuses new values on a statement that has run and was not reset, so each
        // statement used again is reset before it is bound, also after an insert that failed.
        insereContribuinte_->reset();
        for (int coluna = 0; coluna < contribuinte_->columnCount(); ++coluna) {
            if (coluna == Fenlow::ColunaDataCadastro && origem_ == Origem::PreFormatado) {
                // The one value that is not carried over from the file read, so it is bound with
                // the schema's definition of its field instead of being taken from a column.
                insereContribuinte_->bind(
                    coluna + 1, platform::Value(QDate::currentDate()),
                    Fenlow::DeclarationSchema::field(u"tblContribuinte", u"DataCadastro"));
            } else {
                insereContribuinte_->bindColumn(coluna + 1, *contribuinte_, coluna);
            }
        }
        try {
            insereContribuinte_->execute();
        } catch (const platform::Error& erro) {
            if (erro.number() != platform::db::errc::DuplicateKey) {
                throw;
            }
            // A taxpayer the current file holds already keeps its row as it is, unless the user has an
            // exchange file's overwrite it.
            const Resultado resultado = origem_ == Origem::Troca ? sobrepoeContribuinte() : Resultado::Nao;
            // Released only now, because the overwrite reads its values from this row.
            contribuinte_->reset();
            return resultado;
        }
        contribuinte_->reset();
        return Resultado::Sim;
    } catch (const std::exception&) {
        contribuinte_->reset();
        platform::msgBox(QStringLiteral("Erro na atualização do Cadastro (Arquivo Corrompido)!"),
                         platform::Buttons::Ok, platform::Icon::Critical, atencao());
        return Resultado::Cancelar;
    }
}

// Needs contribuinte_ on the taxpayer's row, since the new values are taken from it. Any answer
// other than Yes or No, such as a closed box, counts as Cancel.
Resultado CopiaDeclaracoes::sobrepoeContribuinte()
{
    const platform::Answer resposta = platform::msgBox(
        QStringLiteral("Informações no cadastro do contribuinte IE: ") + ie_ +
            QStringLiteral(" já existem!\r\n\r\nDeseja sobrepor as informações existentes no cadastro?"),
        platform::Buttons::YesNoCancel, platform::Icon::Critical, atencao(), 2);
    if (resposta == platform::Answer::No) {
        return Resultado::Nao;
    }
    if (resposta != platform::Answer::Yes) {
        return Resultado::Cancelar;
    }
    sobrepoeContribuinte_->reset();
    const int colunas = contribuinte_->columnCount();
    for (int coluna = Fenlow::ColunaIE + 1; coluna < colunas; ++coluna) {
        // Parameter n takes column n, which fits the SET list only while IE is the first column,
        // index 0. The IE itself then goes to the last parameter, whose number equals the column
        // count.
        sobrepoeContribuinte_->bindColumn(coluna, *contribuinte_, coluna);
    }
    sobrepoeContribuinte_->bindColumn(colunas, *contribuinte_, Fenlow::ColunaIE);
    sobrepoeContribuinte_->execute();
    return Resultado::Sim;
}

// Asks before replacing a declaration of the same taxpayer and month, removes the old one on Yes,
// and inserts the new row. Both No and Cancel return before anything of the declaration is
// written, which is what lets Copia commit the taxpayer's row after them.
Resultado CopiaDeclaracoes::GravaQOR()
{
    const platform::Value chave = declaracao_->value(ColunaChave);
    // A declaration without a month has a null key: it matches nothing, raises no question and is
    // not noted afterwards.
    chave_ = chave.isNull() ? std::nullopt : std::optional<QString>(chave.toText());
    substituida_.reset();
    const auto existente = chave_ ? existentes_.find(*chave_) : existentes_.end();
    if (existente != existentes_.end() && !existente->second.empty()) {
        // The set is ordered, so this is the lowest number. With {7, 12} the question is asked
        // once and 7 is replaced, while 12 stays in the file.
        const std::int32_t antiga = *existente->second.begin();
        const platform::Answer resposta = platform::msgBox(
            QStringLiteral("A Referência: ") + mesAno() + QStringLiteral(" do Contribuinte com IE: ") + ie_ +
                QStringLiteral(" já existe!\r\n\r\nDeseja sobrepor todas as informações associadas a esta "
                               "referência?"),
            platform::Buttons::YesNoCancel, platform::Icon::Critical, atencao(), 1);
        if (resposta == platform::Answer::No) {
            return Resultado::Nao;
        }
        if (resposta != platform::Answer::Yes) {
            return Resultado::Cancelar;
        }
        removeDeclaracao(antiga);
        substituida_ = antiga;
    }
    insereQOR_->reset();
    // Stops before ColunaChave, because the key exists only in the SELECT and has no column to go
    // into.
    for (int coluna = 0; coluna < ColunaChave; ++coluna) {
        if (coluna == Fenlow::ColunaConsistente && origem_ == Origem::Troca) {
            // Whatever the other file found, this file's own check has not seen it yet.
            insereQOR_->bind(coluna + 1, platform::Value(false));
        } else {
            insereQOR_->bindColumn(coluna + 1, *declaracao_, coluna);
        }
    }
    insereQOR_->execute();
    // Read right after the insert: the child rows that follow get row ids of their own, and the
    // last of those would be returned instead.
    novoNroQOR_ = static_cast<std::int32_t>(corrente_->lastInsertRowId());
    return Resultado::Sim;
}

// Called after the commit, so the index never lists a declaration that was undone. When 7 of {7,
// 12} was replaced and the new number is 15, the entry becomes {12, 15}.
void CopiaDeclaracoes::registraCopia()
{
    if (chave_) {
        std::set<std::int32_t>& numeros = existentes_[*chave_];
        if (substituida_) {
            numeros.erase(*substituida_);
        }
        numeros.insert(novoNroQOR_);
    }
}

void CopiaDeclaracoes::removeDeclaracao(std::int64_t nroQor)
{
    // The credit receipts hang on the occurrences by their code alone: they go first, while the codes are
    // still there to find them. Everything else goes with the declaration's row.
    removeRecibos_->reset();
    removeRecibos_->bindInteger(1, nroQor).execute();
    removeQOR_->reset();
    removeQOR_->bindInteger(1, nroQor).execute();
}

// Like the other child steps, takes the rows under the old number in the file read and files them
// under the new one, so it is valid only after GravaQOR has set novoNroQOR_.
void CopiaDeclaracoes::GravaPagamentos()
{
    filhas_->copia(Fenlow::CopiaFilhas::Pagamentos, nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaDetalhesCFOPs()
{
    filhas_->copia(Fenlow::CopiaFilhas::CFOPs, nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaDetalhesInterUFs()
{
    filhas_->copia(Fenlow::CopiaFilhas::InterUFs, nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaZFMALC()
{
    filhas_->copia(Fenlow::CopiaFilhas::ZFMALC, nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaOcorrencias()
{
    // Each occurrence with its sender, substituted and substitute registrations and credit receipts.
    filhas_->copia(Fenlow::CopiaFilhas::Ocorrencias, nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaTORLU()
{
    filhas_->copia(Fenlow::CopiaFilhas::TORLU, nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaRegistroExportacao()
{
    filhas_->copia(Fenlow::CopiaFilhas::RE, nroQorAntigo_, novoNroQOR_);
}

// Valid only while declaracao_ stands on a row; a declaration without a month gives an empty text.
QString CopiaDeclaracoes::mesAno() const
{
    // Read only when a message needs it: a date is dear to read, and most copies show none.
    const platform::Value ref1 = declaracao_->value(Fenlow::ColunaRef1);
    return ref1.isNull() ? QString() : platform::formatMonthYear(ref1.toDate());
}

// Names the declaration by month and IE when its row was read, and in general words when it was
// not; with ie_ empty it must not call mesAno(), which would look for a row that may not be there.
void CopiaDeclaracoes::avisaFalha(const QString& motivo) const
{
    const QString declaracao = ie_.isEmpty() ? QStringLiteral("A declaração")
                                             : QStringLiteral("A Referência: ") + mesAno() +
                                                   QStringLiteral(" do Contribuinte com IE: ") + ie_;
    platform::msgBox(declaracao +
                         QStringLiteral(" não foi importada; o banco de dados atual ficou como "
                                        "estava.\r\n\r\n") +
                         motivo,
                     platform::Buttons::Ok, platform::Icon::Critical, atencao());
}

} // namespace Corvilt
