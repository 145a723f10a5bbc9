/*
 * Tests what an import leaves in the current file. Each test starts with three declarations
 * already read into the dialog's scratch file, selects some by their position in the list, clicks
 * the import button, and then checks the messages, the progress events and the database rows.
 * Copied rows are compared between the two files without the numbers each file gives itself. An
 * import that must change nothing is checked by a full snapshot of the current file taken before
 * and after it.
 */
#include "platform/db/Database.h"
#include "prefile/import/tests/ImportacaoFixture.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Corvilt::test::ImportacaoFixture;
using platform::Answer;

class CopyIntoTheCurrentFile : public ImportacaoFixture {
protected:
    CopyIntoTheCurrentFile()
    {
        // The reading raises its own events and may show messages, so both records are emptied and
        // the tests see only what the import adds.
        le(tresDeclaracoes());
        eventos.clear();
        dialogs.clear();
    }

    // Ten steps for each declaration between one start and one end: for 2 declarations the list
    // holds 1 + 20 + 1 = 22 events.
    QStringList importacaoCompleta(int declaracoes) const
    {
        QStringList esperado{QStringLiteral("IniciouImportacao")};
        for (int i = 0; i < declaracoes * 10; ++i) {
            esperado << QStringLiteral("NoMeio");
        }
        return esperado << QStringLiteral("FinalizouImportacao");
    }

    // Months are stored as their 20th day, so month 3 is looked up as 20/03/2012. The number comes
    // back only when exactly one row matches; otherwise the text tells the count, such as "0
    // rows", which shows up in a failed comparison and turns into 0 under toInt.
    QString nroQOR(const QString& ie, int mes) const
    {
        const auto linhas = consulta(corrente, QStringLiteral(R"(SELECT "NroQOR" FROM "tblQOR" WHERE "IE" = ? AND "Ref1" = ?)"),
                                     {ie, QDate(2012, mes, 20)});
        return linhas.size() == 1 ? linhas[0][0] : QStringLiteral("%1 rows").arg(linhas.size());
    }

    // Credit receipts whose occurrence is gone: nothing else removes them.
    int recibosSemOcorrencia() const
    {
        // COUNT(*) yields one row even over an empty table, so the first cell exists.
        return consulta(corrente, QStringLiteral(R"(SELECT COUNT(*) FROM "tblRecibosCredito" WHERE "Código" NOT IN )"
                                                 R"((SELECT "Código" FROM "tblOcorrências"))"))[0][0]
            .toInt();
    }

    const QString sucesso = QStringLiteral("A Importação foi concluída com sucesso.");
    const QString pergunta = QStringLiteral("A Referência: 03/2012 do Contribuinte com IE: 123.456.785.119 já existe!"
                                            "\r\n\r\nDeseja sobrepor todas as informações associadas a esta referência?");
};

TEST_F(CopyIntoTheCurrentFile, TwoSelectedDeclarationsArriveWithEveryRowUnderTheirNewNumbers)
{
    // The expected rows are taken from the scratch file before the import runs.
    const auto origemNova = linhasDe(dialogo->bancoTemporario(), IeNovo, QStringLiteral("03/2012"));
    const auto origemSemestral = linhasDe(dialogo->bancoTemporario(), IePresente, QStringLiteral("03/2012"));
    QSet<QString> tabelas;
    for (const QStringList& linha : origemNova) {
        tabelas.insert(linha[0]);
    }
    // The taxpayer, the declaration, its seven child tables and the four below the occurrences
    // make 13. A table left empty by the sample file would make the comparisons below pass without
    // testing its copy.
    ASSERT_EQ(tabelas.size(), 13) << "the file fills every table";

    importa({0, 1});

    EXPECT_EQ(dialogs.texts(), QStringList{sucesso});
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Sucesso!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::None);
    EXPECT_EQ(eventos, importacaoCompleta(2));
    EXPECT_EQ(linhasDe(corrente, IeNovo, QStringLiteral("03/2012")), origemNova);
    // The taxpayer already here keeps its row; its declaration comes all the same.
    EXPECT_EQ(linhasDe(corrente, IePresente, QStringLiteral("03/2012")).mid(1), origemSemestral.mid(1));
    // The registration date is checked here because linhasDe leaves that column out. The order by
    // IE puts the existing taxpayer, 100000020117, before the new one.
    EXPECT_EQ(consulta(corrente, QStringLiteral(R"(SELECT "RazãoSocial", "DataCadastro" FROM "tblContribuinte" )"
                                                R"(ORDER BY "IE")")),
              (QList<QStringList>{{QStringLiteral("Contribuinte Já Cadastrado"), QStringLiteral("<Null>")},
                                  {QStringLiteral("<Null>"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}}));
    // Numbered by the current file after its own declaration, never the scratch numbers (1 and 2).
    EXPECT_EQ(nroQOR(IePresente, 3), QStringLiteral("2"));
    // The numbers follow the order of the list: the fixture's own declaration holds 1, position 0
    // takes 2 and position 1 takes 3.
    EXPECT_EQ(nroQOR(IeNovo, 3), QStringLiteral("3"));
    EXPECT_EQ(nroQOR(IeNovo, 4), QStringLiteral("0 rows"));
    EXPECT_EQ(consulta(corrente, QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR" WHERE "ChaveInterna" IS NOT NULL)")),
              (QList<QStringList>{{QStringLiteral("0")}}));
}

