/*
 * Runs SQL against freshly created declaration databases and checks which statements the schema
 * refuses, which it accepts and which rows go when a parent is deleted. SetUp fills a new file
 * with the Tree rows, and the tests insert, update or delete against them. Failures are compared
 * as error numbers from errorOf, where 0 stands for a statement that ran. The expected counts
 * depend on Tree putting exactly one row in each table it names.
 */
#include "data/database/tests/DatabaseTest.h"

namespace Fenlow {
namespace {

using test::DatabaseTest;

// One taxpayer with one declaration and a row in every table that hangs on it.
const char16_t* const Tree[] = {
    uR"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES ('111', 'Empresa'))",
    uR"(INSERT INTO "tblQOR" ("NroQOR", "IE", "Tipo") VALUES (1, '111', 1))",
    uR"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "Imposto") VALUES (1, '6102', 150000))",
    uR"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (1, '6102', '23'))",
    uR"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NroLançamento", "NF") VALUES (1, '6102', '23', 1, '123'))",
    uR"(INSERT INTO "tblOcorrências" ("NroQOR", "Código", "CódSubItem", "Valor") VALUES (1, 1, '002.01', 50000))",
    uR"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente") VALUES (1, '999'))",
    uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF") VALUES (1, '888', '1'))",
    uR"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF") VALUES (1, '777', '1'))",
    uR"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização") VALUES (1, 'ABC'))",
    uR"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (1, 'RE1'))",
    uR"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município") VALUES (1, '01', '0001'))",
    uR"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor") VALUES (1, -1, '10/02/2002', 10000))",
    uR"(INSERT INTO "tblApuraçãoOperaçõesPróprias" ("NroQOR", "Linha") VALUES (1, 'Débitos'))",
};

class DeclarationSchemaTest : public DatabaseTest {
protected:
    // The order of Tree matters, because a child row is refused with 3201 until its parent exists:
    // taxpayer, declaration, CFOP line, interstate line, invoice.
    void SetUp() override
    {
        db = connect(newFile());
        for (const char16_t* row : Tree) {
            db->execute(QString::fromUtf16(row));
        }
    }

    std::shared_ptr<platform::db::Database> db;
};

// In number, -1 accepts any error, 0 means that the statement must run, and any other value must
// match exactly.
struct Refusal {
    const char* what;
    const char16_t* sql;
    int number;
};

TEST_F(DeclarationSchemaTest, RefusesWhatTheKeysRelationsAndWidthsForbid)
{
    // The cases share one database and run in order. A refused statement adds nothing, so later
    // cases still meet the Tree rows, plus the taxpayer '111 ' that the one accepted case inserts.
    // Limits are tested one step over: 16 characters for an IE that holds 15, and 256 for a byte
    // that ends at 255. The last two cases try to change a key that child rows still use.
    const Refusal refusals[] = {
        {"second CFOP line", uR"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP") VALUES (1, '6102'))",
         3022},
        {"second interstate line",
         uR"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (1, '6102', '23'))", 3022},
        {"second sender", uR"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente") VALUES (1, '999'))",
         3022},
        {"second substitute invoice",
         uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF") VALUES (1, '888', '1'))", 3022},
        {"second credit code",
         uR"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização") VALUES (1, 'ABC'))", 3022},
        {"second export registration",
         uR"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (1, 'RE1'))", 3022},
        {"key differing in case only", uR"(INSERT INTO "tblContribuinte" ("IE") VALUES ('111 '))", 0},
        {"unknown IE", uR"(INSERT INTO "tblQOR" ("NroQOR", "IE") VALUES (2, '222'))", 3201},
        {"interstate line without its CFOP line",
         uR"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (1, '5999', '23'))", 3201},
        {"invoice without its interstate line",
         uR"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NroLançamento") VALUES (1, '6102', '24', 2))",
         3201},
        {"sender without its occurrence",
         uR"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente") VALUES (9, '1'))", 3201},
        {"substituted without its occurrence",
         uR"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF") VALUES (9, '1', '1'))", 3201},
        {"payment of no declaration", uR"(INSERT INTO "tblPagamento" ("NroQOR") VALUES (9))", 3201},
        {"municipal share of no declaration", uR"(INSERT INTO "tblTORLU" ("NroQOR") VALUES (9))", 3201},
        {"substitute without invoice",
         uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto") VALUES (1, '5'))", 3058},
        {"IE of width + 1", uR"(INSERT INTO "tblContribuinte" ("IE") VALUES ('1234567890123456'))", 3163},
        {"empty IE", uR"(INSERT INTO "tblContribuinte" ("IE") VALUES (''))", 3315},
        {"empty remark", uR"(UPDATE "tblContribuinte" SET "Observação" = '')", 3315},
        {"NF of width + 1", uR"(UPDATE "tblZFM_ALC" SET "NF" = '1234567890')", 3163},
        {"type out of a byte", uR"(UPDATE "tblQOR" SET "Tipo" = 256)", platform::errc::Overflow},
        {"CFOP change under interstate lines", uR"(UPDATE "tblDetalhesCFOPs" SET "CFOP" = '6103')", -1},
        {"state change under invoices", uR"(UPDATE "tblDetalhesInterUFs" SET "UF" = '24')", -1},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const int number = errorOf([&] { db->execute(QString::fromUtf16(refusal.sql)); });
        // These cases require that the change is refused, but leave open which error number
        // reports it.
        if (refusal.number == -1) {
            EXPECT_NE(number, 0);
        } else if (refusal.number == 0) {
            // A trailing blank makes another key; only letter case is ignored.
            EXPECT_EQ(number, 0);
        } else {
            EXPECT_EQ(number, refusal.number);
        }
    }
    // The pair must run in this order: 'ab' is a new key and goes in, then 'AB' collides with it
    // and gives 3022.
    EXPECT_EQ(errorOf([&] {
                  db->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE") VALUES ('ab'))"));
              }),
              0);
    EXPECT_EQ(errorOf([&] {
                  db->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE") VALUES ('AB'))"));
              }),
              3022);
}

