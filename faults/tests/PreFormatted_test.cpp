// The import of a pre-formatted file into the current declaration file, driven through its dialog as the
// user does (the file chosen, the list read, every row selected, Importar), with a full or failing disk at
// its file-changing calls, or the program killed there. The current file already holds declarations with
// rows in every child table, two of which the import replaces; the pre-formatted file brings a new one
// beside them. After each point, the next start must find the current file opening whole, each
// declaration and each taxpayer either as before or as the whole import leaves it, the pre-formatted file
// unchanged, success told only when every declaration arrived, and no scratch file left behind.
//
// Each fault strikes a sample of the calls of the size of the budget, shifted by a seed printed with the
// test: QOR_FAULT_SEED=<seed> runs that sample again.
#include "Sweep.h"
#include "data/database/MantemDB.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/ContextKeys.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/testing/ScriptedDialogs.h"
#include "prefile/import/ctlDlgPre.h"
#include "prefile/import/tests/ImportacaoFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace faults::test {
namespace {

const QString Corrente = QStringLiteral("MorvDB.mdb");
const QString Pre = QStringLiteral("declaracoes.prf");
const QString Operacao = QStringLiteral("importacao-pre-formatado");
const QString IePresente = QStringLiteral("100.000.020.117");
const QString IeNovo = QStringLiteral("123.456.785.119");

const char* const Invariants = "o arquivo corrente abre íntegro; cada declaração e cada contribuinte como antes "
                               "ou como a importação inteira; o pré-formatado intocado; sucesso só com todas "
                               "importadas; nenhum arquivo temporário sobra";

// The declarations the sweep looks at, by taxpayer and month: one the import leaves alone, one it brings
// and two it replaces.
const std::pair<const QString*, const char*> Declaracoes[] = {
    {&IePresente, "02/2012"}, {&IePresente, "03/2012"}, {&IeNovo, "03/2012"}, {&IeNovo, "04/2012"}};
const QString* const Contribuintes[] = {&IePresente, &IeNovo};

// What the current file holds: each declaration's rows (its taxpayer's apart), each taxpayer's row.
using Retrato = std::map<QString, QList<QStringList>>;

// The program's per-user, settings and scratch folders for the files of `pasta`, beside them: the points
// of a sweep run at once, each with its own current file.
void apontaPara(const QString& pasta)
{
    const QString proprias = pasta + QStringLiteral("-qor/");
    for (const char* pastaPropria : {"usuario", "config", "tmp"}) {
        QDir().mkpath(proprias + QLatin1StringView(pastaPropria));
    }
    qputenv("TMPDIR", QFile::encodeName(proprias + QStringLiteral("tmp")));
    platform::Paths::setOverrides(platform::Paths::dataDir(), proprias + QStringLiteral("usuario"),
                                  proprias + QStringLiteral("config"));
    platform::Settings::write(platform::context::DbAtual, pasta + u'/' + Corrente);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
}

// The user's import of every declaration of the file in the folder: the file chosen, a click on the first
// row of the list and Shift+End, Importar, every question answered yes (the taxpayer overwritten, the
// month replaced), then the dialog closed.
void importaTudo(const QString& pasta, const QString& arquivo, platform::test::ScriptedDialogs& dialogs)
{
    Corvilt::ctlDlgPre dialogo;
    dialogo.show();
    dialogs.chooseNextFile(pasta + u'/' + arquivo);
    dialogo.findChild<QPushButton*>(QStringLiteral("butSelecionarArquivo"))->click();
    auto& lista = *dialogo.findChild<QTreeWidget*>(QStringLiteral("ListViewQORs"));
    if (lista.topLevelItemCount() == 0) {
        return; // the reading failed, and told why
    }
    lista.setFocus();
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.topLevelItem(0)).center());
    QTest::keyClick(&lista, Qt::Key_End, Qt::ShiftModifier);
    for (int i = 0; i < 8; ++i) {
        dialogs.answerNext(platform::Answer::Yes);
    }
    dialogo.findChild<QPushButton*>(QStringLiteral("butImportar"))->click();
}

void esquece()
{
    Fenlow::MantemDB::resetForTests();
    platform::db::Workspace::resetForTests();
}

// Points per kind of fault: each costs a copy of the files, a reading, an import and a check.
constexpr long Budget = 14;

class PreFormattedImportFaults : public Corvilt::test::ImportacaoFixture {
protected:
    // What the next start finds in the current file, or the reason it does not open whole.
    static std::optional<Retrato> retratoDe(const QString& caminho, QString& problema)
    {
        const auto banco = openedWhole(caminho, problema);
        if (!banco) {
            return std::nullopt;
        }
        Retrato retrato;
        for (const auto& [ie, mes] : Declaracoes) {
            QList<QStringList> linhas = linhasDe(banco, *ie, QString::fromLatin1(mes));
            QList<QStringList> contribuinte;
            while (!linhas.isEmpty() && linhas.first().first() == u"tblContribuinte") {
                contribuinte.append(linhas.takeFirst());
            }
            retrato[*ie] = contribuinte;
            retrato[*ie + u' ' + QString::fromLatin1(mes)] = linhas;
        }
        return retrato;
    }

