/*
 * Checks that ScratchRows stores each value under the column named with it, even when successive
 * inserts into one table differ only in their column names. The rows are written to a temporary
 * database and read back through a separate statement that selects all the columns involved.
 */
#include "data/database/DeclarationSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "prefile/reader/ScratchRows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Grasko::test {
namespace {

// Rows of one table stored with lists of columns of the same length but other names: each value lands
// in the column it was given for.
TEST(ScratchRows, ListsOfColumnsOfTheSameLengthKeepTheirOwnColumns)
{
    // Removed with its contents when the test ends, by the directory's own destructor.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto banco = platform::db::Database::create(dir.filePath(QStringLiteral("scratch.fix")), QString());
    platform::db::Schema(*banco).createTable(Fenlow::DeclarationSchema::table(u"tblContribuinte"));
    ScratchRows rows(*banco);

    // Each row has two columns, IE and one other. If an insert were reused by table and column
    // count alone, the second row's Município would land in RazãoSocial. The fourth row returns to
    // the first row's columns after two other lists, so going back to an earlier list is covered
    // too.
    const struct {
        const char16_t* ie;
        const char16_t* coluna;
        const char16_t* valor;
    } cases[] = {
        {u"012345678911", u"RazãoSocial", u"Comércio de Grãos Águas Claras"},
        {u"002345678912", u"Município", u"Águas Claras"},
        {u"000345678913", u"UF", u"PA"},
        {u"000045678914", u"RazãoSocial", u"Madeireira Pará"},
    };
    for (const auto& c : cases) {
        rows.insert(QStringLiteral("tblContribuinte"),
                    {{QStringLiteral("IE"), platform::Value(c.ie)},
                     {QString::fromUtf16(c.coluna), platform::Value(c.valor)}});
    }
    platform::db::Statement read(*banco, QStringLiteral(R"(SELECT "RazãoSocial", "Município", "UF" FROM )"
                                                        R"("tblContribuinte" WHERE "IE" = ?)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.ie).toStdString());
        // The one statement serves every case, so it is rewound before the next IE is bound.
        read.reset();
        read.bind(1, platform::Value(c.ie));
        ASSERT_TRUE(read.step());
        const QString coluna = QString::fromUtf16(c.coluna);
        // In the order of the SELECT, because the index below addresses both the name and the
        // column.
        const QStringList nomes = {QStringLiteral("RazãoSocial"), QStringLiteral("Município"),
                                   QStringLiteral("UF")};
        QStringList lidos;
        QStringList esperados;
        for (int i = 0; i < nomes.size(); ++i) {
            const platform::Value lido = read.value(i);
            lidos << nomes[i] + u'=' + (lido.isNull() ? QStringLiteral("<Null>") : lido.toText());
            // The columns not given must be null as well. The second case expects
            // RazãoSocial=<Null>, Município=Águas Claras and UF=<Null>, so a misplaced value shows
            // up twice.
            esperados << nomes[i] + u'=' +
                             (nomes[i] == coluna ? QString::fromUtf16(c.valor) : QStringLiteral("<Null>"));
        }
        EXPECT_EQ(lidos, esperados);
    }
}

} // namespace
} // namespace Grasko::test
