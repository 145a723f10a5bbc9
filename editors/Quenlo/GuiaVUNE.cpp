/*
 * Fills in a payment slip, either for the whole tax of a declaration or for one selected payment,
 * and hands it over for display. Both public entry points lead to imprime, which checks the
 * declaration, asks the dialog for the extra amounts, writes the single row of a scratch database,
 * passes that database to the display callback and closes it. The scratch row serves twice: the
 * report is built from it, and the next dialog may start from its values. Its remarks therefore
 * need the fixed layout of label, blank line and text that PrimeiroCrLf relies on.
 */
#include "editors/Quenlo/GuiaVUNE.h"

#include "data/objects/EstadoSede.h"
#include "data/objects/Pagamentos.h"
#include "platform/Amounts.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "reports/RelatorioVUNE.h"
#include "utility/common/CurrentDatabase.h"

#include <QFileInfo>

namespace Quenlo {

using platform::Currency;
using platform::Value;
using platform::db::Database;
using platform::db::Recordset;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Fonte = QStringLiteral("Quenlo");

// The columns of the scratch row, every one a text.
const QStringList ColunasRascunho = {
    QStringLiteral("Contribuinte"),       QStringLiteral("Endereço"),
    QStringLiteral("Município"),          QStringLiteral("UF"),
    QStringLiteral("Telefone"),           QStringLiteral("CNAE"),
    QStringLiteral("IE"),                 QStringLiteral("CPF_CNPJ"),
    QStringLiteral("Referência"),         QStringLiteral("CódigoReceita"),
    QStringLiteral("Observações"),        QStringLiteral("ValorReceita"),
    QStringLiteral("DataVencimento"),     QStringLiteral("JurosMora"),
    QStringLiteral("MultaMora_Infração"), QStringLiteral("AcréscimoFinanceiro"),
    QStringLiteral("HonoráriosAdvocatícios"), QStringLiteral("InscriçãoDívidaAtiva"),
    QStringLiteral("NroAIIM_DI_PARCEL"),  QStringLiteral("ValorTotal"),
};

// The order is a contract: in imprime, index 0 to 3 pairs these columns with Campo10 to Campo13,
// both when reading and when writing.
const QStringList Caixas = {QStringLiteral("JurosMora"), QStringLiteral("MultaMora_Infração"),
                            QStringLiteral("AcréscimoFinanceiro"), QStringLiteral("HonoráriosAdvocatícios")};

// With a limit of 67, a text of 70 characters loses its last 3 when corta is true and passes whole
// when it is false.
QString cortado(const QString& texto, bool corta, int limite)
{
    return corta && texto.size() > limite ? texto.left(limite) : texto;
}

// Marked noreturn, so callers can go on to use the row they have just checked without a return of
// their own.
[[noreturn]] void falta(const QString& mensagem)
{
    throw platform::Error(3021, Fonte, mensagem);
}

} // namespace

// Gives the 1-based position of the first character after the label and the two line breaks that
// follow it, or 0 when there is no carriage return. In "AB", two breaks and "C", the first return
// is at index 2, so the result is 2 + 1 + 4 = 7, the place of "C". The four characters are skipped
// without a look at them, so whoever writes the remarks must put exactly two breaks after the
// label.
int PrimeiroCrLf(const QString& texto)
{
    const auto posicao = texto.indexOf(u'\r');
    return posicao < 0 ? 0 : static_cast<int>(posicao) + 1 + 4;
}

QString observacoesGravadas(const Value& armazenado)
{
    const QString texto = armazenado.textOrEmpty();
    // The position counts from 1 and mid counts from 0, hence the 1 taken off below. When the text
    // ends right after the breaks, mid starts at its end and gives an empty text.
    const int inicio = PrimeiroCrLf(texto);
    // With no label line at all the whole text stands for the remarks, as the old Mid from 0 read it.
    return texto.mid(inicio > 0 ? inicio - 1 : 0, LimiteObservacoes);
}

