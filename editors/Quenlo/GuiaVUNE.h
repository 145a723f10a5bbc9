#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}
namespace Pelmar {
class RelatorioVUNE;
}

namespace Quenlo {

// What the slip asks of the user and the declaration does not hold: the due date, boxes 10 to 13 and the
// free remarks (without the label line that the stored remarks begin with).
struct ValoresAdicionais {
    QString DataVencimento; // "dd/MM/yyyy"
    QString Campo10 = QStringLiteral("0,00");
    QString Campo11 = QStringLiteral("0,00");
    QString Campo12 = QStringLiteral("0,00");
    QString Campo13 = QStringLiteral("0,00");
    QString Observacoes;
};

// The dialog of the extra values as the slip routines see it: shown modally with these values (nothing
// to start from its initial ones), the due date fixed when `dataFixa` is not empty; nothing when the user
// cancels.
class PerguntaVUNE {
public:
    virtual ~PerguntaVUNE() = default;
    virtual std::optional<ValoresAdicionais> pergunta(const std::optional<ValoresAdicionais>& iniciais,
                                                      const QString& dataFixa) = 0;
};

// The payment a per-payment slip is for, as its list row holds it.
struct PagamentoSelecionado {
    platform::Value PagtoID;
    QString Data;   // "dd/MM/yyyy"
    QString Valor;  // "#,##0.00"
};

// The remarks keep at most this many characters, the dialog's own limit.
inline constexpr int LimiteObservacoes = 614;

// The 1-based position of the first carriage return plus 4: the first character after the label line and
// the empty line below it; 0 when the text holds none.
int PrimeiroCrLf(const QString& texto);
// The remarks of a stored value (label line, CR LF, CR LF, remarks), at most 614 characters; empty for Null.
QString observacoesGravadas(const platform::Value& armazenado);
// Null counts as 0; the value in "#,##0.00".
QString FormataMoedaOuZero(const platform::Value& valor);
// A single blank for Null or an empty text; the value as text otherwise.
QString TextoOuBranco(const platform::Value& valor);
// The revenue code and the label line of the slip: own operations by the declaration's regime, tax
// substitution with the home state's name.
QString codigoReceita(bool opProprias, const QString& regTrib);
QString rotuloReceita(bool opProprias, const QString& regTrib, const QString& estadoSede);

enum class Desfecho {
    Mostrada,         // the scratch row was written and the slip shown
    NaoConsistente,   // the declaration has not passed its check: told, nothing written
    SemSelecao,       // a per-payment slip without a payment selected: told, nothing written
    ComPagamentos,    // a whole-declaration slip of a declaration with payments: the caller opens them
    Cancelada         // the user cancelled the dialog: nothing written
};

// Writes the single row of `tblVUNE` of the payment-slip scratch database for a slip of one declaration
// (the whole tax to pay, or one of its payments) and has it shown. The scratch database is the user's own
// `vune.fix`, created with its one row on first need.
class PreparaVUNE {
public:
    using Exibir = std::function<void(const std::shared_ptr<platform::db::Database>& rascunho)>;

    PreparaVUNE(std::shared_ptr<platform::db::Database> declaracao, QString caminhoRascunho);

    // The whole tax to pay of the declaration's own operations or of its tax substitution.
    Desfecho imprimeDeclaracao(std::int32_t nroQor, bool opProprias, platform::Currency imposto,
                               PerguntaVUNE& dialogo, const Exibir& exibir);
    // One payment; `pagamento` is nothing when no payment row is selected. The extra values stay with the
    // payment's row; the scratch row keeps boxes of "0,00" and no remarks afterwards.
    Desfecho imprimePagamento(std::int32_t nroQor, bool opProprias,
                              const std::optional<PagamentoSelecionado>& pagamento, PerguntaVUNE& dialogo,
                              const Exibir& exibir);

    // The scratch database at that path, created with its table and one row when there is none.
    static std::shared_ptr<platform::db::Database> abreRascunho(const QString& caminho);

private:
    Desfecho imprime(std::int32_t nroQor, bool opProprias, std::optional<platform::Currency> imposto,
                     const std::optional<PagamentoSelecionado>& pagamento, bool exigePagamento,
                     PerguntaVUNE& dialogo, const Exibir& exibir);

    std::shared_ptr<platform::db::Database> declaracao_;
    QString caminhoRascunho_;
};

// Shows the slip of a scratch database in its own report, kept from the first slip on for as long as
// this object lives, so that its preview stays open after the button's handler returns.
class ExibeGuia {
public:
    ExibeGuia();
    ~ExibeGuia();
    ExibeGuia(const ExibeGuia&) = delete;
    ExibeGuia& operator=(const ExibeGuia&) = delete;

    void operator()(const std::shared_ptr<platform::db::Database>& rascunho);

private:
    std::unique_ptr<Pelmar::RelatorioVUNE> relatorio_;
};

// The slip of a page's button for the whole tax to pay: the open declaration database and the user's own
// scratch file, the slip shown by `exibir` when set, else by `guia`.
Desfecho imprimeDaPagina(std::int32_t nroQor, bool opProprias, platform::Currency imposto,
                         PerguntaVUNE& dialogo, ExibeGuia& guia, const PreparaVUNE::Exibir& exibir);

} // namespace Quenlo