TEST_F(DeclarationSchemaTest, AcceptsWhatNoKeyForbids)
{
    // The payment and the municipal share are exact copies of Tree rows, while invoice 123 returns
    // under entry 2 and substitute 888 under invoice 2. Credit code 42 matches no occurrence, so
    // no relation can tie that table to occurrences. Declaration 2 has a Null IE, which the
    // relation lets through.
    const char16_t* const accepted[] = {
        uR"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NroLançamento", "NF") VALUES (1, '6102', '23', 2, '123'))",
        uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF") VALUES (1, '888', '2'))",
        uR"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização") VALUES (42, 'X'))",
        uR"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor") VALUES (1, -1, '10/02/2002', 10000))",
        uR"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município") VALUES (1, '01', '0001'))",
        uR"(INSERT INTO "tblQOR" ("NroQOR") VALUES (2))",
        uR"(UPDATE "tblContribuinte" SET "IE" = '123456789012345')",
    };
    for (const char16_t* sql : accepted) {
        SCOPED_TRACE(QString::fromUtf16(sql).toStdString());
        EXPECT_EQ(errorOf([&] { db->execute(QString::fromUtf16(sql)); }), 0);
    }
    // One payment comes from Tree and the identical one from the list above, so both must be
    // there.
    EXPECT_EQ(count(*db, QStringLiteral("tblPagamento")), 2);
}

TEST_F(DeclarationSchemaTest, ChangingATaxpayersIEChangesItInItsDeclarations)
{
    // The declaration refers to its taxpayer by IE, so the relation must carry the new value down,
    // unlike the CFOP and UF changes, which are refused while child rows exist.
    db->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "IE" = '112' WHERE "IE" = '111')"));
    EXPECT_EQ(count(*db, QStringLiteral("tblQOR"), QStringLiteral(R"("IE" = '112')")), 1);
}

// Tables in emptied must end with no rows. Those in kept must still hold their one row, which
// catches a deletion that reaches too far.
struct Deletion {
    const char* what;
    const char16_t* sql;
    QStringList emptied;
    QStringList kept;
};

TEST_F(DeclarationSchemaTest, DeletingAParentDeletesItsTree)
{
    const auto tables = [](std::initializer_list<const char16_t*> names) {
        QStringList list;
        for (const char16_t* name : names) {
            list.append(QString::fromUtf16(name));
        }
        return list;
    };
    // Deleting the taxpayer must run down several levels: declaration, CFOP line, interstate line,
    // invoice, and also declaration, occurrence and its three lists. The two kept tables hold the
    // same Código or NroQOR values, yet no cascade reaches them.
    const Deletion deletions[] = {
        {"taxpayer", uR"(DELETE FROM "tblContribuinte")",
         tables({u"tblQOR", u"tblDetalhesCFOPs", u"tblDetalhesInterUFs", u"tblZFM_ALC", u"tblOcorrências",
                 u"tblIEsRemetente", u"tblIESubstituto", u"tblIESubstituido", u"tblRegistroExportação",
                 u"tblTORLU", u"tblPagamento"}),
         tables({u"tblRecibosCredito", u"tblApuraçãoOperaçõesPróprias"})},
        {"CFOP line", uR"(DELETE FROM "tblDetalhesCFOPs")", tables({u"tblDetalhesInterUFs", u"tblZFM_ALC"}),
         tables({u"tblQOR", u"tblOcorrências"})},
        {"occurrence", uR"(DELETE FROM "tblOcorrências")",
         tables({u"tblIEsRemetente", u"tblIESubstituto", u"tblIESubstituido"}),
         tables({u"tblRecibosCredito", u"tblDetalhesCFOPs"})},
    };
    for (const Deletion& deletion : deletions) {
        SCOPED_TRACE(deletion.what);
        // Each case needs its own full tree, since the deletion before it emptied tables that this
        // one counts.
        db = connect(newFile());
        for (const char16_t* row : Tree) {
            db->execute(QString::fromUtf16(row));
        }
        db->execute(QString::fromUtf16(deletion.sql));
        for (const QString& table : deletion.emptied) {
            EXPECT_EQ(count(*db, table), 0) << table.toStdString();
        }
        for (const QString& table : deletion.kept) {
            EXPECT_EQ(count(*db, table), 1) << table.toStdString();
        }
    }
}

} // namespace
} // namespace Fenlow
