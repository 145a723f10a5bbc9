// QV's exchange of declarations under a full or failing disk at its file-changing calls, or the program
// killed there: the export through its window onto an existing exchange file, the import through its
// window, and the copy of each declaration on its own, without a window. The current file and the exchange
// file hold declarations with rows in every child table; the import replaces one declaration of the
// current file and brings two more, one of a new taxpayer. After each point, QV's next start must find the
// current file opening whole, each declaration and taxpayer either as before or as the whole step leaves
// it, the file read unchanged, success told only when the result is whole (and any declaration missing
// named in what was told), and no scratch file left behind.
//
// Each operation is struck at a sample of its calls of the size of its budget, shifted by a seed printed
// with the test: QOR_FAULT_SEED=<seed> runs that sample again.
#include "Sweep.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Workspace.h"
#include "platform/testing/ScriptedDialogs.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"
#include "second/shell/ListaTransferencia.h"
#include "second/shell/tests/ExchangeWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace faults::test {
namespace {

const QString Corrente = QStringLiteral("QVDB.mdb");
const QString Troca = QStringLiteral("troca.mdb");

const char* const Invariants = "o arquivo corrente abre íntegro; cada declaração e cada contribuinte como antes "
                               "ou como a operação inteira; o arquivo lido intocado; sucesso só de resultado "
                               "inteiro e cada declaração que falta nomeada; nenhum arquivo temporário sobra";

// What a QV file holds: each taxpayer's row and each declaration's rows, by taxpayer (and year).
using Retrato = std::map<QString, QStringList>;

Retrato retratoDe(platform::db::Database& banco)
{
    Retrato retrato;
    for (const QString& linha : QvTela::test::conteudo(banco)) {
        const QStringList campos = linha.split(u'|');
        retrato[campos[0] == u"tblContribuinte" ? campos[1] : campos[1] + QStringLiteral(" - ") + campos[2]].append(linha);
    }
    return retrato;
}

// The file as it stands, or the reason it does not open whole.
std::optional<Retrato> retratoDe(const QString& caminho, QString& problema)
{
    const auto banco = openedIntact(caminho, Marsolt::MantemDB::databasePassword(), problema);
    if (!banco) {
        return std::nullopt;
    }
    return retratoDe(*banco);
}

QString texto(const Retrato& retrato)
{
    QStringList partes;
    for (const auto& [chave, linhas] : retrato) {
        partes.append(QStringLiteral("%1 (%2)").arg(chave).arg(linhas.size()));
    }
    return partes.join(u',');
}

// QV's per-user, settings and scratch folders for the files of `pasta`, beside them: the points of a sweep
// run at once, each with its own current file.
void apontaPara(const QString& pasta, const QString& fixas, const QString& modelo)
{
    const QString proprias = pasta + QStringLiteral("-qv/");
    for (const char* propria : {"usuario", "config", "documentos", "tmp"}) {
        QDir().mkpath(proprias + QLatin1StringView(propria));
    }
    qputenv("TMPDIR", QFile::encodeName(proprias + QStringLiteral("tmp")));
    platform::Paths::setOverrides(platform::Paths::dataDir(), proprias + QStringLiteral("usuario"),
                                  proprias + QStringLiteral("config"), proprias + QStringLiteral("documentos"));
    platform::Settings::write(platform::context::QvTblFixas, fixas);
    platform::Settings::write(platform::context::QvDbModelo, modelo);
    platform::Settings::write(platform::context::QvDbAtual, pasta + u'/' + Corrente);
}

void selecionaTodas(QTreeWidget& lista)
{
    // A click on the first row, then Shift+End, as the user selects the whole list.
    lista.setFocus();
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.topLevelItem(0)).center());
    QTest::keyClick(&lista, Qt::Key_End, Qt::ShiftModifier);
}

void exporta(const QString& pasta, platform::test::ScriptedDialogs& dialogs)
{
    QV::FrmImportExport janela(QStringLiteral("Exportar"));
    platform::test::activate(&janela);
    if (janela.LV->topLevelItemCount() == 0) {
        return;
    }
    selecionaTodas(*janela.LV);
    dialogs.chooseNextFile(pasta + u'/' + Troca);
    // "O nome do arquivo já existe! ...": Sim.
    dialogs.answerNext(platform::Answer::Yes);
    janela.butImportar->click();
}

