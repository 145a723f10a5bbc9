/*
 * Tests the copying of a declaration's child rows from one database file to another under a new
 * declaration number, including the details that hang on its occurrences. declaracao() and
 * ocorrencia() write marked rows, CopiaFilhas copies them table by table, and linhas() turns a
 * database into a list of strings. That list is compared with one built from the new numbers and
 * the old marks, so a row that is missing, misplaced or given to the wrong declaration makes the
 * test fail.
 */
#include "data/database/CopiaFilhas.h"

#include "data/database/tests/DatabaseTest.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QStringList>

namespace Fenlow {
namespace {

using platform::db::Database;
using platform::db::Statement;

class CopiaFilhasTest : public test::DatabaseTest {
protected:
    CopiaFilhasTest()
        : origem(connect(newFile(QStringLiteral("Origem.mdb"))))
        , destino(connect(newFile(QStringLiteral("Destino.mdb"))))
    {
        // Both files need this taxpayer, because declaracao() writes the same IE into its rows on
        // either side.
        for (Database* banco : {origem.get(), destino.get()}) {
            banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "UF")
                                             VALUES ('100000020117', 'Zeta', 'KQ'))"));
        }
    }

    // Callers choose just the month. The database gives the number, which is returned because the
    // child rows have to refer to it.
    static std::int32_t declaracao(Database& banco, int mes)
    {
        banco.execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "OrigemPrefDig",
                          "Autenticação", "Consistente", "Movimento") VALUES ('100000020117', 1, '01', ?, '0',
                          ?, 0, 0))"),
                      {QDate(2003, mes, 1), QString(32, u'A')});
        return static_cast<std::int32_t>(banco.lastInsertRowId());
    }

    // An occurrence of the declaration with one row in each of its detail lists, all marked by `marca`.
    static void ocorrencia(Database& banco, std::int32_t nroQor, int marca)
    {
        banco.execute(QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
                                        VALUES (?, '007.02', ?, 0))"),
                      {nroQor, marca});
        // Detail rows refer to the occurrence by this generated code and not by the declaration's
        // number. It is read at once, before the inserts below change the last row id.
        const auto codigo = static_cast<std::int32_t>(banco.lastInsertRowId());
        // The details carry the same mark as their occurrence, so a detail attached to the wrong
        // one shows two different values.
        banco.execute(QStringLiteral(R"(INSERT INTO "tblIEsRemetente" VALUES (?, '111111111113', ?))"),
                      {codigo, marca});
        banco.execute(QStringLiteral(R"(INSERT INTO "tblIESubstituido" VALUES (?, '222222222221', '9', ?))"),
                      {codigo, marca});
        banco.execute(QStringLiteral(R"(INSERT INTO "tblIESubstituto" VALUES (?, '333333333332', '8', ?, ?, ?))"),
                      {codigo, QDate(2003, 1, 1), QDate(2003, 12, 31), marca});
        banco.execute(QStringLiteral(R"(INSERT INTO "tblRecibosCredito" VALUES (?, 'ABC', ?))"), {codigo, marca});
    }

    // Every table's rows, "table:key:value" with the value as stored, in the order stored; the key is the
    // declaration, or for a detail row its occurrence's declaration and value.
    static QStringList linhas(Database& banco)
    {
        QStringList todas;
        for (const char* tabela : {"tblPagamento", "tblOcorrências", "tblTORLU"}) {
            Statement linha(banco, QStringLiteral(R"(SELECT "NroQOR", CAST("Valor" AS INTEGER) FROM "%1" ORDER BY rowid)")
                                       .arg(QString::fromUtf8(tabela)));
            // A CAST has no declared column type in SQLite, so the type of the result is stated
            // here.
            linha.setResultType(1, platform::db::FieldType::Long);
            while (linha.step()) {
                todas.append(QStringLiteral("%1:%2:%3")
                                 .arg(QString::fromUtf8(tabela), linha.value(0).toText(), linha.value(1).toText()));
            }
        }
        for (const char* tabela : {"tblIEsRemetente", "tblIESubstituido", "tblIESubstituto", "tblRecibosCredito"}) {
            // The join finds the declaration through the occurrence in the same file. A detail
            // copied with a code that matches no occurrence drops out of the list and so shows up
            // as a missing row.
            Statement linha(banco, QStringLiteral(R"(SELECT o."NroQOR", CAST(o."Valor" AS INTEGER), CAST(d."Valor" AS INTEGER) FROM "%1" d
                                                     JOIN "tblOcorrências" o USING ("Código") ORDER BY d.rowid)")
                                       .arg(QString::fromUtf8(tabela)));
            linha.setResultType(1, platform::db::FieldType::Long);
            linha.setResultType(2, platform::db::FieldType::Long);
            while (linha.step()) {
                todas.append(QStringLiteral("%1:%2/%3:%4")
                                 .arg(QString::fromUtf8(tabela), linha.value(0).toText(), linha.value(1).toText(),
                                      linha.value(2).toText()));
            }
        }
        return todas;
    }

    std::shared_ptr<Database> origem;
    std::shared_ptr<Database> destino;
};

