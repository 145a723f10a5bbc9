#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/testing/ControlWindow.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Istrevan/ctl_TORLU.h"
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Installation.h"
#include "platform/InstalledData.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "prefile/import/tests/ImportacaoFixture.h"
#include "prefile/writer/GeraPrf.h"
#include "reports/RelatorioTORLU.h"
#include "reports/engine/testing/Conferencia.h"
#include "reports/frmFiguras.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Corvilt::test::ImportacaoFixture;
using platform::Currency;

// A declaration written by this program's writer into a pre-formatted file, read back and copied into the
// current file, whose municipal shares name municipalities of the shipped table by codes with leading
// zeros: Águas Claras (0012) and Itaúna (1001).
class DeclaracaoDeIdaEVolta : public ImportacaoFixture {
protected:
    static inline const QDate Marco{2012, 3, 20};

    // The file the writer makes from a declaration file of its own, which is current while it writes.
    QByteArray escrita()
    {
        const QString atual = platform::Settings::read(platform::context::DbAtual);
        const QString origem = leitura.env.userDir() + QStringLiteral("/Origem.mdb");
        const auto banco = Fenlow::test::abreArquivoNovo(origem, IeNovo);
        if (!banco) {
            return {};
        }
        banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = ?, "RazãoSocial" = ?)"),
                       {QStringLiteral("11444777000161"), QStringLiteral("Laticínios Pará Ltda.")});
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "OrigemPrefDig",
                                      "Autenticação") VALUES (?, 1, '01', ?, '0', ?))"),
            {IeNovo, Marco, QStringLiteral("0123456789abcdef0123456789ABCDEF")});
        const auto nro = static_cast<std::int32_t>(banco->lastInsertRowId());
        for (const auto& [municipio, centavos] : {std::pair{u"1001", 75000}, std::pair{u"0012", 123456}}) {
            banco->execute(
                QStringLiteral(R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor")
                                          VALUES (?, '1.2', ?, ?))"),
                {nro, QString::fromUtf16(municipio), Currency::fromCents(centavos)});
        }
        const QString arquivo = leitura.env.path(QStringLiteral("escrito.prf"));
        Ivrandel::GeraPrf escritor;
        escritor.GravaRegistroMestre(arquivo, 1, false);
        escritor.GravaDocFiscal(IeNovo, Marco, false);
        platform::Settings::write(platform::context::DbAtual, atual);
        QFile lido(arquivo);
        QByteArray conteudo = lido.open(QIODevice::ReadOnly) ? lido.readAll() : QByteArray();
        // The master record says which program wrote the file: the reader takes files of the accounting
        // programs, whose front-end version is "0000", and refuses this program's own "0800". Every record
        // below it is the writer's as written.
        return conteudo.size() > 22 ? conteudo.replace(18, 4, "0000") : QByteArray();
    }

    // What a report needs of the installation: its pictures, installed beside the fixed tables as the build
    // installs them, and the names of the government and its tax department.
    void instalaRelatorios()
    {
        leitura.env.setInstallationValue(platform::Installation::ReportGovernment.toString(),
                                         QStringLiteral("Governo do Estado"));
        leitura.env.setInstallationValue(platform::Installation::ReportTaxDepartment.toString(),
                                         QStringLiteral("Secretaria da Fazenda"));
        const QString instaladas = platform::installedDataDir();
        for (const QString& figura : Pelmar::frmFiguras::arquivos()) {
            if (!QFile::copy(instaladas + u'/' + figura, leitura.env.dataDir() + u'/' + figura)) {
                ADD_FAILURE() << "the picture " << figura.toStdString() << " could not be installed";
            }
        }
    }

    QString nroCopiado() const
    {
        const auto linhas =
            consulta(corrente, QStringLiteral(R"(SELECT "NroQOR" FROM "tblQOR" WHERE "IE" = ?)"), {IeNovo});
        return linhas.size() == 1 ? linhas[0][0] : QString();
    }
};

TEST_F(DeclaracaoDeIdaEVolta, AMunicipalityCodeWithLeadingZerosReachesThePageAndTheReportUnchanged)
{
    const QByteArray arquivo = escrita();
    ASSERT_TRUE(arquivo.contains("301200012")) << "record 30 of code 1.2 in municipality 00012";
    le(arquivo);
    ASSERT_EQ(itens().size(), 1) << dialogs.texts().join(u'\n').toStdString();
    importa({0});
    const QString nro = nroCopiado();
    ASSERT_FALSE(nro.isEmpty());
    const QList<QStringList> esperados{{QStringLiteral("0012"), QStringLiteral("Águas Claras")},
                                       {QStringLiteral("1001"), QStringLiteral("Itaúna")}};
    EXPECT_EQ(consulta(corrente, QStringLiteral(R"(SELECT t."Município", m."Município" FROM "tblTORLU" t
                                         LEFT JOIN "tblMunicípios" m ON m."CódMunicípio" = t."Município"
                                         WHERE t."NroQOR" = ? ORDER BY t."Município")"),
                       {nro.toInt()}),
              esperados);

    // The page lists both by name and offers neither again.
    platform::test::ControlWindow janela;
    auto* pagina = janela.add(new Istrevan::ctl_TORLU);
    janela.show();
    pagina->setNroQOR(nro.toInt());
    pagina->setFocus(Qt::OtherFocusReason);
    auto* codigos1 = pagina->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    QTest::mouseClick(codigos1->tabBar(), Qt::LeftButton, {}, codigos1->tabBar()->tabRect(1).center());
    Gorvent::ctl_TORLU1e2& editor = pagina->editorPorMunicipio(QStringLiteral("1.2"));
    const auto& grade = *editor.findChild<Oskavin::ctl_ListaGrid*>();
    QStringList listados;
    for (int linha = 1; linha <= grade.Rows(); ++linha) {
        listados << grade.TextMatrix(linha, 0) + u'=' + grade.TextMatrix(linha, 1);
    }
    EXPECT_EQ(listados,
              (QStringList{QStringLiteral("Águas Claras=1.234,56"), QStringLiteral("Itaúna=750,00")}));
    const auto& ofertados = *editor.findChild<QComboBox*>(QStringLiteral("cmbMunicípio"));
    ASSERT_GT(ofertados.count(), 0);
    for (const QStringList& municipio : esperados) {
        EXPECT_EQ(ofertados.findText(municipio[1]), -1) << municipio[1].toStdString();
    }

    // The report keeps both rows under their names.
    instalaRelatorios();
    Pelmar::RelatorioTORLUBCodigo1 relatorio;
    relatorio.Construir(corrente, IeNovo, nro.toInt());
    ASSERT_EQ(relatorio.documento().quantidadePaginas(), 1);
    const QStringList textos = Pradlin::test::textos(relatorio.documento().paginas()[0]);
    for (const auto& [nome, valor] :
         {std::pair{u"Águas Claras", u"1.234,56"}, std::pair{u"Itaúna", u"750,00"}}) {
        const qsizetype linha = textos.indexOf(QString::fromUtf16(nome));
        ASSERT_GE(linha, 0) << QString::fromUtf16(nome).toStdString();
        EXPECT_EQ(textos.mid(linha, 4), (QStringList{QString::fromUtf16(nome), QStringLiteral("1.2"),
                                                     QString(), QString::fromUtf16(valor)}));
    }
    EXPECT_LT(textos.indexOf(QStringLiteral("Águas Claras")), textos.indexOf(QStringLiteral("Itaúna")));
    EXPECT_TRUE(textos.contains(QStringLiteral("1.984,56")));
}

} // namespace