void importa(const QString& pasta, platform::test::ScriptedDialogs& dialogs)
{
    QV::FrmImportExport janela(QStringLiteral("Importar"));
    platform::test::activate(&janela);
    janela.txtNmArqImport->setFocus();
    QTest::keyClicks(janela.txtNmArqImport, pasta + u'/' + Troca);
    QTest::keyClick(janela.txtNmArqImport, Qt::Key_Return);
    if (janela.LV->topLevelItemCount() == 0) {
        return; // the opening failed, and told why
    }
    selecionaTodas(*janela.LV);
    // Replace the existing year.
    for (int i = 0; i < 3; ++i) {
        dialogs.answerNext(platform::Answer::Yes);
    }
    janela.butImportar->click();
}

// A declaration of the exchange file: its number there, taxpayer and year.
struct DaTroca {
    QString numero;
    QString ie;
    QString exercicio;
};

// One way of moving declarations between the files.
enum class Modo { Exportacao, Importacao, Copia };

struct Passagem {
    const char* nome;
    Modo modo;
};

const Passagem Passagens[] = {
    {"exportacao_qv", Modo::Exportacao},
    {"importacao_qv", Modo::Importacao},
    {"copia_qv", Modo::Copia},
};

// Points per kind of fault: each costs a copy of both files, QV's opening, the run and a check.
constexpr long Budget = 12;

class ExchangeQvFaults : public QvTela::test::ExchangeWindow, public ::testing::WithParamInterface<Passagem> {
protected:
    ExchangeQvFaults()
    {
        const bool exportacao = GetParam().modo == Modo::Exportacao;
        const QString ieC = QvTela::test::ieEndingIn(u'5', u'2');
        preparado = env.path(QStringLiteral("preparado"));
        QDir().mkpath(preparado);
        // The existing file an export replaces: an older export of another taxpayer's year.
        addTaxpayer(ieC, QStringLiteral("Bela Vista Indústria"));
        filled(ieC, 2000);
        const QString antigo = env.path(QStringLiteral("antigo.mdb"));
        exportaTudo(antigo);
        exec(QStringLiteral(R"(DELETE FROM "tblDeclaração")"));
        exec(QStringLiteral(R"(DELETE FROM "tblContribuinte")"));

        addTaxpayer(ieA, QStringLiteral("Águas Claras Ltda."));
        addTaxpayer(ieB, QStringLiteral("pará comércio de grãos"));
        const std::int32_t repetida = filled(ieA, 2001);
        filled(ieA, 2002);
        filled(ieB, 2003);
        const QString troca = env.path(Troca);
        exportaTudo(troca);
        if (!exportacao) {
            // The current file holds another year of 2001 of the taxpayer, and a taxpayer of its own.
            exec(QStringLiteral(R"(DELETE FROM "tblDeclaração" WHERE "Declaração" <> ?)"), {repetida});
            exec(QStringLiteral(R"(DELETE FROM "tblContribuinte" WHERE "IE" = ?)"), {ieB});
            exec(QStringLiteral(R"(UPDATE "tblTORLU" SET "Valor" = 99)"));
            addTaxpayer(ieC, QStringLiteral("Bela Vista Indústria"));
            filled(ieC, 2000);
        }
        Marsolt::MantemDB mantem;
        mantem.Db_Open(troca);
        platform::db::Statement numeros(*mantem.qvDB(troca),
                                        QStringLiteral(R"(SELECT "Declaração", "IE", "Exercício" FROM "tblDeclaração" )"
                                                       R"(ORDER BY "IE", "Exercício")"));
        while (numeros.step()) {
            daTroca.push_back({numeros.value(0).toText(), numeros.value(1).toText(), numeros.value(2).toText()});
        }
        mantem.Db_close(troca);
        mantem.Db_close(current());
        EXPECT_TRUE(QFile::copy(current(), preparado + u'/' + Corrente));
        EXPECT_TRUE(QFile::copy(exportacao ? antigo : troca, preparado + u'/' + Troca));
        Marsolt::MantemDB::resetForTests();
        platform::db::Workspace::resetForTests();

        QString problema;
        antes = retratoDe(preparado + u'/' + alvo(), problema).value_or(Retrato{});
        intocado = retratoDe(preparado + u'/' + lido(), problema).value_or(Retrato{});
        // The whole step, unarmed, on a copy.
        const QString inteira = env.path(QStringLiteral("inteira"));
        const Outcome feita = runWhole(passos(), preparado, inteira);
        EXPECT_TRUE(feita.succeeded) << feita.message.toStdString();
        depois = retratoDe(inteira + u'/' + alvo(), problema).value_or(Retrato{});
        EXPECT_EQ(problema.toStdString(), "");
        EXPECT_NE(texto(antes), texto(depois));
        for (const DaTroca& d : daTroca) {
            EXPECT_EQ(depois.count(d.ie + QStringLiteral(" - ") + d.exercicio), 1u) << texto(depois).toStdString();
        }
        platform::Paths::setOverrides(env.dataDir(), env.userDir(), env.settingsDir(), env.documentsDir());
    }

