#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace Hulvane::test {

// The rows of one declaration as the benchmarks' raw baselines read them, one statement per table with the
// declaration's number as ?1, in the order the transmission file holds them: the taxpayer, the declaration
// and what hangs on it, the details of its occurrences through their codes, then the municipal shares and
// the export records. `outrosDetalhes` names the occurrence details a baseline reads beyond these.
inline QStringList leiturasDaDeclaracao(std::initializer_list<const char16_t*> outrosDetalhes = {})
{
    const auto porNumero = [](const char16_t* tabela) {
        return QStringLiteral(R"(SELECT * FROM "%1" WHERE "NroQOR" = ?1)").arg(QString::fromUtf16(tabela));
    };
    const auto porOcorrencia = [](const char16_t* tabela) {
        return QStringLiteral(
                   R"(SELECT d.* FROM "%1" d JOIN "tblOcorrências" o USING ("Código") WHERE o."NroQOR" = ?1)")
            .arg(QString::fromUtf16(tabela));
    };
    QStringList leituras{QStringLiteral(
        R"(SELECT * FROM "tblContribuinte" WHERE "IE" = (SELECT "IE" FROM "tblQOR" WHERE "NroQOR" = ?1))")};
    for (const char16_t* tabela : {u"tblQOR", u"tblPagamento", u"tblDetalhesCFOPs", u"tblDetalhesInterUFs",
                                   u"tblZFM_ALC", u"tblOcorrências"}) {
        leituras.append(porNumero(tabela));
    }
    for (const char16_t* tabela : {u"tblIEsRemetente", u"tblIESubstituto", u"tblIESubstituido"}) {
        leituras.append(porOcorrencia(tabela));
    }
    for (const char16_t* tabela : outrosDetalhes) {
        leituras.append(porOcorrencia(tabela));
    }
    leituras << porNumero(u"tblTORLU") << porNumero(u"tblRegistroExportação");
    return leituras;
}

} // namespace Hulvane::test
