// The exchange of declarations between declaration files, driven through its windows as the user does,
// with a full or failing disk at its file-changing calls, or the program killed there: the export onto
// an existing exchange file, and the import of an exchange file (its opening included) into the current
// file, which holds the same declarations with rows in every child table. After each point, the next
// start must find every file opening whole, no committed row lost, success told only when the result is
// whole, and no scratch file left behind.
//
// Each operation is struck at a sample of its calls of the size of its budget, shifted by a seed printed
// with the test: QOR_FAULT_SEED=<seed> runs that sample again.
#include "Sweep.h"
#include "data/database/MantemDB.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Workspace.h"
#include "platform/testing/ScriptedDialogs.h"
#include "transmit/Bexolan/ctl_ImportarQORs.h"
#include "transmit/Falquor/ctl_ExportarQORs.h"
#include "transmit/tests/TrocaFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace faults::test {
namespace {

using platform::db::FieldType;

const QString Corrente = QStringLiteral("Declarações.mdb");
const QString Troca = QStringLiteral("troca.mdb");

const char* const Invariants = "cada arquivo abre íntegro; nada confirmado se perde; sucesso só de resultado "
                               "inteiro; nenhum arquivo temporário sobra";

// The rows of every table of a declaration file, and its declarations found consistent.
using Linhas = std::map<QString, qint64>;

// What an import changes in the current file, which holds the declarations it brings: each arrives not
// consistent, and without its payments.
const QString Consistentes = QStringLiteral("consistentes");
const QString Pagamentos = QStringLiteral("tblPagamento");

bool importada(const Linhas& linhas)
{
    return linhas.at(Consistentes) == 0 && linhas.count(Pagamentos) == 1 && linhas.at(Pagamentos) == 0;
}

Linhas semMarcas(Linhas linhas)
{
    linhas.erase(Consistentes);
    linhas.erase(Pagamentos);
    return linhas;
}

// The rows of the file, or the reason it does not open whole; the next start repairs it first.
std::optional<Linhas> linhasDe(const QString& caminho, QString& problema)
{
    const auto banco = openedWhole(caminho, problema);
    if (!banco) {
        return std::nullopt;
    }
    try {
        Linhas linhas;
        for (const QString& tabela : platform::db::Schema(*banco).tables()) {
            linhas[tabela] = banco->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(platform::db::quoted(tabela)),
                                           {}, FieldType::Long)
                                 .toLong();
        }
        linhas[Consistentes] =
            banco->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblQOR" WHERE "Consistente" = -1)"), {},
                          FieldType::Long)
                .toLong();
        return linhas;
    } catch (const platform::Error& erro) {
        problema = caminho + QStringLiteral(": não se lê (%1 %2)").arg(erro.number()).arg(erro.message());
        return std::nullopt;
    }
}

QString texto(const std::optional<Linhas>& linhas)
{
    if (!linhas) {
        return QStringLiteral("(não abre)");
    }
    QStringList partes;
    for (const auto& [tabela, n] : *linhas) {
        partes.append(tabela + u' ' + QString::number(n));
    }
    return partes.join(u',');
}

// The program's per-user and settings folders for the files of `folder`, beside them: the points of a
// sweep run at once, each with its own current file.
void apontaPara(const QString& pasta)
{
    const QString proprias = pasta + QStringLiteral("-qor");
    QDir().mkpath(proprias + QStringLiteral("/usuario"));
    QDir().mkpath(proprias + QStringLiteral("/config"));
    platform::Paths::setOverrides(platform::Paths::dataDir(), proprias + QStringLiteral("/usuario"),
                                  proprias + QStringLiteral("/config"));
    platform::Settings::write(platform::context::DbAtual, pasta + u'/' + Corrente);
}

// One way of exchanging declarations, as the user does it in its window.
struct Troca_ {
    const char* nome;
    // Run in its window on the files of the folder, opened as the program's start does.
    void (*roda)(const QString& pasta, platform::test::ScriptedDialogs& dialogs);
    // Where the run writes: the file whose rows change.
    const QString* alvo;
};

void selecionaTodas(QTreeWidget& lista)
{
    // A click on the first row, then Shift+End, as the user selects the whole list.
    lista.setFocus();
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.topLevelItem(0)).center());
    QTest::keyClick(&lista, Qt::Key_End, Qt::ShiftModifier);
}

void exporta(const QString& pasta, platform::test::ScriptedDialogs& dialogs)
{
    Falquor::ctl_ExportarQORs janela;
    janela.show();
    selecionaTodas(*janela.ListViewQORs);
    dialogs.chooseNextFile(pasta + u'/' + Troca);
    // "O nome do arquivo já existe! ...": Sim.
    dialogs.answerNext(platform::Answer::Yes);
    janela.butExportar->click();
}

void importa(const QString& pasta, platform::test::ScriptedDialogs& dialogs)
{
    Bexolan::ctl_ImportarQORs janela;
    janela.show();
    janela.txtNomeArquivo->setFocus();
    QTest::keyClicks(janela.txtNomeArquivo, pasta + u'/' + Troca);
    QTest::keyClick(janela.txtNomeArquivo, Qt::Key_Return);
    if (janela.ListViewQORs->topLevelItemCount() == 0) {
        return; // the opening failed, and told why
    }
    selecionaTodas(*janela.ListViewQORs);
    // Overwrite each taxpayer, replace each month.
    for (int i = 0; i < 5; ++i) {
        dialogs.answerNext(platform::Answer::Yes);
    }
    janela.butImportar->click();
}