// Takes the extra amounts from either source, the scratch row or the payment row. Null and empty
// become a formatted zero, text is parsed first, as the scratch columns are texts, and other types
// are converted to currency directly.
QString FormataMoedaOuZero(const Value& valor)
{
    if (valor.isNull() || valor.isEmpty()) {
        return platform::formatMoney(Currency());
    }
    if (valor.type() == platform::ValueType::Text) {
        return platform::formatMoney(platform::moneyOrZero(valor.toText()));
    }
    return platform::formatMoney(valor.toCurrency());
}

// A missing value becomes a single space, so the slip fields filled through here are never empty.
QString TextoOuBranco(const Value& valor)
{
    const QString texto = valor.textOrEmpty();
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

// Tax substitution has one code whatever the regime. For own operations, regimes 01 and 03 share a
// code, and every other value, an empty one included, falls to 154-5.
QString codigoReceita(bool opProprias, const QString& regTrib)
{
    if (!opProprias) {
        return QStringLiteral("146-6");
    }
    return regTrib == u"01" || regTrib == u"03" ? QStringLiteral("046-2") : QStringLiteral("154-5");
}

// Splits the cases just as codigoReceita does; change both together, or the label and the code on
// a slip will disagree. The state name is used only for tax substitution. The label must not
// contain a carriage return, since PrimeiroCrLf takes the first one as the label's end.
QString rotuloReceita(bool opProprias, const QString& regTrib, const QString& estadoSede)
{
    if (!opProprias) {
        return QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA (CONTRIBUINTE DO ESTADO DE ") + estadoSede.toUpper() +
               QStringLiteral(") (2)");
    }
    return regTrib == u"01" || regTrib == u"03" ? QStringLiteral("REGIME PERIÓDICO DE APURAÇÃO (2)")
                                                : QStringLiteral("DIFERENÇA DE ESTIMATIVA (3)");
}

// A null database is accepted here and reported by imprime.
PreparaVUNE::PreparaVUNE(std::shared_ptr<Database> declaracao, QString caminhoRascunho)
    : declaracao_(std::move(declaracao))
    , caminhoRascunho_(std::move(caminhoRascunho))
{}

// Opens the scratch file as it stands, or creates it with its table and its one row. imprime only
// edits that row and never adds one, so the row has to be inserted here.
std::shared_ptr<Database> PreparaVUNE::abreRascunho(const QString& caminho)
{
    const QString chave = platform::Installation::value(platform::Installation::QorDatabasePassword);
    if (QFileInfo::exists(caminho)) {
        return Database::open(caminho, chave);
    }
    auto banco = Database::create(caminho, chave);
    QStringList definicoes;
    for (const QString& coluna : ColunasRascunho) {
        // The remarks hold a label line, its line breaks and up to 614 characters.
        definicoes << platform::db::quoted(coluna) + QStringLiteral(" TEXT(%1)").arg(
                                                         coluna == u"Observações" ? 1024 : 255);
    }
    banco->execute(QStringLiteral(R"(CREATE TABLE "tblVUNE" (%1))").arg(definicoes.join(QStringLiteral(", "))));
    // The single space as IE keeps a new row from matching a real taxpayer's number, so the first
    // dialog starts without remembered values.
    banco->execute(QStringLiteral(R"(INSERT INTO "tblVUNE" ("IE") VALUES (' '))"));
    return banco;
}

Desfecho PreparaVUNE::imprimeDeclaracao(std::int32_t nroQor, bool opProprias, Currency imposto,
                                         PerguntaVUNE& dialogo, const Exibir& exibir)
{
    return imprime(nroQor, opProprias, imposto, std::nullopt, false, dialogo, exibir);
}

// Passes true for porPagamento even when nothing is selected; that is how imprime tells a missing
// selection from a slip for the whole declaration.
Desfecho PreparaVUNE::imprimePagamento(std::int32_t nroQor, bool opProprias,
                                        const std::optional<PagamentoSelecionado>& pagamento,
                                        PerguntaVUNE& dialogo, const Exibir& exibir)
{
    return imprime(nroQor, opProprias, std::nullopt, pagamento, true, dialogo, exibir);
}

// Missing records throw, while situations the user can meet in normal work return a Desfecho.
// These checks come before the scratch file is opened, and nothing is written until the dialog has
// been accepted, so a refusal or a cancellation leaves the remembered values and the payment as
// they were.
Desfecho PreparaVUNE::imprime(std::int32_t nroQor, bool opProprias, std::optional<Currency> imposto,
                               const std::optional<PagamentoSelecionado>& pagamento, bool porPagamento,
                               PerguntaVUNE& dialogo, const Exibir& exibir)
{
    // A file closed since the screen was shown holds no declaration either.
    if (!declaracao_) {
        falta(QStringLiteral("A declaração não foi encontrada."));
    }
    Recordset qor = Recordset::matching(declaracao_, QStringLiteral("tblQOR"), {{QStringLiteral("NroQOR"), nroQor}});
    if (qor.eof()) {
        falta(QStringLiteral("A declaração não foi encontrada."));
    }
    if (!qor.field(QStringLiteral("Consistente")).toBool()) {
        platform::msgBox(QStringLiteral("Esta QOR não foi consistida!") + CrLf + CrLf +
                             QStringLiteral("A impressão da VUNE somente poderá ser realizada se a QOR estiver "
                                            "consistente."),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Atenção!"));
        return Desfecho::NaoConsistente;
    }
    const Value ie = qor.field(QStringLiteral("IE"));
    const QString regTrib = qor.field(QStringLiteral("RegTrib")).textOrEmpty();
    const QString referencia = platform::formatMonthYear(qor.field(QStringLiteral("Ref1")).toDate());
    const Recordset contribuinte =
        Recordset::matching(declaracao_, QStringLiteral("tblContribuinte"), {{QStringLiteral("IE"), ie}});
    if (contribuinte.eof()) {
        falta(QStringLiteral("O contribuinte da declaração não foi encontrado."));
    }

    // Holds a row only for a payment slip; the later steps test it to choose where values come
    // from and where they are saved.
    std::optional<Recordset> linhaPagamento;
    Currency valor = imposto.value_or(Currency());
    if (porPagamento) {
        if (!pagamento) {
            platform::msgBox(QStringLiteral("Selecione um item de Pagamento para imprimir a VUNE."),
                             platform::Buttons::Ok, platform::Icon::Exclamation);
            return Desfecho::SemSelecao;
        }
        // Matched by declaration as well as by payment number, so a selection belonging to another
        // declaration is not found.
        linhaPagamento = Recordset::matching(declaracao_, QStringLiteral("tblPagamento"),
                                             {{QStringLiteral("NroQOR"), nroQor},
                                              {QStringLiteral("PagtoID"), pagamento->PagtoID}});
        if (linhaPagamento->eof()) {
            falta(QStringLiteral("O pagamento selecionado não foi encontrado."));
        }
        // The amount is the one in the selection, not one read again from the payment row.
        valor = platform::moneyOrZero(pagamento->Valor);
    } else {
        Fenlow::Pagamentos pagamentos;
        pagamentos.DBIndex(declaracao_->path());
        pagamentos.Fetch(nroQor, opProprias);
        // Once payments of this kind of operation are recorded, the slip for the whole tax is not
        // made. No message is shown here; the outcome tells the caller.
        if (pagamentos.Count() > 0) {
            return Desfecho::ComPagamentos;
        }
    }

    auto rascunho = abreRascunho(caminhoRascunho_);
    Recordset guia = Recordset::table(rascunho, QStringLiteral("tblVUNE"));
    if (guia.eof()) {
        falta(QStringLiteral("O arquivo da VUNE não tem a sua linha."));
    }

    // The scratch row remembers the last slip: its values start the dialog only for the same taxpayer and
    // reference month.
    std::optional<ValoresAdicionais> iniciais;
    if (guia.field(QStringLiteral("IE")).textOrEmpty() == ie.textOrEmpty() &&
        guia.field(QStringLiteral("Referência")).textOrEmpty() == referencia) {
        // The extra amounts and remarks come from the payment itself when there is one, otherwise
        // from the last slip. The due date is first taken from the slip row and then replaced
        // below by the payment's date, if it has one.
        const Recordset& origem = linhaPagamento ? *linhaPagamento : guia;
        ValoresAdicionais v;
        v.DataVencimento = guia.field(QStringLiteral("DataVencimento")).textOrEmpty();
        v.Campo10 = FormataMoedaOuZero(origem.field(Caixas[0]));
        v.Campo11 = FormataMoedaOuZero(origem.field(Caixas[1]));
        v.Campo12 = FormataMoedaOuZero(origem.field(Caixas[2]));
        v.Campo13 = FormataMoedaOuZero(origem.field(Caixas[3]));
        v.Observacoes = observacoesGravadas(origem.field(QStringLiteral("Observações")));
        iniciais = v;
    }
    const QString dataFixa = pagamento ? pagamento->Data : QString();
    if (iniciais && !dataFixa.isEmpty()) {
        iniciais->DataVencimento = dataFixa;
    }
    const std::optional<ValoresAdicionais> valores = dialogo.pergunta(iniciais, dataFixa);
    if (!valores) {
        return Desfecho::Cancelada;
    }

    QString estadoSede;
    if (!opProprias) {
        estadoSede = declaracao_
                         ->scalar(QStringLiteral(
                                      R"(SELECT "Estado" FROM "tblEstados" WHERE "Sigla" = ? COLLATE PTBR)"),
                                  {Fenlow::UFSede}, platform::db::FieldType::Text)
                         .textOrEmpty();
    }
    const QString rotulo = rotuloReceita(opProprias, regTrib, estadoSede);
    // This is the layout observacoesGravadas takes apart again. The label "DIFERENÇA DE ESTIMATIVA
    // (3)" has 27 characters, so the remarks start at index 27 + 4 = 31; PrimeiroCrLf gives 32,
    // and one less is 31.
    const QString observacoes = rotulo + CrLf + CrLf + valores->Observacoes.left(LimiteObservacoes);
    const QStringList caixas = {valores->Campo10, valores->Campo11, valores->Campo12, valores->Campo13};
    // The base amount plus the four boxes: 180,00 with boxes of 1,00, 2,00, 0,00 and 0,00 gives
    // 183,00.
    Currency total = valor;
    for (const QString& caixa : caixas) {
        total += platform::moneyOrZero(caixa);
    }
    // A payment's own date wins over whatever the dialog returned.
    const QString dataVencimento = dataFixa.isEmpty() ? valores->DataVencimento : dataFixa;
    const QString endereco = TextoOuBranco(contribuinte.field(QStringLiteral("Localização"))) +
                             QStringLiteral("  ") + TextoOuBranco(contribuinte.field(QStringLiteral("Número"))) +
                             QStringLiteral("  ") +
                             TextoOuBranco(contribuinte.field(QStringLiteral("Complemento")));

    guia.edit();
    guia.setField(QStringLiteral("Contribuinte"), TextoOuBranco(contribuinte.field(QStringLiteral("RazãoSocial"))));
    // Slips for own operations limit the address to 67 characters and the municipality to 35; for
    // tax substitution both are written whole.
    guia.setField(QStringLiteral("Endereço"), cortado(endereco, opProprias, 67));
    guia.setField(QStringLiteral("Município"),
                  cortado(TextoOuBranco(contribuinte.field(QStringLiteral("Município"))), opProprias, 35));
    if (!opProprias) {
        guia.setField(QStringLiteral("UF"), TextoOuBranco(contribuinte.field(QStringLiteral("UF"))));
    }
    guia.setField(QStringLiteral("Telefone"), TextoOuBranco(contribuinte.field(QStringLiteral("Telefone"))));
    guia.setField(QStringLiteral("CNAE"), contribuinte.field(QStringLiteral("CNAE")));
    guia.setField(QStringLiteral("IE"), contribuinte.field(QStringLiteral("IE")));
    guia.setField(QStringLiteral("CPF_CNPJ"), contribuinte.field(QStringLiteral("CNPJ")));
    // Together with the IE above, this is what the next call compares to decide whether the row's
    // values may start the dialog.
    guia.setField(QStringLiteral("Referência"), referencia);
    guia.setField(QStringLiteral("CódigoReceita"), codigoReceita(opProprias, regTrib));
    guia.setField(QStringLiteral("Observações"), observacoes);
    guia.setField(QStringLiteral("ValorReceita"), platform::formatMoney(valor));
    guia.setField(QStringLiteral("DataVencimento"), dataVencimento);
    for (int i = 0; i < Caixas.size(); ++i) {
        // The dialog's text is parsed and formatted again, so the row shows the same amounts that
        // went into the total.
        guia.setField(Caixas[i], platform::formatMoney(platform::moneyOrZero(caixas[i])));
    }
    guia.setField(QStringLiteral("InscriçãoDívidaAtiva"), QStringLiteral(" "));
    guia.setField(QStringLiteral("NroAIIM_DI_PARCEL"), QStringLiteral(" "));
    guia.setField(QStringLiteral("ValorTotal"), platform::formatMoney(total));
    guia.update();
    if (linhaPagamento) {
        linhaPagamento->edit();
        // Stored with its label, as in the slip row, so observacoesGravadas can read the remarks
        // from either source.
        linhaPagamento->setField(QStringLiteral("Observações"), observacoes);
        for (int i = 0; i < Caixas.size(); ++i) {
            linhaPagamento->setField(Caixas[i], platform::formatMoney(platform::moneyOrZero(caixas[i])));
        }
        linhaPagamento->update();
    }

    // The callback must have taken what it needs from the database by the time it returns: for a
    // payment the row is changed right after, and the database is then closed.
    exibir(rascunho);

    if (linhaPagamento) {
        // The extra values of a payment stay with the payment, not with the next slip.
        guia.edit();
        // Label and breaks with nothing behind them read back as empty remarks. The IE, the
        // reference month and the due date stay, so a next slip for the same taxpayer and month
        // still starts from this row, with its boxes at zero.
        guia.setField(QStringLiteral("Observações"), rotulo + CrLf + CrLf);
        for (const QString& caixa : Caixas) {
            guia.setField(caixa, QStringLiteral("0,00"));
        }
        guia.update();
    }
    rascunho->close();
    return Desfecho::Mostrada;
}

ExibeGuia::ExibeGuia() = default;
// Defined where RelatorioVUNE is a complete type, which the unique_ptr needs in order to delete
// the report.
ExibeGuia::~ExibeGuia() = default;

// The report is created on the first slip, then reused and rebuilt from the database for each
// later one. It belongs to this object and goes away with it, so the object has to live as long as
// the report is in use.
void ExibeGuia::operator()(const std::shared_ptr<platform::db::Database>& rascunho)
{
    if (!relatorio_) {
        relatorio_ = std::make_unique<Pelmar::RelatorioVUNE>();
    }
    relatorio_->Construir(rascunho);
    relatorio_->Exibir();
}

Desfecho imprimeDaPagina(std::int32_t nroQor, bool opProprias, Currency imposto, PerguntaVUNE& dialogo,
                         ExibeGuia& guia, const PreparaVUNE::Exibir& exibir)
{
    // The scratch file always has the same name, which is what lets one slip remember the values
    // of the one before.
    PreparaVUNE prepara(utility::CurrentDatabase::find(),
                        platform::Paths::userFile(QStringLiteral("vune.fix")));
    // The lambda captures by reference, which holds because imprime calls it before returning. A
    // callback given by the caller takes the place of the report; an empty one leaves the display
    // to guia.
    return prepara.imprimeDeclaracao(nroQor, opProprias, imposto, dialogo,
                                     [&](const std::shared_ptr<platform::db::Database>& rascunho) {
                                         if (exibir) {
                                             exibir(rascunho);
                                         } else {
                                             guia(rascunho);
                                         }
                                     });
}

} // namespace Quenlo
