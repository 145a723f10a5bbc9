/*
 * Builds a declaration file in SQL and then works the assessment pages as a user would, through
 * focus, keys and clicks. Rows are written and read directly in the database, past the editors, so
 * a test can compare what a page shows with what is stored. Order matters in the window helpers:
 * what answers a dialog is installed before the click that opens it.
 */
#include "editors/testing/ApuracaoFixture.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/testing/ControlWindow.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/ListaSubitem.h"
#include "editors/Dovrik/frmSubitem.h"
#include "data/objects/ICMS.h"
#include "editors/pagina/PaginaApuracao.h"
#include "editors/testing/DialogoVUNEConfirmado.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"
#include "platform/testing/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace editors::test {

ApuracaoFixture::ApuracaoFixture()
{
    // This state outlives the fixture, so it is cleared here and again in the destructor; a test
    // neither inherits it nor leaves it behind.
    Fenlow::ICMS::resetForTests();
    Dovrik::reiniciaGlobais();
    // The catalogue of the main file comes before the fixed tables' own.
    banco->execute(QStringLiteral(R"(CREATE TABLE "tblQuadroOcorrências" ("CódSubItem" TEXT(6),
        "OpPróprias" INT_BOOLEAN, "Ocorrência" TEXT_MEMO, "FLegal" TEXT_MEMO))"));
    // Seven codes on two sides give fourteen rows; the values go in by position, so they follow
    // the column order of the CREATE TABLE above.
    for (const char* codigo : {"002.00", "002.02", "003.02", "007.02", "008.02", "014.00", "014.02"}) {
        for (const bool proprias : {true, false}) {
            banco->execute(QStringLiteral(R"(INSERT INTO "tblQuadroOcorrências" VALUES (?, ?, ?, ?))"),
                           {QString::fromLatin1(codigo), proprias, QStringLiteral("Texto"),
                            QStringLiteral("Lei")});
        }
    }
}

ApuracaoFixture::~ApuracaoFixture()
{
    Fenlow::ICMS::resetForTests();
    Dovrik::reiniciaGlobais();
}

void ApuracaoFixture::ocorrencia(std::int32_t nroQor, const QString& codigo, platform::Currency valor,
                                 bool proprias)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor",
        "OpPróprias", "Ocorrência", "FLegal") VALUES (?, ?, ?, ?, 'Texto', 'Lei'))"),
                   {nroQor, codigo, valor, proprias});
}

void ApuracaoFixture::atribuiDeclaracao(std::int32_t nroQor, const QString& coluna, platform::Currency valor)
{
    // A column name cannot be bound as a parameter, so it is quoted into the text while the amount
    // and the number are bound.
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET %1 = ? WHERE "NroQOR" = ?)")
                       .arg(platform::db::quoted(coluna)),
                   {valor, nroQor});
}

platform::Value ApuracaoFixture::quantiaDaDeclaracao(std::int32_t nroQor, const QString& coluna) const
{
    return banco->scalar(QStringLiteral(R"(SELECT %1 FROM "tblQOR" WHERE "NroQOR" = ?)")
                             .arg(platform::db::quoted(coluna)),
                         {nroQor}, platform::db::FieldType::Currency);
}

QString ApuracaoFixture::origem(std::int32_t nroQor) const
{
    return consulta(QStringLiteral(R"(SELECT "OrigemPrefDig" FROM "tblQOR" WHERE "NroQOR" = ?)"), {nroQor})
        .textOrEmpty();
}

void ApuracaoFixture::recusaGravar(const QString& coluna)
{
    // The trigger fires for an update that names the column, even with an unchanged value, and
    // ABORT undoes that statement. Starting amounts therefore have to be set before this call, and
    // the fixed trigger name allows one refused column per database.
    banco->execute(QStringLiteral(R"(CREATE TRIGGER "recusa" BEFORE UPDATE OF %1 ON "tblQOR"
        BEGIN SELECT RAISE(ABORT, 'recusado'); END)")
                       .arg(platform::db::quoted(coluna)));
}

void ApuracaoFixture::naJanelaDeSubitem(QString* titulo, const QString& valor)
{
    // The callback runs only when the window opens, so call this before the action that opens it;
    // `titulo` is written then and must still exist.
    platform::test::whenModalShown<Dovrik::frmSubitem>(
        [this, titulo, valor](Dovrik::frmSubitem& janela) {
            *titulo = janela.windowTitle();
            dialogs.clear();
            if (!valor.isEmpty()) {
                Dovrik::ListaSubitem& lista = janela.ctl_Subitem();
                std::int16_t primeira = 1;
                lista.grade().SelecionaLinha(primeira);
                lista.abreLinhaAtual();
                QTest::keyClicks(lista.txtValor().findChild<QLineEdit*>(QStringLiteral("Lbl")), valor);
            }
            janela.close();
        });
}

ApuracaoFixture::Textos ApuracaoFixture::textos(const QWidget& controle)
{
    Textos mostrados;
    for (const QLabel* rotulo : controle.findChildren<QLabel*>()) {
        if (rotulo->objectName().startsWith(u"txt")) {
            mostrados[rotulo->objectName()] = rotulo->text();
        }
    }
    // Boxes are added after the labels and would replace a label's entry of the same name.
    for (const auto* caixa : controle.findChildren<Kesmalt::ctl_CurrencyBox*>()) {
        mostrados[caixa->objectName()] = caixa->Text();
    }
    return mostrados;
}

void ApuracaoFixture::digita(platform::test::ControlWindow& janela, Kesmalt::ctl_CurrencyBox& caixa,
                             const QString& texto)
{
    janela.focus(&caixa);
    auto* linha = caixa.findChild<QLineEdit*>(QStringLiteral("Lbl"));
    // Without the selection the keys would be added to the old amount instead of replacing it.
    linha->selectAll();
    QTest::keyClicks(linha, texto);
}

QStringList ApuracaoFixture::guiaDoBotao(pagina::PaginaApuracao& pagina, const QString& vencimento)
{
    QStringList exibidas;
    pagina.setPergunta(std::make_unique<DialogoVUNEConfirmado>(vencimento));
    // Runs inside click() below, so the list is filled before the return; it stays empty when no
    // slip is shown.
    pagina.setExibir([&](const std::shared_ptr<platform::db::Database>& rascunho) {
        const auto guia = platform::db::Recordset::table(rascunho, QStringLiteral("tblVUNE"));
        exibidas << guia.field(QStringLiteral("ValorReceita")).textOrEmpty()
                 << guia.field(QStringLiteral("DataVencimento")).textOrEmpty();
    });
    pagina.butVUNE().click();
    return exibidas;
}

} // namespace editors::test
