/*
 * Prints the occurrences of one declaration that fall under a chosen set of sub-items, with the
 * detail rows and the stored value of each. One drawing path serves five reports: the constants
 * hold what differs between them, and a derived class only picks its constant. Construir reads the
 * declaration and the occurrences, then moves down the page with a running Y, querying the detail
 * table once per occurrence and testing for a page break before an occurrence's block, a row or a
 * value line. TotalGeral is carried along the way, restarts with each build and is printed last
 * where the report asks for it.
 */
#include "reports/RelatorioDetalheOcorrencias.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

#include <QStringList>

namespace Pelmar {

using platform::Currency;
using platform::Value;

namespace {

// The cells share the 17 cm line in quarters and sixths, computed and never rounded.
constexpr double Q = 17.0 / 4;
// Cells may mix both units and still meet without a gap: Q + 3 * S = 4.25 + 8.5 = 12.75 = 3 * Q,
// which is where the amount cell starts.
constexpr double S = 17.0 / 6;

constexpr double TopoConteudoOcorrencias = 6.6;
// Must equal what DesenharOcorrencia draws: a 0.7 code line over a 1.1 text row.
constexpr double AlturaBloco = 1.8;
constexpr double AlturaDetalhe = 0.6;
// The box takes 0.7, then comes a gap of 0.2 and the bar of 0.1; the remaining 0.2 is space before
// the next block and may run past 25.0.
constexpr double AlturaValor = 1.2;
// A block ends at 24.4, a row at 25.0 and a value line with its bar at 25.0; the tolerance absorbs the
// repeated additions.
constexpr double LimiteBloco = 22.6001;
// A block at its lowest position, 22.6, ends at 24.4, so its first row still fits under this limit
// and is not parted from it. A value line can open a page by itself.
constexpr double LimiteDetalhe = 24.4001;
constexpr double LimiteValor = 24.0001;

using C = CampoDetalhe;

// `Tabela` is a bare name because the query adds the quotes, while `Ordem` is pasted as it stands
// and so carries its own. The two cells fill the right half of the line, 8.5 to 17.
const MembroDetalhe recCredAcum{
    u"Relatório de Recebimento de Crédito Acumulado (Subitens 007.04 a 007.07) - Operações Próprias",
    u"Rec Créd Acum Oper Próprias",
    u"Recebimento de Crédito Acumulado",
    u"(Subitens 007.04 a 007.07) - Operações Próprias",
    {u"007.04", u"007.05", u"007.06", u"007.07"},
    true,
    u"tblIEsRemetente",
    uR"("IERemetente")",
    {C{2 * Q, Q, u"Inscrição Estadual do Remetente", u"IERemetente", C::Texto},
     C{3 * Q, Q, u"Valor da Nota Fiscal", u"Valor", C::Moeda}},
    nullptr,
    {},
    true,
    false,
};

// Without a grand total, the value line of an occurrence is captioned "Total" instead of
// "Subtotal".
const MembroDetalhe recCredAcVE{
    u"Relatório de Crédito Acumulado com Visto Eletrônico (Subitens 002.20, 002.21, 007.40 e 007.41) - "
    u"Operações Próprias",
    u"Rec Créd Acum Oper Próprias",
    u"Crédito Acumulado com Visto Eletrônico",
    u"(Subitens 002.20, 002.21, 007.40 e 007.41) - Operações Próprias",
    {u"002.20", u"002.21", u"007.40", u"007.41"},
    true,
    u"tblRecibosCredito",
    uR"("CodAutorização")",
    {C{2 * Q, Q, u"Visto Eletrônico", u"CodAutorização", C::Texto},
     C{3 * Q, Q, u"Valor", u"Valor", C::Moeda}},
    nullptr,
    {},
    false,
    false,
};

// Shares its detail table with recCredAcum; the rows stay apart because they are fetched by the
// "Código" of occurrences already filtered by sub-item.
const MembroDetalhe centrRecImp{
    u"Relatório de Centralização do Imposto (Subitens 002.18, 002.19, 007.29 e 007.30) - Operações Próprias",
    u"Centr. Imposto Oper. Próprias",
    u"Centralização do Imposto",
    u"(Subitens 002.18, 002.19, 007.29 e 007.30) - Operações Próprias",
    {u"002.18", u"002.19", u"007.29", u"007.30"},
    true,
    u"tblIEsRemetente",
    uR"("IERemetente")",
    {C{2 * Q, Q, u"Inscrição Estadual", u"IERemetente", C::Texto},
     C{3 * Q, Q, u"Valor da Transferência", u"Valor", C::Moeda}},
    nullptr,
    {},
    true,
    false,
};

// Rows of 002.11 use the second cell set, which has no "NF" cell and starts at S instead of 0, so
// that the cells still end at 17: S + Q + 2 * S + Q = 17.
const MembroDetalhe resSubstitui{
    u"Relatório de Ressarcimento do ICMS Retido por ST (Subitens 002.10 e 002.11) - Operações Próprias",
    u"Ressarc ICMS Ret. ST - Op. Pr.",
    u"Ressarcimento do ICMS Retido por ST",
    u"(Subitens 002.10 e 002.11) - Operações Próprias",
    {u"002.10", u"002.11"},
    true,
    u"tblIESubstituto",
    uR"("IESubstituto", "NF")",
    {C{0, Q, u"Inscrição Estadual do Substituto", u"IESubstituto", C::Texto},
     C{Q, S, u"Nota Fiscal", u"NF", C::Texto}, C{Q + S, S, u"Início do Período", u"DataInicio", C::Mes},
     C{Q + 2 * S, S, u"Final do Período", u"DataFim", C::Mes},
     C{3 * Q, Q, u"Valor do Ressarcimento", u"Valor", C::Moeda}},
    u"002.11",
    {C{S, Q, u"Inscrição Estadual do Substituto", u"IESubstituto", C::Texto},
     C{Q + S, S, u"Início do Período", u"DataInicio", C::Mes},
     C{Q + 2 * S, S, u"Final do Período", u"DataFim", C::Mes},
     C{3 * Q, Q, u"Valor do Ressarcimento", u"Valor", C::Moeda}},
    true,
    true,
};

// The false flag selects the tax substitution side in both tables of the occurrence query. Rows of
// 007.02 drop the "NF" cell, and the cell before it moves right to 2 * Q to close the space.
const MembroDetalhe resSubstitut{
    u"Ressarcimento do ICMS Retido por ST (Subitens 007.01 e 007.02) - ST-11",
    u"Ressarc. ICMS Ret. ST - ST-11",
    u"Ressarcimento do ICMS Retido por ST",
    u"(Subitens 007.01 e 007.02) - ST-11",
    {u"007.01", u"007.02"},
    false,
    u"tblIESubstituido",
    uR"("IESubstituido", "NF")",
    {C{2 * S, Q, u"Inscrição Estadual do Substituído", u"IESubstituido", C::Texto},
     C{Q + 2 * S, S, u"Nota Fiscal", u"NF", C::Texto},
     C{3 * Q, Q, u"Valor do Ressarcimento", u"Valor", C::Moeda}},
    u"007.02",
    {C{2 * Q, Q, u"Inscrição Estadual do Substituído", u"IESubstituido", C::Texto},
     C{3 * Q, Q, u"Valor do Ressarcimento", u"Valor", C::Moeda}},
    true,
    true,
};

// Takes the descriptor as a parameter because it runs in the constructor's initializer list.
VarianteMoldura varianteDe(const MembroDetalhe& membro)
{
    VarianteMoldura variante = VarianteMoldura::Detalhe();
    variante.DeslocamentoContribuinte = membro.ContribuinteDeslocado ? 0.05 : 0.0;
    return variante;
}

// The month form cuts the day and its slash off the formatted date: "15/03/2004" becomes
// "03/2004". `mid` past the end of a shorter text gives an empty one.
QString textoDe(const Value& valor, CampoDetalhe::Forma forma)
{
    switch (forma) {
    case CampoDetalhe::Mes:
        return FormatarData(NuloParaData(valor)).mid(3);
    case CampoDetalhe::Moeda:
        return FormatarMoeda(NuloParaMoeda(valor));
    case CampoDetalhe::Texto:
        break;
    }
    return NuloParaTexto(valor);
}

} // namespace

// Only a reference to the descriptor is kept, so it must outlive the report; the constants above
// do, a temporary would not.
RelatorioDetalheOcorrencias::RelatorioDetalheOcorrencias(const MembroDetalhe& membro)
    : membro_(membro)
    , moldura_(relatorio_, varianteDe(membro))
{}

RelatorioDetRecCredAcum::RelatorioDetRecCredAcum()
    : RelatorioDetalheOcorrencias(recCredAcum)
{}

RelatorioDetRecCredAcVE::RelatorioDetRecCredAcVE()
    : RelatorioDetalheOcorrencias(recCredAcVE)
{}

RelatorioDetCentrRecImp::RelatorioDetCentrRecImp()
    : RelatorioDetalheOcorrencias(centrRecImp)
{}

RelatorioDetResSubstitui::RelatorioDetResSubstitui()
    : RelatorioDetalheOcorrencias(resSubstitui)
{}

RelatorioDetResSubstitut::RelatorioDetResSubstitut()
    : RelatorioDetalheOcorrencias(resSubstitut)
{}

// The declaration and the occurrences are read before the document is touched, so an error in
// either query comes before Preparar. An error in a detail query arrives when pages are already
// partly drawn.
void RelatorioDetalheOcorrencias::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                            const QString& IE, std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    QStringList marcadores;
    // The values must follow the order of the question marks in the SQL: flag, codes, flag,
    // number. For resSubstitui and declaration 7 that is true, "002.10", "002.11", true, 7, with
    // two marks inside IN.
    QList<Value> parametros{membro_.OpProprias};
    for (const char16_t* codigo : membro_.Codigos) {
        marcadores << QStringLiteral("?");
        parametros << QString::fromUtf16(codigo);
    }
    // The join matches on the sub-item code alone, so the flag is bound for both tables; otherwise
    // a code catalogued under both flags would return an occurrence twice.
    parametros << membro_.OpProprias << NumeroQOR;
    // The texts printed are the sub-item catalogue's, not the copies the occurrence keeps.
    auto ocorrencias = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT o."CódSubItem", o."Código", o."Valor", q."Ocorrência", q."FLegal"
                          FROM "tblOcorrências" AS o INNER JOIN "tblQuadroOcorrências" AS q
                               ON o."CódSubItem" = q."CódSubItem"
                          WHERE q."OpPróprias" = ? AND o."CódSubItem" IN (%1) AND o."OpPróprias" = ?
                                AND o."NroQOR" = ?
                          ORDER BY o."CódSubItem", o."Código")")
            .arg(marcadores.join(QStringLiteral(", "))),
        parametros);
    // Comes before the eof test, so the titles are set even when no declaration is found and
    // nothing is drawn. The total is cleared here because the same object can be built again.
    moldura_.Preparar(QString::fromUtf16(membro_.Titulo), QString::fromUtf16(membro_.TituloFila));
    TotalGeral = Currency();
    if (declaracao.eof()) {
        return;
    }
    DesenharCabecalho(0, 0, declaracao);
    double Y = TopoConteudoOcorrencias;
    // Call it right before drawing, since it may set Y back to 6.6. After a block at 6.6, 26 rows
    // leave Y at 24.0 and the value line stays; a 27th leaves 24.6, so the value line moves to the
    // next page.
    const auto quebra = [&](double limite) {
        if (Y > limite) {
            moldura_.DesenharRodape(0, 25);
            relatorio_.NovaPagina();
            DesenharCabecalho(0, 0, declaracao);
            Y = TopoConteudoOcorrencias;
        }
    };
    // With no occurrences the page shows one blank block, the loop is skipped, and a report with a
    // grand total prints it as zero.
    if (ocorrencias.eof()) {
        DesenharOcorrencia(0, Y, nullptr);
        Y += AlturaBloco;
    }
    for (; !ocorrencias.eof(); ocorrencias.moveNext()) {
        quebra(LimiteBloco);
        DesenharOcorrencia(0, Y, &ocorrencias);
        Y += AlturaBloco;
        // Table and order are identifiers, which cannot be bound as parameters, so they are pasted
        // in; they must come only from the descriptors. The occurrence's key is bound.
        auto detalhes = platform::db::Recordset::snapshot(
            BancoDados,
            QStringLiteral(R"(SELECT * FROM "%1" WHERE "Código" = ? ORDER BY %2)")
                .arg(QString::fromUtf16(membro_.Tabela), QString::fromUtf16(membro_.Ordem)),
            {NuloParaLong(ocorrencias.field(1))});
        for (; !detalhes.eof(); detalhes.moveNext()) {
            quebra(LimiteDetalhe);
            DesenharDetalhe(0, Y, ocorrencias, detalhes);
            Y += AlturaDetalhe;
        }
        // Printed even when the occurrence has no detail rows. The amount is the occurrence's own
        // column, not a sum of the rows above it.
        quebra(LimiteValor);
        DesenharSubtotal(0, Y, ocorrencias);
        Y += AlturaValor;
        TotalGeral += NuloParaMoeda(ocorrencias.field(2));
    }
    if (membro_.ComTotalGeral) {
        quebra(LimiteValor);
        DesenharTotal(0, Y);
    }
    // quebra puts a footer only on the pages it leaves, so the last page gets its footer here.
    moldura_.DesenharRodape(0, 25);
}

