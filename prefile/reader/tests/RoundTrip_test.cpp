/*
 * Checks that the reader and the writer are inverses of each other. A sound file is loaded, the
 * resulting scratch database becomes the writer's current file, and the written bytes must equal
 * the original. These bytes are then loaded by a second reader, whose tables must match the
 * first's row by row. The authentication code is put into both databases by hand, since loading
 * alone does not store it.
 */
#include "prefile/reader/tests/ReaderFixture.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "prefile/writer/GeraPrf.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

namespace Grasko::test {
namespace {

// The same thirteen tables that ReaderFixture::storedRows() counts. A table missing from this list
// is not compared.
const char* const Tables[] = {"tblContribuinte", "tblQOR", "tblPagamento", "tblDetalhesCFOPs", "tblDetalhesInterUFs",
                              "tblZFM_ALC", "tblOcorrências", "tblIEsRemetente", "tblIESubstituto",
                              "tblIESubstituido", "tblRecibosCredito", "tblTORLU", "tblRegistroExportação"};

// Every row of every declaration table, as text, in a fixed order.
QStringList dump(ReaderFixture& f)
{
    QStringList out;
    for (const char* table : Tables) {
        for (const auto& row : f.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(QString::fromUtf8(table)))) {
            QStringList values;
            for (const platform::Value& v : row) {
                // textOrEmpty() gives the same text for a null and an empty string, so nulls get a
                // mark of their own and the two stay different in the comparison.
                values.append(v.isNull() ? QStringLiteral("<null>") : v.textOrEmpty());
            }
            out.append(QString::fromUtf8(table) + u':' + values.join(u'|'));
        }
    }
    return out;
}

// The bytes can only match because the clock, the internal key and the declaration count given to
// the writer repeat those in validLines().
TEST(RoundTrip, WhatTheReaderLoadsTheWriterWritesBackAndTheReaderLoadsAgain)
{
    const QList<QByteArray> original = validLines();
    ReaderFixture first;
    // A false bolRetMonitora is the good outcome; on failure the message boxes shown tell which
    // check refused the file.
    ASSERT_FALSE(first.run(joined(original)).bolRetMonitora) << first.dialogs.texts().join(u'\n').toStdString();

    // The loaded declarations become the current file; the writer needs the authentication code that a
    // consistency check would have stamped, and takes it as the internal key.
    const QString loaded = first.reader->CaminhoBDTemp();
    Fenlow::MantemDB mantem;
    ASSERT_GT(mantem.Db_Open(loaded, first.reader->ChaveBDTemp()), 0);
    platform::Settings::write(platform::context::DbAtual, loaded);
    mantem.morvDB(loaded)->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Autenticação" = ?)"),
                                   {QStringLiteral("0123456789abcdef0123456789ABCDEF")});
    const QString written = first.env.path(QStringLiteral("escrito.prf"));
    {
        // The block ends the writer's life before the file is read back.
        Ivrandel::GeraPrf writer([] { return QDateTime(QDate(2012, 4, 25), QTime(14, 3, 9)); });
        writer.GravaRegistroMestre(written, 2, false);
        // March goes before April, as in validLines(), because the comparison below is byte for
        // byte.
        writer.GravaDocFiscal(QStringLiteral("123.456.785.119"), QDate(2012, 3, 20), false);
        writer.GravaDocFiscal(QStringLiteral("123.456.785.119"), QDate(2012, 4, 20), false);
    }
    // Taken after the update, so it holds the authentication code that the second database also
    // receives.
    const QStringList before = dump(first);
    mantem.Db_close(loaded);

    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // The writer names its own version; the reader takes files whose front-end version is "0000".
    ASSERT_EQ(bytes.mid(18, 4), QByteArray("0800"));
    // Four bytes replace four, so the later fields keep their places.
    bytes.replace(18, 4, "0000");
    EXPECT_EQ(bytes, joined(original));

    ReaderFixture second;
    ASSERT_FALSE(second.run(bytes).bolRetMonitora) << second.dialogs.texts().join(u'\n').toStdString();
    const auto db = platform::db::Database::open(second.reader->CaminhoBDTemp(), second.reader->ChaveBDTemp());
    db->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Autenticação" = ?)"),
                {QStringLiteral("0123456789abcdef0123456789ABCDEF")});
    // Closed before dump(), which opens the scratch file again for each query.
    db->close();
    EXPECT_EQ(dump(second), before);
}

} // namespace
} // namespace Grasko::test