const Troca_ Trocas[] = {
    {"exportacao", &exporta, &Troca},
    {"importacao", &importa, &Corrente},
};

// Points per kind of fault: each costs a copy of both files, a run through the window and a check.
constexpr long Budget = 24;

class ExchangeFaults : public ::testing::TestWithParam<Troca_> {
protected:
    ExchangeFaults()
    {
        // The current file holds the declarations of the exchange file, all found consistent (which the
        // import takes back); the exchange file is the export of all of them; the existing file the export
        // replaces holds March alone.
        auto& banco = *fixture.arquivo.banco;
        banco.execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
        preparado = fixture.path(QStringLiteral("preparado"));
        QDir().mkpath(preparado);
        const bool exportacao = GetParam().alvo == &Troca;
        fixture.exporta(preparado + u'/' + Troca, exportacao ? QList<std::int32_t>{fixture.marco}
                                                             : QList<std::int32_t>{fixture.marco, fixture.junho,
                                                                                   fixture.res});
        const QString completo = fixture.path(QStringLiteral("completo.mdb"));
        fixture.exporta(completo, {fixture.marco, fixture.junho, fixture.res});
        const QString corrente = fixture.arquivo.ambiente.userDir() + QStringLiteral("/Declarações.mdb");
        fixture.arquivo.banco.reset();
        Fenlow::MantemDB::resetForTests();
        platform::db::Workspace::resetForTests();
        EXPECT_TRUE(QFile::copy(corrente, preparado + u'/' + Corrente));
        QString problema;
        antes = linhasDe(preparado + u'/' + *GetParam().alvo, problema).value_or(Linhas{});
        intocado = linhasDe(preparado + u'/' + (exportacao ? Corrente : Troca), problema).value_or(Linhas{});
        EXPECT_EQ(problema.toStdString(), "");
        if (exportacao) {
            depois = linhasDe(completo, problema).value_or(Linhas{});
        }
    }

    Steps passos()
    {
        const Troca_ troca = GetParam();
        return {[troca](const QString& pasta) {
                    apontaPara(pasta);
                    return runInWindow(pasta + u'/' + Corrente, [&](platform::test::ScriptedDialogs& dialogs) {
                        troca.roda(pasta, dialogs);
                    });
                },
                [this, troca](const QString& pasta, const Outcome& outcome, bool morto) {
                    apontaPara(pasta);
                    sweepAsNextStart(pasta, morto);
                    QStringList problemas;
                    QString problema;
                    const auto alvo = linhasDe(pasta + u'/' + *troca.alvo, problema);
                    const auto outro = linhasDe(pasta + u'/' + (troca.alvo == &Troca ? Corrente : Troca), problema);
                    platform::db::Workspace::resetForTests();
                    if (!problema.isEmpty()) {
                        problemas.append(problema);
                    }
                    if (outro && *outro != intocado) {
                        problemas.append(QStringLiteral("o arquivo lido mudou: ") + texto(outro));
                    }
                    if (alvo) {
                        const bool exportacao = troca.alvo == &Troca;
                        const bool comoAntes = *alvo == antes;
                        const bool inteiro = exportacao ? *alvo == *depois : importada(*alvo);
                        if (!exportacao && semMarcas(*alvo) != semMarcas(antes)) {
                            problemas.append(QStringLiteral("linhas perdidas: ") + texto(alvo));
                        }
                        if (outcome.succeeded && !inteiro) {
                            problemas.append(QStringLiteral("sucesso relatado, resultado incompleto: ") + texto(alvo));
                        }
                        if (morto && !comoAntes && !inteiro) {
                            problemas.append(QStringLiteral("resultado pela metade: ") + texto(alvo));
                        }
                        // Once in place, a replacement is told as done.
                        if (exportacao && !outcome.succeeded && !morto && !comoAntes) {
                            problemas.append(QStringLiteral("falha relatada, arquivo substituído: ") + texto(alvo));
                        }
                    }
                    problemas.append(leftoversIn(pasta, {Corrente, Troca}));
                    QDir(pasta + QStringLiteral("-qor")).removeRecursively();
                    return problemas;
                }};
    }

    std::vector<Verdict> varre(std::initializer_list<Shim::Fault> faltas)
    {
        return sweep(QString::fromLatin1(GetParam().nome), passos(), preparado, fixture.path(QStringLiteral("varredura")),
                     Budget, faltas, Invariants);
    }

    std::string rastro(const Verdict& v) const { return pointTrace(QString::fromLatin1(GetParam().nome), v); }

    transmit::test::TrocaFixture fixture;
    QString preparado;
    Linhas antes;
    Linhas intocado;
    std::optional<Linhas> depois;
};

TEST_P(ExchangeFaults, AFullOrFailingDiskAtAnyCallLosesNothingAndTellsTheFailure)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    expectSound(varre({Shim::Fault::NoSpace, Shim::Fault::Failing}), [this](const Verdict& v) { return rastro(v); });
}

TEST_P(ExchangeFaults, AKillAtAnyCallLosesNothing)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    expectSound(varre({Shim::Fault::Kill}), [this](const Verdict& v) { return rastro(v); });
}

INSTANTIATE_TEST_SUITE_P(Trocas, ExchangeFaults, ::testing::ValuesIn(Trocas),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace faults::test
