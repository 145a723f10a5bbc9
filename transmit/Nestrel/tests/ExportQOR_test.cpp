/*
 * Checks the copying of declarations from one database file to another with ExportQOR. The fixture
 * fills a source with three declarations of two taxpayers and opens a newly made file as the
 * target. The tests then call ExportaVersao first, ExportaDeclaracao for the chosen declarations
 * and Conclui at the end, and read the target back with SQL. The last test leaves out Conclui
 * after a failure and expects the target unchanged.
 */
#include "data/database/MantemDB.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"
#include "transmit/Nestrel/ExportQOR.h"
#include "transmit/Nestrel/tests/TransmissaoFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::Value;

// The second taxpayer, used by the declaration outra alone.
const QString IeB = QStringLiteral("100000000010");

// The current file as the source, with a declaration that has a row in every table the copy carries and
// in those it leaves out; numbers and codes of the source are not the target's first ones.
class DeclarationCopy : public Nestrel::test::TransmissaoFixture {
protected:
    DeclarationCopy()
    {
        auto& banco = arquivo.banco;
        contribuinte(IeB, QStringLiteral("Outra Ltda."));
        // Marks the source's version row, so that a test can tell whether that row reached the
        // target: equal after a finished copy, different after a failed one.
        banco->execute(QStringLiteral(R"(UPDATE "tblVersão" SET "Observação" = 'da origem')"));
        // Numbers and codes used up, so that the source's are not the target's.
        const std::int32_t apagada = declaracao(1, QStringLiteral("01/2003"), true);
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
                                         VALUES (?, '002.00', 1, -1))"),
            {apagada});
        banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = ?)"), {apagada});

        // Carries the transmission date that the first test expects to find unchanged in the
        // target.
        completa = declaracao(1, QStringLiteral("05/2003"), true, QDateTime(QDate(2003, 6, 1), QTime(8, 0)));
        // Two fields with opposite fates: the first test expects Autenticação to arrive and
        // ChaveInterna to arrive as Null.
        banco->execute(
            QStringLiteral(
                R"(UPDATE "tblQOR" SET "Autenticação" = ?, "ChaveInterna" = ? WHERE "NroQOR" = ?)"),
            {QString(32, u'B'), QString(32, u'C'), completa});
        arquivo.linhaCFOP(completa, QStringLiteral("6.101"));
        arquivo.detalheUF(completa, QStringLiteral("6.101"), QStringLiteral("04"));
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data", "Valor")
                                         VALUES (?, '6.101', '04', '123', ?, 10))"),
            {completa, QDate(2003, 5, 2)});
        // Supplies the occurrence 007.02 with its detail rows, which the first test follows
        // through the target's new code.
        arquivo.ocorrenciaDetalhada(completa);
        // An occurrence without detail rows still gets its row.
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
                                         VALUES (?, '002.00', 6, -1))"),
            {completa});
        arquivo.torlu(completa, QStringLiteral("2.3"), QStringLiteral("20401"),
                      platform::Currency::fromUnits(7));
        banco->execute(QStringLiteral(R"(INSERT INTO "tblRegistroExportação" VALUES (?, '000000000000001'))"),
                       {completa});
        // A payment is there to be left behind: the first test expects no row of this table in the
        // target.
        banco->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                         VALUES (?, -1, '10/06/2003', 8))"),
                       {completa});
        // Has no child rows and a Null in Consistente, to show that Null is not turned into false.
        vazia = declaracao(2, QStringLiteral("06/2003"), Value::null());
        // Same month as completa but under the other taxpayer, so only the IE tells the two apart.
        outra = declaracao(1, QStringLiteral("05/2003"), false, Value::null(), QStringLiteral("01"), {}, IeB);

        Fenlow::MantemDB mantem;
        caminhoAlvo = arquivo.path(QStringLiteral("S0506001.mdb"));
        // Moved to its final name before it is opened. EXPECT is used because the ASSERT macros
        // return from the function, which a constructor does not allow.
        EXPECT_TRUE(QFile::rename(mantem.NovoArquivo(), caminhoAlvo));
        alvo = platform::db::Database::open(caminhoAlvo, Fenlow::MantemDB::databasePassword());
    }

    // Runs a query with a single number as its result on the target; the parameters fill the
    // question marks in order.
    std::int32_t contagem(const QString& sql, const QList<Value>& parametros = {}) const
    {
        return alvo->scalar(sql, parametros, platform::db::FieldType::Long).toLong();
    }
    // Reads one column of the first matching row in the target. No match gives a default Value and
    // no failure, so the tests check the row counts separately.
    Value campo(const QString& tabela, const QString& coluna,
                const QString& condicao = QStringLiteral("1 = 1")) const
    {
        const auto linhas = platform::db::Recordset::snapshot(
            alvo, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(platform::db::quoted(tabela), condicao));
        return linhas.eof() ? Value() : linhas.field(coluna);
    }

    // Numbers in the source; the target gives its own.
    std::int32_t completa = 0, vazia = 0, outra = 0;
    QString caminhoAlvo;
    std::shared_ptr<platform::db::Database> alvo;
};

