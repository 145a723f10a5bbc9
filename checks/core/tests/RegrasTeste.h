#pragma once

#include "checks/core/Contexto.h"
#include "checks/core/Explicacoes.h"
#include "checks/core/tests/DeclaracaoFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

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
        for (const char16_t* tabela : {u"tblTORLU", u"tblDetalhesInterUFs", u"tblDetalhesCFOPs", u"tblQOR"}) {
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