    PreFormattedImportFaults()
    {
        // The current file: the fixture's taxpayer 100.000.020.117 with its February, then March and April
        // of 123.456.785.119 imported from a file with rows in every table.
        if (!corrente) {
            return;
        }
        corrente->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = ?)"),
                          {QStringLiteral("Distribuidora Águas Claras")});
        le(Grasko::test::joined(Grasko::test::validLines()));
        importa({0, 1});
        EXPECT_TRUE(dialogs.texts().join(u'|').contains(u"sucesso")) << dialogs.texts().join(u'|').toStdString();
        dialogo.reset();
        corrente.reset();
        esquece();
        preparado = leitura.env.path(QStringLiteral("preparado"));
        QDir().mkpath(preparado);
        EXPECT_TRUE(QFile::copy(leitura.env.userDir() + u'/' + Corrente, preparado + u'/' + Corrente));
        conteudo = tresDeclaracoes();
        QFile pre(preparado + u'/' + Pre);
        EXPECT_TRUE(pre.open(QIODevice::WriteOnly) && pre.write(conteudo) == conteudo.size());
        pre.close();

        QString problema;
        antes = retratoDe(preparado + u'/' + Corrente, problema).value_or(Retrato{});
        // The whole import, unarmed, on a copy.
        const QString inteira = leitura.env.path(QStringLiteral("inteira"));
        const Outcome feita = runWhole(passos(), preparado, inteira);
        EXPECT_TRUE(feita.succeeded) << feita.message.toStdString();
        depois = retratoDe(inteira + u'/' + Corrente, problema).value_or(Retrato{});
        EXPECT_EQ(problema.toStdString(), "");
        EXPECT_NE(antes, depois);
        for (const auto& [chave, linhas] : depois) {
            EXPECT_FALSE(linhas.isEmpty()) << qPrintable(chave);
        }
        platform::Paths::setOverrides(leitura.env.dataDir(), leitura.env.userDir(), leitura.env.settingsDir());
    }

    Steps passos()
    {
        return {[](const QString& pasta) {
                    apontaPara(pasta);
                    return runInWindow(pasta + u'/' + Corrente, [&pasta](platform::test::ScriptedDialogs& respostas) {
                        importaTudo(pasta, Pre, respostas);
                    });
                },
                [this](const QString& pasta, const Outcome& outcome, bool morto) {
                    apontaPara(pasta);
                    sweepAsNextStart(pasta, morto);
                    QStringList problemas;
                    QString problema;
                    const auto retrato = retratoDe(pasta + u'/' + Corrente, problema);
                    platform::db::Workspace::resetForTests();
                    if (!problema.isEmpty()) {
                        problemas.append(problema);
                    }
                    if (retrato) {
                        for (const auto& [chave, linhas] : *retrato) {
                            if (linhas != antes.at(chave) && linhas != depois.at(chave)) {
                                problemas.append(QStringLiteral("%1 pela metade (%2 linhas)").arg(chave).arg(linhas.size()));
                            }
                        }
                        if (outcome.succeeded && *retrato != depois) {
                            problemas.append(QStringLiteral("sucesso relatado, importação incompleta"));
                        }
                    }
                    QFile pre(pasta + u'/' + Pre);
                    if (!pre.open(QIODevice::ReadOnly) || pre.readAll() != conteudo) {
                        problemas.append(QStringLiteral("o arquivo pré-formatado mudou"));
                    }
                    problemas.append(leftoversIn(pasta, {Corrente, Pre}));
                    problemas.append(scratchLeftovers(pasta + QStringLiteral("-qor")));
                    QDir(pasta + QStringLiteral("-qor")).removeRecursively();
                    return problemas;
                }};
    }

    std::vector<Verdict> varre(std::initializer_list<Shim::Fault> faltas)
    {
        return sweep(Operacao, passos(), preparado, leitura.env.path(QStringLiteral("varredura")),
                     Budget, faltas, Invariants);
    }

    static std::string rastro(const Verdict& v) { return pointTrace(Operacao, v); }

    QString preparado;
    QByteArray conteudo;
    Retrato antes;
    Retrato depois;
};

TEST_F(PreFormattedImportFaults, AFullOrFailingDiskAtAnyCallLosesNothingAndTellsTheFailure)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    expectSound(varre({Shim::Fault::NoSpace, Shim::Fault::Failing}), &rastro);
}

TEST_F(PreFormattedImportFaults, AKillAtAnyCallLosesNothing)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    expectSound(varre({Shim::Fault::Kill}), &rastro);
}

} // namespace
} // namespace faults::test