void RelatorioDetalheOcorrencias::DesenharCabecalho(double X, double Y,
                                                    const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(X, Y,
                               QString::fromUtf16(membro_.TituloLinha1) + QStringLiteral("\r\n") +
                                   QString::fromUtf16(membro_.TituloLinha2),
                               &declaracao);
}

void RelatorioDetalheOcorrencias::DesenharOcorrencia(double X, double Y,
                                                     const platform::db::Recordset* ocorrencia)
{
    // Positions follow the SELECT in Construir: 0 code, 1 key, 2 value, 3 description, 4 legal
    // basis. Reordering that list means changing these numbers, those in Construir and those in
    // the detail and subtotal methods.
    const auto texto = [&](int coluna) {
        return ocorrencia ? NuloParaTexto(ocorrencia->field(coluna)) : QStringLiteral(" ");
    };
    moldura_.DesenharCampoTotal(X, Y, 17, 0.7, QStringLiteral("Código do Subitem"), texto(0), 9, true);
    moldura_.DesenharCampoMultiLinhas(X, Y + 0.7, 8.5, 1.1, QStringLiteral("Ocorrência"), texto(3));
    moldura_.DesenharCampoMultiLinhas(X + 8.5, Y + 0.7, 8.5, 1.1, QStringLiteral("Fundamentação Legal"),
                                      texto(4));
}

