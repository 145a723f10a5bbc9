#include "editors/Dovrik/tests/Detalhes.h"
#include "platform/testing/ClippedTexts.h"

#include <QDate>

namespace Dovrik::test {
namespace {

// Every detail dialog, opened on one stored row so that its cells are shown too: the code that opens it,
// the reference month, which side of the catalogue the code is on, and the row its table holds, bound to
// the occurrence's key, the row's value and, for a row with a period, its first and last month.
struct Dialogo {
    const char* codigo;
    const char* referencia;
    bool proprias;
    const char* linha;
    std::int64_t centavos = 123456789;
    bool periodo = false;
};

const char* const Remetente = R"(INSERT INTO "tblIEsRemetente" VALUES (?, '300.000.003.114', ?))";

const Dialogo dialogos[] = {
    {"007.04", "03/2010", true, Remetente},
    {"002.25", "03/2013", true, Remetente},
    {"002.18", "03/2013", true, Remetente},
    {"002.19", "03/2013", true, Remetente},
    {"007.02", "03/2013", false,
     R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "Valor", "NF")
        VALUES (?, '300.000.003.114', ?, '0'))"},
    {"007.01", "03/2013", false,
     R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "Valor", "NF")
        VALUES (?, '300.000.003.114', ?, '000000123'))"},
    {"002.10", "03/2013", true,
     R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "Valor", "NF", "DataInicio", "DataFim")
        VALUES (?, '300.000.003.114', ?, '000000123', ?, ?))",
     123456789, true},
    {"002.11", "03/2013", true,
     R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "Valor", "NF", "DataInicio", "DataFim")
        VALUES (?, '300.000.003.114', ?, '0', ?, ?))",
     123456789, true},
    // The fixture's taxpayer's code for 1.234 under 002.20.
    {"002.20", "03/2013", true, R"(INSERT INTO "tblRecibosCredito" VALUES (?, 'ay0k.cico.ab12', ?))", 123400},
};

class DetailDialog : public DetalheAberto {
protected:
    // Opens each dialog of the table on `linhas` copies of its row, each with its own IE or code, runs
    // `roteiro` on it and leaves it by `Sair`.
    void abreCada(const std::function<void(QDialog&)>& roteiro, int linhas = 1)
    {
        for (const Dialogo& dialogo : dialogos) {
            SCOPED_TRACE(dialogo.codigo);
            const QString codigo = QString::fromLatin1(dialogo.codigo);
            const auto numero = declaracao(QString::fromLatin1(dialogo.referencia));
            const auto chave = ocorrencia(numero, codigo, reais(1), dialogo.proprias);
            QList<platform::Value> valores{chave, platform::Currency::fromCents(dialogo.centavos)};
            if (dialogo.periodo) {
                valores << platform::Value(QDate(2013, 2, 20)) << platform::Value(QDate(2013, 3, 20));
            }
            for (int i = 0; i < linhas; ++i) {
                const QString linha = QString::fromUtf8(dialogo.linha)
                                          .replace(QLatin1String("003.114'"), QString("003.1%1'").arg(14 + i))
                                          .replace(QLatin1String("ab12'"), QString("ab%1'").arg(12 + i));
                banco->execute(linha, valores);
            }
            abre(numero, codigo.left(3), dialogo.proprias);
            abreDetalhe(codigo, [&](QDialog& d) {
                EXPECT_EQ(lv(d)->topLevelItemCount(), linhas);
                roteiro(d);
                botao(d, "Sair")->click();
            });
            janela.leave();
            delete lista;
        }
    }
};

TEST_F(DetailDialog, EveryTextShowsWholeAtTheProgramsFont)
{
    abreCada([](QDialog& d) { EXPECT_EQ(platform::test::clippedTexts(d).join(u'\n').toStdString(), ""); });
}

// With five rows or more a list widens for its scroll bar; it must still end inside its window.
TEST_F(DetailDialog, NoCaptionOrBoxRunsIntoTheButtons)
{
    for (const int linhas : {1, 6}) {
        SCOPED_TRACE(linhas);
        abreCada(
            [](QDialog& d) {
                const QPushButton* botoes[] = {botao(d, "Sair"), botao(d, "Remover"), botao(d, "Inserir")};
                for (const QWidget* w : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    // The focus traps are buttons laid outside the window on purpose.
                    if (qobject_cast<const QPushButton*>(w)) {
                        continue;
                    }
                    EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
                    for (const QPushButton* b : botoes) {
                        EXPECT_FALSE(w->geometry().intersects(b->geometry()))
                            << w->objectName().toStdString() << " / " << b->objectName().toStdString();
                    }
                }
            },
            linhas);
    }
}

} // namespace
} // namespace Dovrik::test