TEST_F(CopyIntoTheCurrentFile, AnExistingDeclarationIsReplacedOnlyOnYes)
{
    // The first import finds no declaration of this month, so it asks nothing; it puts in place
    // the one that each case below meets again.
    importa({1});
    const QString antigo = nroQOR(IeNovo, 3);
    const auto origem = linhasDe(dialogo->bancoTemporario(), IeNovo, QStringLiteral("03/2012"));
    const struct {
        Answer resposta;
        bool substitui;
        bool conclui;
    } casos[] = {{Answer::Yes, true, true}, {Answer::No, false, true}, {Answer::Cancel, false, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.resposta));
        // Taken again in each case, because the Yes case gives the declaration a new number.
        const QString antes = nroQOR(IeNovo, 3);
        const auto retratoAntes = retrato();
        eventos.clear();
        dialogs.clear();
        // The answer is queued before the click, since the question is asked while the import
        // runs.
        dialogs.answerNext(caso.resposta);
        importa({1});

        ASSERT_FALSE(dialogs.messages().isEmpty());
        const platform::MessageRequest& questao = dialogs.messages()[0];
        EXPECT_EQ(questao.text, pergunta);
        EXPECT_EQ(questao.title, QStringLiteral("Atenção!"));
        EXPECT_EQ(questao.buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(questao.icon, platform::Icon::Critical);
        EXPECT_EQ(questao.defaultButton, 1);
        // No skips the declaration but still ends the import with the success message and the end
        // event; Cancel brings neither.
        EXPECT_EQ(dialogs.texts().contains(sucesso), caso.conclui);
        EXPECT_EQ(eventos.contains(QStringLiteral("FinalizouImportacao")), caso.conclui);
        if (caso.substitui) {
            // A replacement is a new row with a higher number, not an update of the old one.
            EXPECT_GT(nroQOR(IeNovo, 3).toInt(), antes.toInt());
            EXPECT_EQ(linhasDe(corrente, IeNovo, QStringLiteral("03/2012")), origem);
            EXPECT_EQ(recibosSemOcorrencia(), 0) << "the replaced declaration's credit receipts went with it";
        } else {
            // The snapshot includes the numbers, so a declaration deleted and copied again with
            // equal contents would also be noticed.
            EXPECT_EQ(retrato(), retratoAntes);
        }
    }
    EXPECT_NE(nroQOR(IeNovo, 3), antigo);
}