void RelatorioDetalheOcorrencias::DesenharDetalhe(double X, double Y,
                                                  const platform::db::Recordset& ocorrencia,
                                                  const platform::db::Recordset& detalhes)
{
    // The null test comes first because most descriptors have no alternative code. Detail columns
    // are looked up by name, as their query selects everything.
    const bool alternativo = membro_.CodigoAlternativo && NuloParaTexto(ocorrencia.field(0)) ==
                                                              QString::fromUtf16(membro_.CodigoAlternativo);
    for (const CampoDetalhe& campo : alternativo ? membro_.CamposAlternativos : membro_.Campos) {
        DesenharCampoValor(X + campo.X, Y, campo.Largura, AlturaDetalhe, QString::fromUtf16(campo.Rotulo),
                           textoDe(detalhes.field(QString::fromUtf16(campo.Coluna)), campo.forma));
    }
}

void RelatorioDetalheOcorrencias::DesenharSubtotal(double X, double Y,
                                                   const platform::db::Recordset& ocorrencia)
{
    moldura_.DesenharCampoTotal(X, Y, 17, 0.7,
                                membro_.ComTotalGeral ? QStringLiteral("Subtotal") : QStringLiteral("Total"),
                                FormatarMoeda(NuloParaMoeda(ocorrencia.field(2))));
    barra(X, Y);
}

void RelatorioDetalheOcorrencias::DesenharTotal(double X, double Y)
{
    moldura_.DesenharCampoTotal(X, Y, 17, 0.7, QStringLiteral("Total"), FormatarMoeda(TotalGeral));
    barra(X, Y);
}

void RelatorioDetalheOcorrencias::DesenharCampoValor(double X, double Y, double Largura, double Altura,
                                                     const QString& Rotulo, const QString& Valor)
{
    using namespace Pradlin;
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    const QString arial = QStringLiteral("Arial");
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              arial, 6, false, false, false, Preto);
    relatorio_.AdicionarTexto(X + 0.2, Y, Largura - 0.4, Altura, Valor, Direita, Inferior, arial, 8, false,
                              false, false, Preto);
}

// Y is the top of the value line, not the bottom of its box. The bar ends at Y + 1.0, which is why
// LimiteValor is 24.0 for a footer at 25.
void RelatorioDetalheOcorrencias::barra(double X, double Y)
{
    relatorio_.AdicionarCaixa(X, Y + 0.9, 17, 0.1, true, CorDestaque, CorDestaque, 1);
}

} // namespace Pelmar