// The tables without an index by declaration are found through a map of the whole table: rows of several
// declarations that alternate in the file must each go with their own declaration, in their order, and the
// map must serve every later declaration of the run.
TEST_F(CopiaFilhasTest, EachDeclarationTakesItsOwnRowsWhenTheirsAlternateInTheFile)
{
    const std::int32_t marco = declaracao(*origem, 3);
    const std::int32_t junho = declaracao(*origem, 6);
    for (int vez = 0; vez < 2; ++vez) {
        // June goes before March in both rounds, so the rows of the two declarations alternate in
        // each table.
        for (const std::int32_t nro : {junho, marco}) {
            // The mark holds the source number and the round. With March as 1 and June as 2, the
            // rows are written as 20, 10, 21, 11.
            const int marca = static_cast<int>(nro * 10 + vez);
            origem->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                              VALUES (?, -1, '10/06/2003', ?))"),
                            {nro, marca});
            ocorrencia(*origem, nro, marca);
            origem->execute(QStringLiteral(R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor")
                                              VALUES (?, '2.3', '20401', ?))"),
                            {nro, marca});
        }
    }
    // All the schema's SQL in one text, taken before the copy; an index added to the source would
    // change it.
    const QString esquema = origem
                                ->scalar(QStringLiteral("SELECT group_concat(sql) FROM sqlite_master"), {},
                                         platform::db::FieldType::Memo)
                                .toText();
    const QStringList antes = linhas(*origem);

    // The destination's own numbers differ from the source's: one declaration ahead of both.
    declaracao(*destino, 1);
    // June is created before March here, the reverse of the source, so the copy cannot pass by
    // relying on the order of the numbers.
    const std::int32_t novoJunho = declaracao(*destino, 6);
    const std::int32_t novoMarco = declaracao(*destino, 3);
    {
        // One copier serves both declarations, which is what puts its map to use a second time.
        // The block ends its life before the results are read.
        CopiaFilhas copia(*origem, *destino);
        // June is copied first, so in each destination table its rows come before those of March.
        for (const auto& [antiga, nova] : {std::pair{junho, novoJunho}, std::pair{marco, novoMarco}}) {
            for (const CopiaFilhas::Tabela tabela :
                 {CopiaFilhas::Pagamentos, CopiaFilhas::Ocorrencias, CopiaFilhas::TORLU}) {
                copia.copia(tabela, antiga, nova);
            }
        }
    }

    const QString j = QString::number(novoJunho);
    const QString m = QString::number(novoMarco);
    // The marks are built from the source numbers, while j and m are the destination's: a copy
    // changes the declaration's number and keeps the value.
    const QString vj0 = QString::number(junho * 10), vj1 = QString::number(junho * 10 + 1);
    const QString vm0 = QString::number(marco * 10), vm1 = QString::number(marco * 10 + 1);
    QStringList esperadas;
    for (const char* tabela : {"tblPagamento", "tblOcorrências", "tblTORLU"}) {
        const QString t = QString::fromUtf8(tabela);
        // If March is 1 in the source and 3 in the destination, its first payment is expected as
        // "tblPagamento:3:10". The tables follow the order used in linhas(), because the lists are
        // compared position by position.
        esperadas << t + u':' + j + u':' + vj0 << t + u':' + j + u':' + vj1 << t + u':' + m + u':' + vm0
                  << t + u':' + m + u':' + vm1;
    }
    for (const char* tabela : {"tblIEsRemetente", "tblIESubstituido", "tblIESubstituto", "tblRecibosCredito"}) {
        const QString t = QString::fromUtf8(tabela);
        for (const auto& [nro, valor] : {std::pair{j, vj0}, std::pair{j, vj1}, std::pair{m, vm0}, std::pair{m, vm1}}) {
            // For the same row the detail reads "tblIEsRemetente:3/10:10", with the occurrence's
            // value before the colon and the detail's own after it.
            esperadas << t + u':' + nro + u'/' + valor + u':' + valor;
        }
    }
    EXPECT_EQ(linhas(*destino), esperadas);

    // The file read is only read: no row, no index added.
    EXPECT_EQ(linhas(*origem), antes);
    EXPECT_EQ(origem
                  ->scalar(QStringLiteral("SELECT group_concat(sql) FROM sqlite_master"), {},
                           platform::db::FieldType::Memo)
                  .toText(),
              esquema);
}

// A declaration with no rows in a table copies none, and one the file does not hold is no error.
TEST_F(CopiaFilhasTest, ADeclarationWithoutRowsCopiesNone)
{
    const std::int32_t marco = declaracao(*origem, 3);
    const std::int32_t nova = declaracao(*destino, 3);
    CopiaFilhas copia(*origem, *destino);
    // Tabelas serves as the upper bound, so the loop covers each table value below it.
    for (int tabela = 0; tabela < CopiaFilhas::Tabelas; ++tabela) {
        copia.copia(static_cast<CopiaFilhas::Tabela>(tabela), marco, nova);
        // The source holds a single declaration, so a number 100 higher belongs to none.
        copia.copia(static_cast<CopiaFilhas::Tabela>(tabela), marco + 100, nova);
    }
    EXPECT_TRUE(linhas(*destino).isEmpty());
}

} // namespace
} // namespace Fenlow