// Follows two declarations of one taxpayer into the target and checks new numbers, copied fields,
// child rows and the link from occurrences to their details.
TEST_F(DeclarationCopy, ADeclarationArrivesRenumberedWithItsChildrenRekeyed)
{
    {
        // The block destroys the copy object before the target is read.
        Nestrel::ExportQOR copia;
        copia.ExportaVersao(arquivo.banco, alvo);
        // The return value is the number in the target, counted from 1 in the order of copying,
        // whatever the source's number was.
        EXPECT_EQ(copia.ExportaDeclaracao(completa), 1);
        EXPECT_EQ(copia.ExportaDeclaracao(vazia), 2);
        copia.Conclui();
    }
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblVersão")")), 1);
    EXPECT_EQ(campo(QStringLiteral("tblVersão"), QStringLiteral("Observação")),
              Value(QStringLiteral("da origem")));
    // One taxpayer for its two declarations.
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblContribuinte")")), 1);
    EXPECT_EQ(campo(QStringLiteral("tblContribuinte"), QStringLiteral("CNPJ")),
              Value(QStringLiteral("11.222.333/0001-81")));
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR")")), 2);
    const QString primeira = QStringLiteral(R"("NroQOR" = 1)");
    EXPECT_EQ(campo(QStringLiteral("tblQOR"), QStringLiteral("Autenticação"), primeira),
              Value(QString(32, u'B')));
    // Empty although the source holds 32 letters C there; the count of two rows above shows that
    // the row itself exists.
    EXPECT_EQ(campo(QStringLiteral("tblQOR"), QStringLiteral("ChaveInterna"), primeira), Value::null());
    EXPECT_EQ(campo(QStringLiteral("tblQOR"), QStringLiteral("Consistente"), primeira), Value(true));
    EXPECT_EQ(campo(QStringLiteral("tblQOR"), QStringLiteral("DataTransmissão"), primeira),
              Value(QDateTime(QDate(2003, 6, 1), QTime(8, 0))));
    // A Null stays Null.
    EXPECT_EQ(
        campo(QStringLiteral("tblQOR"), QStringLiteral("Consistente"), QStringLiteral(R"("NroQOR" = 2)")),
        Value::null());
    struct Filha {
        const char* tabela;
        int linhas;
    };
    // The expected counts match the fixture: two occurrences, 007.02 and 002.00, one row in the
    // other copied tables, and none for payments.
    for (const Filha& filha : {Filha{"tblDetalhesCFOPs", 1}, Filha{"tblDetalhesInterUFs", 1},
                               Filha{"tblZFM_ALC", 1}, Filha{"tblOcorrências", 2}, Filha{"tblTORLU", 1},
                               Filha{"tblRegistroExportação", 1}, Filha{"tblPagamento", 0}}) {
        const QString tabela = QString::fromUtf8(filha.tabela);
        SCOPED_TRACE(filha.tabela);
        EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "NroQOR" = 1)")
                               .arg(platform::db::quoted(tabela))),
                  filha.linhas);
        // The total without a condition must equal the count for declaration 1, so no child row
        // arrived under another number, such as the source's.
        EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM %1)").arg(platform::db::quoted(tabela))),
                  filha.linhas);
    }
    // The detail rows point to the code the target gave their occurrence.
    const Value codigo = campo(QStringLiteral("tblOcorrências"), QStringLiteral("Código"),
                               QStringLiteral(R"("CódSubItem" = '007.02')"));
    // Each detail table holds one row, and it must carry the code read above. The source's codes
    // were moved on by the deleted declaration, so a code copied unchanged would not match.
    for (const char* tabela :
         {"tblIEsRemetente", "tblIESubstituido", "tblIESubstituto", "tblRecibosCredito"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(campo(QString::fromUtf8(tabela), QStringLiteral("Código")), codigo);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM %1")
                               .arg(platform::db::quoted(QString::fromUtf8(tabela)))),
                  1);
    }
    EXPECT_EQ(campo(QStringLiteral("tblIESubstituto"), QStringLiteral("DataFim")),
              Value(QDate(2003, 12, 31)));
}

// Covers a taxpayer that comes back after another one has been written.
TEST_F(DeclarationCopy, ATaxpayerIsWrittenOnceWhateverTheOrderOfItsDeclarations)
{
    Nestrel::ExportQOR copia;
    copia.ExportaVersao(arquivo.banco, alvo);
    // The taxpayers come in the order first, second, first. A copy that compared only with the
    // declaration just before would write the first one twice and give 3 rows where 2 are
    // expected.
    for (std::int32_t nro : {completa, outra, vazia}) {
        copia.ExportaDeclaracao(nro);
    }
    copia.Conclui();
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblContribuinte")")), 2);
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR" WHERE "IE" = ?)"), {ie()}), 2);
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR" WHERE "IE" = ?)"), {IeB}), 1);
}

// One declaration is copied successfully before the failure, so the test shows that the work
// already done is withdrawn too.
TEST_F(DeclarationCopy, ARunThatFailsLeavesTheTargetAsItWas)
{
    {
        Nestrel::ExportQOR copia;
        copia.ExportaVersao(arquivo.banco, alvo);
        copia.ExportaDeclaracao(completa);
        // The number 9999 is not in the source. The failure line is reached only if nothing is
        // thrown, and an exception of another type leaves the test and fails it as well.
        try {
            copia.ExportaDeclaracao(9999);
            ADD_FAILURE() << "a declaration not in the source was copied";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 3021);
        }
    }
    // Read after the block, when the copy object has been destroyed without Conclui: neither the
    // declaration nor its taxpayer may remain.
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR")")), 0);
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblContribuinte")")), 0);
    // The version row, copied before the declarations, must be withdrawn with them.
    EXPECT_NE(campo(QStringLiteral("tblVersão"), QStringLiteral("Observação")),
              Value(QStringLiteral("da origem")));
}

} // namespace
