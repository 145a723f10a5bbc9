#include "editors/Dovrik/tests/Detalhes.h"

namespace Dovrik::test {
namespace {

const QString Valido1 = QStringLiteral("110000004114");

class InvoiceDialog : public DetalheAberto {
protected:
    // Stored rows as "IE NF value".
    QStringList gravados(std::int32_t codigo) const
    {
        QStringList todas;
        auto linhas = platform::db::Recordset::table(banco, QStringLiteral("tblIESubstituido"),
                                                     QStringLiteral(R"("Código" = ?)"), {codigo},
                                                     QStringLiteral(R"("NF")"));
        for (; !linhas.eof(); linhas.moveNext()) {
            todas << linhas.field(QStringLiteral("IESubstituido")).textOrEmpty() + u' ' +
                         linhas.field(QStringLiteral("NF")).textOrEmpty() + u' ' +
                         platform::formatMoney(linhas.field(QStringLiteral("Valor")).toCurrency());
        }
        return todas;
    }
};

TEST_F(InvoiceDialog, EachRowKeepsItsOwnStoredRowThroughARefusedNumber)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("007"), false);
    abreDetalhe(QStringLiteral("007.01"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"007.01");
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("007.01"));
        novaLinha(d, Valido1);
        EXPECT_EQ(gravados(codigo), textos({u"110.000.004.114 000000000 0,00"}));
        digitaNF(d, QStringLiteral("12a"));
        EXPECT_EQ(de<QLineEdit>(d, "NroNF")->text(), u"12") << "only digits";
        digitaValor(d, QStringLiteral("5"));
        EXPECT_EQ(de<QLineEdit>(d, "NroNF")->text(), u"000000012") << "padded when left";
        EXPECT_EQ(gravados(codigo), textos({u"110.000.004.114 000000012 5,00"}));

        novaLinha(d, Valido1);
        digitaNF(d, QStringLiteral("000000012"));
        EXPECT_EQ(gravados(codigo),
                  textos({u"110.000.004.114 000000001 0,00", u"110.000.004.114 000000012 5,00"}))
            << "the other row's number is not taken";
        digitaValor(d, QStringLiteral("3"));
        de<QLineEdit>(d, "NroNF")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(obs(d), u"Número da NF duplicado!");
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        digitaNF(d, QStringLiteral("13"));
        digitaValor(d, QStringLiteral("4"));
        EXPECT_EQ(gravados(codigo),
                  textos({u"110.000.004.114 000000012 5,00", u"110.000.004.114 000000013 4,00"}));
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(QStringLiteral("007.01")), 4), u"9,00");
}

TEST_F(InvoiceDialog, TheOwnIeAndAnIeBeginningWith8AreNotStored)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("007"), false);
    abreDetalhe(QStringLiteral("007.01"), [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("007.01"));
        for (const char16_t* ie : {u"100000020117", u"800000008116", u"110000004115", u"11000000"}) {
            SCOPED_TRACE(QString::fromUtf16(ie).toStdString());
            banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
            novaLinha(d, QString::fromUtf16(ie));
            saiDoIE(d);
            EXPECT_EQ(linhasDe(d), QStringList());
            EXPECT_TRUE(naoConsistente(numero))
                << "the removal marks the declaration, though nothing was stored";
        }
        EXPECT_EQ(gravados(codigo), QStringList());
        botao(d, "Sair")->click();
    });
}

} // namespace
} // namespace Dovrik::test
