#pragma once

#include "checks/core/Contexto.h"
#include "checks/core/Explicacoes.h"
#include "checks/core/tests/DeclaracaoFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <ostream>

// Texts print as text when a comparison fails.
inline void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace Hulvane::test {

// An amount as the user types it: "1.234,5".
inline platform::Value reais(const char* texto)
{
    return *platform::parseMoney(QString::fromLatin1(texto));
}

// A test of rule groups over one taxpayer's declarations. The month and the regime selected on screen are
// others than the declaration's, so that only the declaration's own can count.
class RegrasTeste : public ::testing::Test {
protected:
    using Colunas = DeclaracaoFixture::Colunas;

    // A CFOP line of a case: its code and the amounts that are not 0.
    struct Linha {
        const char16_t* cfop;
        Colunas valores;
    };

    RegrasTeste()
    {
        fixture.contribuinte(Ie);
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("01/1999"));
        platform::Settings::write(platform::context::RegTribAtual, QStringLiteral("04"));
    }

    // A new declaration under check, alone in the file, and the run context as a run leaves it to a group.
    std::int32_t declaracao(QDate ref1, const QString& regime = QStringLiteral("01"))
    {
        for (const char16_t* tabela :
             {u"tblTORLU", u"tblZFM_ALC", u"tblDetalhesInterUFs", u"tblDetalhesCFOPs", u"tblIEsRemetente",
              u"tblIESubstituto", u"tblIESubstituido", u"tblOcorrências", u"tblPagamento",
              u"tblRegistroExportação", u"tblQOR"}) {
            fixture.banco->execute(QStringLiteral("DELETE FROM ") +
                                   platform::db::quoted(QString::fromUtf16(tabela)));
        }
        const std::int32_t numero = fixture.declaracao(Ie, regime, ref1);
        Contexto& ctx = contexto();
        ctx.NroQOR = numero;
        ctx.itens.esvazia();
        ctx.parar = false;
        ctx.movimento = {};
        return numero;
    }

    void lanca(std::int32_t numero, const QList<Linha>& linhas)
    {
        for (const Linha& linha : linhas) {
            fixture.linhaCFOP(numero, QString::fromUtf16(linha.cfop), linha.valores);
        }
    }

    // A sub-item occurrence of the declaration; gives its Código.
    std::int32_t ocorrencia(std::int32_t numero, const QString& codigo, bool propria,
                            const platform::Value& valor = reais("10"),
                            const platform::Value& texto = QStringLiteral("Texto"),
                            const platform::Value& fundamento = QStringLiteral("Art. 1"))
    {
        fixture.banco->execute(
            QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "FLegal",
                              "Ocorrência", "OpPróprias") VALUES (?, ?, ?, ?, ?, ?))"),
            {numero, codigo, valor, fundamento, texto, propria});
        return static_cast<std::int32_t>(fixture.banco->lastInsertRowId());
    }
    void remetente(std::int32_t codigo, const QString& ie, const platform::Value& valor = reais("10"))
    {
        fixture.banco->execute(
            QStringLiteral(
                R"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor") VALUES (?, ?, ?))"),
            {codigo, ie, valor});
    }
    void substituto(std::int32_t codigo, const QString& ie, const platform::Value& nf,
                    const platform::Value& inicio, const platform::Value& fim, const platform::Value& valor)
    {
        fixture.banco->execute(
            QStringLiteral(R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF",
                                                 "DataInicio", "DataFim", "Valor") VALUES (?, ?, ?, ?, ?, ?))"),
            {codigo, ie, nf, inicio, fim, valor});
    }
    void substituido(std::int32_t codigo, const QString& ie, const platform::Value& nf,
                     const platform::Value& valor)
    {
        fixture.banco->execute(
            QStringLiteral(R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF",
                                                 "Valor") VALUES (?, ?, ?, ?))"),
            {codigo, ie, nf, valor});
    }
    void pagamento(std::int32_t numero, bool propria, const platform::Value& valor,
                   const QString& data = QStringLiteral("10/02/2013"))
    {
        fixture.banco->execute(
            QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                                 VALUES (?, ?, ?, ?))"),
            {numero, propria, data, valor});
    }
    // The declaration's payments of one kind.
    int pagamentos(std::int32_t numero, bool propria) const
    {
        return platform::db::Recordset::snapshot(
                   fixture.banco,
                   QStringLiteral(
                       R"(SELECT "PagtoID" FROM "tblPagamento" WHERE "NroQOR" = ? AND "OpPróprias" = ?)"),
                   {numero, propria})
            .recordCount();
    }

    // The explanation that a click on the item node of that key under tab `aba` shows.
    static QString explica(const QString& aba, const QString& chave)
    {
        return explicaNo({chave, chave.mid(2), aba, aba + u'\\' + chave.mid(2)});
    }

    // The items a group adds for these keys: its header first, then one item per key, labelled by the
    // key without its letter and colon (at most `rotulo` characters of it).
    static QList<QStringList> itensEsperados(const QString& aba, const QStringList& chaves,
                                             qsizetype rotulo = -1)
    {
        QList<QStringList> itens;
        if (!chaves.isEmpty()) {
            itens.append({aba, aba + u' '});
        }
        for (const QString& chave : chaves) {
            itens.append({aba, chave, chave.mid(2, rotulo)});
        }
        return itens;
    }

    const QString Ie = QStringLiteral("100000020117");
    DeclaracaoFixture fixture;
};

} // namespace Hulvane::test