    void exportaTudo(const QString& caminho)
    {
        open(QStringLiteral("Exportar"));
        window->LV->selectAll();
        dialogs.chooseNextFile(caminho);
        window->butImportar->click();
        window.reset();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("A Exportação foi concluída com sucesso.")});
        dialogs.clear();
    }

    // The file the step writes, and the one it reads.
    QString alvo() const { return GetParam().modo == Modo::Exportacao ? Troca : Corrente; }
    QString lido() const { return GetParam().modo == Modo::Exportacao ? Corrente : Troca; }

    // The copy of each declaration of the exchange file into the current file, each on its own: success
    // when every one arrived; what failed, named as the window names it.
    static Outcome copiaCada(const QString& pasta, const std::vector<DaTroca>& declaracoes)
    {
        bool todas = true;
        QStringList falhas;
        Outcome outcome = runInQvWindow([&](platform::test::ScriptedDialogs& dialogs) {
            const QString troca = pasta + u'/' + Troca;
            const QString corrente = pasta + u'/' + Corrente;
            try {
                Marsolt::MantemDB().Db_Open(troca);
            } catch (const platform::Error& erro) {
                todas = false;
                falhas.append(erro.message());
                return;
            }
            for (int i = 0; i < 3; ++i) {
                dialogs.answerNext(platform::Answer::Yes);
            }
            Vorlaine::ImportaExporta copia;
            QString anterior;
            for (const DaTroca& d : declaracoes) {
                const Vorlaine::Resultado feito = copia.ImportarExportar(troca, corrente, d.numero, d.ie,
                                                                         QStringLiteral("Importar"), d.exercicio, anterior);
                anterior = d.ie;
                if (!feito.copiada()) {
                    todas = false;
                    falhas.append(d.ie + QStringLiteral(" - ") + d.exercicio + QStringLiteral(": ") + feito.motivo);
                }
            }
        });
        outcome.succeeded = todas && outcome.errorNumber == 0;
        falhas.append(outcome.message);
        outcome.message = falhas.join(u'|');
        return outcome;
    }

    Steps passos()
    {
        const Modo modo = GetParam().modo;
        const QString fixas = fixedTablesFile();
        const QString modelo = builtModel();
        const std::vector<DaTroca> declaracoes = daTroca;
        return {[=](const QString& pasta) {
                    apontaPara(pasta, fixas, modelo);
                    if (modo == Modo::Copia) {
                        return copiaCada(pasta, declaracoes);
                    }
                    return runInQvWindow([&](platform::test::ScriptedDialogs& dialogs) {
                        (modo == Modo::Exportacao ? exporta : importa)(pasta, dialogs);
                    });
                },
                [=, this](const QString& pasta, const Outcome& outcome, bool morto) {
                    apontaPara(pasta, fixas, modelo);
                    sweepAsNextStart(pasta, morto);
                    QStringList problemas;
                    QString problema;
                    // QV's next start repairs its current file.
                    QString corrente;
                    if (!Marsolt::CorrigeConverteDB().Corrige(corrente)) {
                        problemas.append(QStringLiteral("a abertura seguinte não repara o arquivo corrente"));
                    }
                    Marsolt::MantemDB::resetForTests();
                    platform::db::Workspace::resetForTests();
                    const auto agora = retratoDe(pasta + u'/' + alvo(), problema);
                    const auto outro = retratoDe(pasta + u'/' + lido(), problema);
                    if (!problema.isEmpty()) {
                        problemas.append(problema);
                    }
                    if (outro && *outro != intocado) {
                        problemas.append(QStringLiteral("o arquivo lido mudou: ") + texto(*outro));
                    }
                    if (agora) {
                        problemas.append(confere(*agora, outcome, morto));
                    }
                    problemas.append(leftoversIn(pasta, {Corrente, Troca}));
                    problemas.append(scratchLeftovers(pasta + QStringLiteral("-qv")));
                    QDir(pasta + QStringLiteral("-qv")).removeRecursively();
                    return problemas;
                }};
    }

    // What is wrong with the file the step wrote, after what the step told.
    QStringList confere(const Retrato& agora, const Outcome& outcome, bool morto) const
    {
        QStringList problemas;
        const bool comoAntes = agora == antes;
        std::set<QString> chaves;
        for (const Retrato* r : {&antes, &depois, &agora}) {
            for (const auto& [chave, linhas] : *r) {
                chaves.insert(chave);
            }
        }
        for (const QString& chave : chaves) {
            const QStringList linhas = agora.count(chave) ? agora.at(chave) : QStringList();
            const QStringList inteiras = depois.count(chave) ? depois.at(chave) : QStringList();
            const QStringList anteriores = antes.count(chave) ? antes.at(chave) : QStringList();
            // A new export file holds each declaration whole or not at all; the current file each as before
            // or as after.
            const bool sao = GetParam().modo == Modo::Exportacao ? comoAntes || linhas == inteiras || linhas.isEmpty()
                                                                  : linhas == anteriores || linhas == inteiras;
            if (!sao) {
                problemas.append(QStringLiteral("%1 pela metade (%2 linhas)").arg(chave).arg(linhas.size()));
            }
        }
        if (outcome.succeeded && agora != depois) {
            problemas.append(QStringLiteral("sucesso relatado, resultado incompleto: ") + texto(agora));
        }
        if (!morto && !outcome.succeeded) {
            if (outcome.message.isEmpty()) {
                problemas.append(QStringLiteral("a falha não foi relatada"));
            } else if (!comoAntes && agora == depois) {
                problemas.append(QStringLiteral("falha relatada, resultado inteiro"));
            } else if (!comoAntes) {
                // What the user is told holds all the file now lacks.
                for (const auto& [chave, linhas] : depois) {
                    const bool declaracao = chave.contains(u' ');
                    if (declaracao && (!agora.count(chave) || agora.at(chave) != linhas) &&
                        !outcome.message.contains(chave)) {
                        problemas.append(QStringLiteral("%1 falta sem ser nomeada").arg(chave));
                    }
                }
            }
        }
        return problemas;
    }

    std::vector<Verdict> varre(std::initializer_list<Shim::Fault> faltas)
    {
        return sweep(QString::fromLatin1(GetParam().nome), passos(), preparado, env.path(QStringLiteral("varredura")),
                     Budget, faltas, Invariants);
    }

    std::string rastro(const Verdict& v) const { return pointTrace(QString::fromLatin1(GetParam().nome), v); }

    QString preparado;
    std::vector<DaTroca> daTroca;
    Retrato antes;
    Retrato intocado;
    Retrato depois;
};

TEST_P(ExchangeQvFaults, AFullOrFailingDiskAtAnyCallLosesNothingAndTellsTheFailure)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    expectSound(varre({Shim::Fault::NoSpace, Shim::Fault::Failing}), [this](const Verdict& v) { return rastro(v); });
}

TEST_P(ExchangeQvFaults, AKillAtAnyCallLosesNothing)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    expectSound(varre({Shim::Fault::Kill}), [this](const Verdict& v) { return rastro(v); });
}

INSTANTIATE_TEST_SUITE_P(Passagens, ExchangeQvFaults, ::testing::ValuesIn(Passagens),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace faults::test