TEST_F(CopyIntoTheCurrentFile, AFailureInTheMiddleOfACopyLeavesTheCurrentFileAsItWas)
{
    const struct {
        const char* caso;
        bool substitui;
    } casos[] = {{"new declaration of a new taxpayer", false}, {"replacement of an existing declaration", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        if (caso.substitui) {
            // The previous case removed the declaration at its end, so this import meets none and
            // needs no queued answer.
            importa({1});
        }
        const auto antes = retrato();
        // The occurrences come fifth of the seven child tables.
        corrente->execute(QStringLiteral(R"(CREATE TRIGGER "falha" BEFORE INSERT ON "tblOcorrências" )"
                                         R"(BEGIN SELECT RAISE(ABORT, 'falha provocada'); END)"));
        // Drops the success message and end event of the preparatory import, which would otherwise
        // fail the checks below.
        eventos.clear();
        dialogs.clear();
        if (caso.substitui) {
            dialogs.answerNext(Answer::Yes);
        }
        // RAISE(ABORT) undoes only the failing insert and keeps the transaction open. The rows
        // written before it, and the old declaration in the second case, come back only if the
        // import undoes its own work.
        importa({1});
        corrente->execute(QStringLiteral(R"(DROP TRIGGER "falha")"));

        EXPECT_EQ(retrato(), antes);
        ASSERT_FALSE(dialogs.texts().isEmpty());
        // In the replacement case the question comes first, so the failure is the last message.
        const QString aviso = dialogs.texts().last();
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("A Referência: 03/2012 do Contribuinte com IE: 123.456.785.119 "
                                                    "não foi importada")))
            << qPrintable(aviso);
        EXPECT_TRUE(aviso.contains(QStringLiteral("\r\n\r\nErro nº "))) << "and why: " << qPrintable(aviso);
        EXPECT_EQ(dialogs.messages().last().icon, platform::Icon::Critical);
        EXPECT_FALSE(dialogs.texts().contains(sucesso));
        EXPECT_FALSE(eventos.contains(QStringLiteral("FinalizouImportacao")));

        // The next import of the same taxpayer copies it whole, its taxpayer row included.
        dialogs.clear();
        // The old declaration is back after the failure, so the retry asks again.
        if (caso.substitui) {
            dialogs.answerNext(Answer::Yes);
        }
        importa({1});
        EXPECT_EQ(linhasDe(corrente, IeNovo, QStringLiteral("03/2012")),
                  linhasDe(dialogo->bancoTemporario(), IeNovo, QStringLiteral("03/2012")));
        EXPECT_TRUE(dialogs.texts().contains(sucesso));
        // The next case starts from the taxpayer's row alone.
        corrente->execute(QStringLiteral(R"(DELETE FROM "tblRecibosCredito")"));
        corrente->execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "IE" = ?)"), {IeNovo});
    }
}

TEST_F(CopyIntoTheCurrentFile, AFileThatRefusesTheImportAtItsEndIsToldAndKeepsNothing)
{
    // Each declaration row leaves a pending row that points nowhere, which the file refuses only when the
    // import is written at its end.
    corrente->execute(QStringLiteral(R"(CREATE TABLE "pendente" ("id" INTEGER PRIMARY KEY, "pai" INTEGER )"
                                     R"(REFERENCES "pendente" ("id") DEFERRABLE INITIALLY DEFERRED))"));
    // No row has the id -1, yet a deferred key is checked only at COMMIT: every insert of both
    // declarations succeeds and the closing of the transaction fails. SQLite keeps the transaction
    // open after such a refusal, so it still has to be rolled back.
    corrente->execute(QStringLiteral(R"(CREATE TRIGGER "recusa" AFTER INSERT ON "tblQOR" )"
                                     R"(BEGIN INSERT INTO "pendente" ("pai") VALUES (-1); END)"));
    // The snapshot reads a fixed list of tables, so the added table is not part of it.
    const auto antes = retrato();
    importa({0, 1});

    EXPECT_EQ(retrato(), antes);
    // Two declarations were selected and one message comes: the refusal concerns the import as a
    // whole, and no success was announced before it.
    ASSERT_EQ(dialogs.messages().size(), 1) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(dialogs.texts()[0].startsWith(
        QStringLiteral("As declarações não foram importadas; o banco de dados atual ficou como estava.\r\n\r\nErro nº ")))
        << qPrintable(dialogs.texts()[0]);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_FALSE(eventos.contains(QStringLiteral("FinalizouImportacao")));

    // Once the file takes it, the same import arrives whole, its taxpayer included.
    corrente->execute(QStringLiteral(R"(DROP TRIGGER "recusa")"));
    dialogs.clear();
    importa({0, 1});
    // No question about an existing declaration appears, which also shows that nothing stayed from
    // the refused attempt.
    EXPECT_EQ(dialogs.texts(), QStringList{sucesso});
    EXPECT_EQ(linhasDe(corrente, IeNovo, QStringLiteral("03/2012")),
              linhasDe(dialogo->bancoTemporario(), IeNovo, QStringLiteral("03/2012")));
}

TEST_F(CopyIntoTheCurrentFile, AScratchFileWithoutTheTaxpayerStopsBeforeItsDeclaration)
{
    // Enforcement is switched off first, so that the delete is neither refused nor carried over to
    // the taxpayer's declarations, which must remain for the import to reach them.
    dialogo->bancoTemporario()->execute(QStringLiteral(R"(PRAGMA foreign_keys = OFF)"));
    dialogo->bancoTemporario()->execute(QStringLiteral(R"(DELETE FROM "tblContribuinte" WHERE "IE" = ?)"), {IeNovo});
    const auto antes = retrato();
    // Two declarations are selected but one message is expected: the import stops at the first
    // failure and does not try the next.
    importa({1, 2});

    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Erro na atualização do Cadastro (Arquivo Corrompido)!")});
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(retrato(), antes);
    EXPECT_FALSE(eventos.contains(QStringLiteral("FinalizouImportacao")));
}

} // namespace
