/*
 * Copies one declaration, with its taxpayer and its dependent rows, from one open database to
 * another, where it gets a new number. ImportarExportar checks the arguments, opens a transaction
 * on the destination and runs the copy steps in order, noting the current stage in etapa_ so that
 * a failure can name it. The taxpayer and declaration steps come first, because CopiaDeclaracao
 * sets novoNumero_, under which the later steps write their rows. Errors inside the copy are
 * thrown and turned into a Resultado at the top. Lote holds a transaction on the destination
 * around a whole batch.
 */
#include "second/declaration/Vorlaine/ImportaExporta.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/FieldSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "second/data/database/MantemDB.h"
#include "second/data/objects/Contribuintes.h"
#include "second/data/objects/declaracoes.h"

#include <QDir>
#include <algorithm>
#include <exception>
#include <initializer_list>

namespace Vorlaine {

using Etapa = Resultado::Etapa;

// What the steps need from the call, filled while the arguments are checked. exercicio is the
// parsed year used in lookups, while exercicioTexto keeps the caller's spelling for messages;
// decOrigem picks the dependent rows in the origin.
struct ImportaExporta::Pedido {
    QString origem;
    QString destino;
    std::int32_t decOrigem = 0;
    QString ie;
    QString exercicioTexto;
    std::int16_t exercicio = 0;
};

namespace {

const QString Source = QStringLiteral("Vorlaine.ImportaExporta");

// A refusal of this class: a missing row, an argument that names nothing.
[[noreturn]] void recusa(int numero, const QString& mensagem)
{
    throw platform::Error(numero, Source, mensagem);
}

// The rows of one table that hang on the origin's declaration `decOrigem`, selected as the row class selects
// them but by equality on the number (so that the table's key finds them, where the collections match a
// pattern over every row) and in the order `ordem`: each becomes a row of `destino` under the new number,
// with the listed columns as the origin holds them.
template <typename Linha, typename Campo>
std::int32_t copiaLinhas(platform::db::Database& bancoOrigem, std::int32_t decOrigem,
                         const QString& bancoDestino, Linha& destino, std::int32_t novoNumero,
                         std::initializer_list<Campo> campos, const QString& ordem)
{
    // The layout is indexed by the value of Campo, so the properties must stand in the same order
    // as the enumeration.
    const Fenlow::EntityLayout& layout = Linha::layout();
    // The WHERE is appended to the class's selection, which therefore must not bring one of its
    // own. The column carries its table's name because a selection may join a second table.
    platform::db::Statement origem(bancoOrigem, layout.selection + QStringLiteral(" WHERE ") +
                                                    platform::db::quoted(layout.table) +
                                                    QStringLiteral(".\"Declaração\" = ? ORDER BY ") + ordem);
    origem.bind(1, decOrigem);
    const auto nomes = origem.fieldSet();
    // Column positions are looked up once, before the loop, so a missing column is refused before
    // a row of this table is written.
    std::vector<int> colunas;
    int dica = 0;
    for (const Campo campo : campos) {
        colunas.push_back(nomes->indexOf(layout.properties[static_cast<std::size_t>(campo)].column, dica));
        if (colunas.back() < 0) {
            recusa(0, QStringLiteral("A tabela %1 da origem não tem a coluna %2.")
                          .arg(layout.table, layout.properties[static_cast<std::size_t>(campo)].column));
        }
    }
    destino.DBIndex(bancoDestino);
    std::int32_t n = 0;
    // With no rows in the origin the loop does not run and the result is 0, which is not an error
    // here.
    while (origem.step()) {
        // The same object serves all the rows: without the Clear, values of the previous row could
        // remain in fields that are not listed. The new number has to be set after it.
        destino.Clear();
        destino.set(Campo::Declaração, novoNumero);
        // colunas was filled in the order of campos, so the iterator moves one step per field and
        // the two stay paired.
        auto coluna = colunas.begin();
        for (const Campo campo : campos) {
            destino.set(campo, origem.value(*coluna++));
        }
        // A copy reads none of its rows back.
        if constexpr (requires { destino.Store(); }) {
            destino.Store();
        } else {
            // Chosen at compile time for row classes that have no Store().
            destino.Create();
        }
        ++n;
    }
    return n;
}

// The month rows in the order of their collections.
const QString PorMes = QStringLiteral("\"Ref\"");

// Gives the sentence for the stage that was running when the copy failed. Nenhuma, meaning the
// arguments were still being checked, gives an empty text that the caller leaves out.
QString etapaFalhou(Etapa etapa)
{
    switch (etapa) {
    case Etapa::Nenhuma:
        return {};
    case Etapa::Contribuinte:
        return QStringLiteral("Falha ao copiar o contribuinte.");
    case Etapa::Exclusao:
        return QStringLiteral("Falha ao excluir a declaração existente no destino.");
    case Etapa::Declaracao:
        return QStringLiteral("Falha ao copiar a declaração.");
    case Etapa::Referencias:
        return QStringLiteral("Falha ao copiar os meses de referência.");
    case Etapa::Entradas:
        return QStringLiteral("Falha ao copiar as entradas mensais.");
    case Etapa::Saidas:
        return QStringLiteral("Falha ao copiar as saídas mensais.");
    case Etapa::Interestaduais:
        return QStringLiteral("Falha ao copiar o detalhamento interestadual.");
    case Etapa::TORLU:
        return QStringLiteral("Falha ao copiar os valores do TORLU.");
    case Etapa::Gravacao:
        return QStringLiteral("Falha ao gravar a cópia no banco de dados de destino.");
    }
    return {};
}

// Takes ASCII digits alone. It backs up toInt and toShort, which would also accept "+12" or " 12".
bool soDigitos(const QString& texto)
{
    return !texto.isEmpty() &&
           std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Opens nothing: it finds a database that is already open under that name, and refuses when there
// is none, so callers need not test for null.
std::shared_ptr<platform::db::Database> aberto(const QString& nome)
{
    auto banco = Marsolt::ObtemBancoAberto(nome);
    if (!banco) {
        recusa(0,
               QStringLiteral("O banco de dados '%1' não está aberto.").arg(QDir::toNativeSeparators(nome)));
    }
    return banco;
}

} // namespace

// Ends in one of three ways: Copiada with the new number, Recusada when the user declines the
// overwrite, or Falhou with the stage and a message. Exceptions thrown by the checks or the steps
// are caught here and do not reach the caller.
Resultado ImportaExporta::ImportarExportar(const QString& Origem, const QString& Destino,
                                           const QString& pDecOrigem, const QString& pIE,
                                           const QString& ImpOuExp, const QString& pExercicio,
                                           const QString& pIEAnterior)
{
    // Neither the mode nor the previous registration changes the taxpayer step: the destination is always
    // looked at first.
    (void)ImpOuExp;
    (void)pIEAnterior;
    // Both results are cleared first, so that a call that fails or is declined does not leave the
    // number of an earlier copy behind.
    NovaDeclaracao_.clear();
    novoNumero_ = 0;
    Resultado resultado;
    etapa_ = Etapa::Nenhuma;
    // Starts as true and is cleared only after the commit, so whichever catch is taken leads to
    // the failure message.
    bool falhou = true;
    try {
        Pedido pedido{Origem, Destino, 0, pIE, pExercicio, 0};
        bool certo = false;
        pedido.decOrigem = pDecOrigem.toInt(&certo);
        if (!certo || pedido.decOrigem <= 0 || !soDigitos(pDecOrigem)) {
            recusa(0, QStringLiteral("O número da declaração de origem '%1' não é válido.").arg(pDecOrigem));
        }
        // The year is matched as a number: a text that is no year would select nothing, or with the old
        // engine's wildcards more than one declaration.
        pedido.exercicio = pExercicio.toShort(&certo);
        // toShort also refuses what does not fit in 16 bits: "2001" passes, "40000" does not.
        if (!certo || pedido.exercicio <= 0 || !soDigitos(pExercicio)) {
            recusa(0, QStringLiteral("O Exercício '%1' não é válido.").arg(pExercicio));
        }
        if (pIE.isEmpty()) {
            recusa(0, QStringLiteral("A inscrição estadual do contribuinte não foi informada."));
        }
        const auto origem = aberto(Origem);
        const auto destino = aberto(Destino);
        // Compares the database objects, not the names, so two spellings that lead to the same
        // open database are caught as well.
        if (origem == destino) {
            // Overwriting would delete the very rows it is about to copy.
            recusa(0, QStringLiteral("A origem e o destino da cópia são o mesmo banco de dados."));
        }

        // Covers the destination alone, as the origin is just read. It lives inside the try block,
        // so an exception destroys it, and undoes the copy, before the handlers run.
        platform::db::Transaction transacao(*destino);
        etapa_ = Etapa::Contribuinte;
        CopiaContribuinte(pedido);
        etapa_ = Etapa::Declaracao;
        // False means just that the user declined to overwrite; anything that goes wrong in the
        // step is thrown.
        if (!CopiaDeclaracao(pedido)) {
            resultado.fim = Resultado::Fim::Recusada;
            return resultado; // the transaction rolls back whatever the taxpayer step did
        }
        etapa_ = Etapa::Referencias;
        CopiaReferencias(pedido);
        etapa_ = Etapa::Entradas;
        CopiaEntradas(pedido);
        etapa_ = Etapa::Saidas;
        CopiaSaidas(pedido);
        etapa_ = Etapa::Interestaduais;
        CopiaInterestaduais(pedido);
        etapa_ = Etapa::TORLU;
        CopiaTORLU(pedido);
        // The commit has a stage of its own, so a failure to write is not blamed on the TORLU
        // rows.
        etapa_ = Etapa::Gravacao;
        transacao.commit();
        falhou = false;
    } catch (const platform::Error& erro) {
        // Only this handler has a number to pass on; the other two leave numero as it was.
        resultado.numero = erro.number();
        resultado.motivo = erro.message();
    } catch (const std::exception& erro) {
        resultado.motivo = QString::fromLocal8Bit(erro.what());
    } catch (...) {
        resultado.motivo = QStringLiteral("Erro inesperado.");
    }
    if (falhou) {
        // Up to three lines: the declaration concerned, the stage and the reason, leaving out
        // empty ones. An empty pIE, for example, fails before the first stage and gives two lines.
        QStringList linhas{
            QStringLiteral("A declaração do Exercício: %1 do Contribuinte com IE: %2 não foi copiada.")
                .arg(pExercicio, pIE)};
        for (const QString& linha : {etapaFalhou(etapa_), resultado.motivo}) {
            if (!linha.isEmpty()) {
                linhas.append(linha);
            }
        }
        resultado.fim = Resultado::Fim::Falhou;
        resultado.etapa = etapa_;
        // Replaces the bare reason with the full text, so it has to come after the loop that reads
        // motivo.
        resultado.motivo = linhas.join(QStringLiteral("\r\n"));
        return resultado;
    }
    resultado.fim = Resultado::Fim::Copiada;
    resultado.novaDeclaracao = novoNumero_;
    NovaDeclaracao_ = QString::number(novoNumero_);
    return resultado;
}

// Makes sure the destination has the taxpayer before the declaration is created. A row already
// there is not updated, even if the origin holds different data.
void ImportaExporta::CopiaContribuinte(const Pedido& pedido)
{
    using F = Marsolt::Contribuinte::Field;
    contribuinte_.DBIndex(pedido.destino);
    contribuinte_.Fetch(pedido.ie);
    // Presence is judged by comparing the registration held after the fetch with the one asked
    // for.
    const bool noDestino = contribuinte_.get(F::IE) == platform::Value(pedido.ie);
    if (noDestino) {
        // Copied with an earlier declaration of the batch, or held before: either way its row stays.
        return;
    }
    Marsolt::Contribuintes origem;
    origem.DBIndex(pedido.origem);
    origem.Fetch(platform::Value(pedido.ie));
    const auto linha = origem.Count() > 0 ? origem.Item() : std::nullopt;
    if (!linha) {
        recusa(platform::errc::NoCurrentRecord,
               QStringLiteral("O Contribuinte com IE: %1 não existe na origem.").arg(pedido.ie));
    }
    contribuinte_.Clear();
    // Copies the fields by value from 0 up to and including Email. A field added to the
    // enumeration after Email would not be copied unless this bound is moved.
    for (int campo = 0; campo <= static_cast<int>(F::Email); ++campo) {
        contribuinte_.set(static_cast<F>(campo), linha->get(static_cast<F>(campo)));
    }
    contribuinte_.Create();
}

// True when the destination has no declaration for this registration and year. It also leaves the
// row it found loaded in declaracao_, and that is the row CopiaDeclaracao then deletes.
bool ImportaExporta::DeclaracaoNova(const Pedido& pedido)
{
    declaracao_.DBIndex(pedido.destino);
    declaracao_.Fetch(pedido.ie, pedido.exercicio);
    return declaracao_.get(Marsolt::declaracao::Field::Exercício).toLong() != pedido.exercicio;
}

// Finds the declaration in the origin, checks it against the number asked for, clears the way in
// the destination and creates the new row. The origin is checked before the user is asked, so a
// request that cannot be met deletes nothing.
bool ImportaExporta::CopiaDeclaracao(const Pedido& pedido)
{
    using F = Marsolt::declaracao::Field;
    Marsolt::declaracoes origem;
    origem.DBIndex(pedido.origem);
    origem.Fetch(pedido.ie, platform::Value(pedido.exercicio));
    const auto linha = origem.Count() > 0 ? origem.Item() : std::nullopt;
    if (!linha) {
        recusa(platform::errc::NoCurrentRecord,
               QStringLiteral("O Exercício: %1 do Contribuinte com IE: %2 não existe na origem.")
                   .arg(pedido.exercicioTexto, pedido.ie));
    }
    // The child rows are chosen by number: a number of another declaration would hang them on this one.
    if (linha->get(F::Declaração).toLong() != pedido.decOrigem) {
        // If the call names declaration 7 but the row for that registration and year is number 12,
        // the copy stops here.
        recusa(0, QStringLiteral(
                      "A declaração %1 da origem não é a do Exercício: %2 do Contribuinte com IE: %3.")
                      .arg(QString::number(pedido.decOrigem), pedido.exercicioTexto, pedido.ie));
    }

    if (!DeclaracaoNova(pedido)) {
        const QString pergunta =
            QStringLiteral("O Exercício: ") + pedido.exercicioTexto +
            QStringLiteral(" do Contribuinte com IE: ") + pedido.ie +
            QStringLiteral(" já existe!\r\n\r\nDeseja sobrepor todas as informações associadas a esta "
                           "referência?");
        // Any answer but Yes counts as a refusal, including a dialog that is merely dismissed.
        if (platform::msgBox(pergunta, platform::Buttons::YesNo, platform::Icon::Critical,
                             QStringLiteral("Atenção!")) != platform::Answer::Yes) {
            return false;
        }
        // The stage changes around the deletion alone, so that a failure in it is reported as such
        // and a later one as a failure to copy.
        etapa_ = Etapa::Exclusao;
        declaracao_.Delete();
        etapa_ = Etapa::Declaracao;
    }

    // declaracao_ may still hold the row just deleted, so it is emptied first. The number is left
    // out of the list below, because the destination gives its own.
    declaracao_.Clear();
    for (const F campo :
         {F::IE, F::Exercício, F::Sumário, F::DeAcordo, F::Tipo, F::Transmitida, F::Consistente,
          F::DataGeração, F::OrigemSoftware, F::OrigemPreDig, F::ChaveInterna}) {
        declaracao_.set(campo, linha->get(campo));
    }
    declaracao_.Create();
    // The dependent steps all write under this number, so a zero stops the copy before rows are
    // hung on no declaration.
    novoNumero_ = declaracao_.get(F::Declaração).toLong();
    if (novoNumero_ == 0) {
        recusa(platform::errc::NoCurrentRecord,
               QStringLiteral("A nova declaração não foi encontrada no destino."));
    }
    return true;
}

// The count of copied rows is ignored: a declaration without month rows in the origin is copied as
// it is.
void ImportaExporta::CopiaReferencias(const Pedido& pedido)
{
    using F = Marsolt::Referencia::Field;
    copiaLinhas(*aberto(pedido.origem), pedido.decOrigem, pedido.destino, referencia_, novoNumero_,
                {F::Ref, F::RegTrib}, PorMes);
}

// Each dependent step looks the origin up again by name, so it has to stay open until the last of
// them is done.
void ImportaExporta::CopiaEntradas(const Pedido& pedido)
{
    using F = Marsolt::Entrada::Field;
    copiaLinhas(*aberto(pedido.origem), pedido.decOrigem, pedido.destino, entrada_, novoNumero_,
                {F::Ref, F::EntradaInterna, F::EntradaInter, F::ImpAquisição}, PorMes);
}

// Only the listed fields travel; a new column of the monthly outputs has to be added here, or the
// copy keeps its cleared value.
void ImportaExporta::CopiaSaidas(const Pedido& pedido)
{
    using F = Marsolt::Saida::Field;
    copiaLinhas(*aberto(pedido.origem), pedido.decOrigem, pedido.destino, saida_, novoNumero_,
                {F::Ref, F::SaídaInterna, F::SaídaInter, F::ImpDevido, F::SaídaInternaNtrib,
                 F::SaídaInterNtrib, F::TribIss},
                PorMes);
}

void ImportaExporta::CopiaInterestaduais(const Pedido& pedido)
{
    using F = Marsolt::Interestadual::Field;
    const std::int32_t copiadas = copiaLinhas(
        *aberto(pedido.origem), pedido.decOrigem, pedido.destino, interestadual_, novoNumero_,
        {F::Ref, F::UF, F::Tipo, F::ValorContábil_1, F::BaseCálculo_1, F::ValorContábil_2, F::BaseCálculo_2,
         F::Imposto, F::Outras, F::ICMSCobradoST, F::PetróleoEnergia, F::OutrosProdutos},
        QStringLiteral("\"tblEstados\".\"Sigla\""));
    // The lines are read joined to their state: one whose code names no state would be left behind
    // without a word.
    const platform::Value todas = Marsolt::ObtemBancoAberto(pedido.origem)
                                      ->scalar(QStringLiteral("SELECT count(*) FROM \"tblDetalhesInterUFs\" "
                                                              "WHERE \"Declaração\" = ?"),
                                               {pedido.decOrigem}, platform::db::FieldType::Long);
    // With 10 lines in the table and 9 of them joined to a state, 10 differs from 9 and the copy
    // is refused; the lines already written are undone with the transaction.
    if (todas.toLong() != copiadas) {
        recusa(0, QStringLiteral("O detalhamento interestadual da origem tem linhas cuja UF não consta da "
                                 "tabela de estados."));
    }
}

// The order, by code and then by Município, affects only the sequence in which rows are created,
// not what they hold.
void ImportaExporta::CopiaTORLU(const Pedido& pedido)
{
    using F = Marsolt::TORLU::Field;
    copiaLinhas(*aberto(pedido.origem), pedido.decOrigem, pedido.destino, torlu_, novoNumero_,
                {F::CódTORLU, F::CódMunicípio, F::Valor},
                QStringLiteral("\"tblTORLU\".\"CódTORLU\", \"tblTORLU\".\"Município\""));
}

// A destination that is not open is not refused here: transacao_ stays empty, Desfeito answers
// false and Concluir does nothing.
Lote::Lote(const QString& destino)
    : banco_(Marsolt::ObtemBancoAberto(destino))
{
    if (banco_) {
        transacao_ = std::make_unique<platform::db::Transaction>(*banco_);
    }
}

// A batch destroyed without a successful Concluir is rolled back by its transaction.
Lote::~Lote() = default;

// True when the transaction object still counts itself active while the database is closed or
// reports no transaction, which means the batch was undone from below. isOpen is asked first, so a
// closed database is not queried.
bool Lote::Desfeito() const
{
    return transacao_ && transacao_->isActive() && !(banco_->isOpen() && banco_->inTransaction());
}

void Lote::Concluir()
{
    if (!transacao_) {
        return;
    }
    if (Desfeito()) {
        // Dropped before the refusal is thrown, so a second Concluir returns at once and Desfeito
        // answers false from then on.
        transacao_.reset();
        recusa(0, MotivoDesfeito());
    }
    transacao_->commit();
}

QString Lote::MotivoDesfeito()
{
    return QStringLiteral(
        "O banco de dados de destino desfez a transferência inteira; nenhuma declaração dela "
        "foi gravada.");
}

} // namespace Vorlaine
