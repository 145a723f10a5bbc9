#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "prefile/layout/Record.h"
#include "prefile/reader/ConsistePrefor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace Grasko::test {

// An amount given in cents, as the file's records write it.
inline platform::Currency cents(std::int64_t n)
{
    return platform::Currency::fromCents(n);
}

// The lines of a sound file, built record by record with the file's own layout: two declarations of the
// taxpayer 123456785119, March 2012 with payments, an inner CFOP line, an interstate entry over two states,
// an interstate exit to the free zone with two invoices, occurrences with every kind of detail, municipal
// shares in Águas Claras (0012) and Itaúna (1001) and export registrations; April 2012 with one exit line.
QList<QByteArray> validLines();
// The header (record 05) of a declaration of the taxpayer 123456785119 of regime 01 for the month `ref`
// ("yyyyMM"), announcing `q07` payments and `q10` CFOP lines and nothing else.
prefile::Record header(const QString& ref, int q07, int q10);
// A record 20 of the sub-item `code` ("00740"), for ST when `st`, of `valor` cents, announcing its details.
prefile::Record occurrence(const char* code, bool st, std::int64_t valor, int q25, int q26, int q27, int q28,
                           const QString& fLegal = {}, const QString& texto = {});
// A CFOP line: accounting value, base, tax, exempt, other, the two retained taxes and its records 14.
prefile::Record cfopLine(const char* cfop, std::int64_t vc, std::int64_t bc, std::int64_t imp,
                         std::int64_t outras, std::int64_t substituto, std::int64_t substituido, int q14);
// The line of the second declaration's header in validLines(), counted from 1.
inline constexpr int SecondHeader = 29;
// The scheme of credit authorisations of the fixture's installation, and the two codes it issues for the
// fixture's sub-item 007.40 of 300,00 and 200,00 to the taxpayer 123456785119.
inline constexpr const char* AuthorisationA = "c80r5v31abcd";
inline constexpr const char* AuthorisationB = "k50r5v32abce";
QByteArray joined(const QList<QByteArray>& lines);
// A sound file of `count` declarations of the taxpayer 123456785119, one a month from March 2012: each
// the first declaration of validLines() without its payments (whose dates follow the month).
QByteArray manyDeclarations(int count);

// A private installation with the shipped fixed tables, scripted message boxes and a fresh reader.
class ReaderFixture {
public:
    ReaderFixture();
    ~ReaderFixture();
    ReaderFixture(const ReaderFixture&) = delete;
    ReaderFixture& operator=(const ReaderFixture&) = delete;

    // Writes the file and runs the reader over it; the reader is kept for the test to look at.
    ConsistePrefor& run(const QByteArray& contents);
    // The rows of a query on the scratch file of the last run, each a list of values, the scratch file
    // opened for the query alone.
    QList<QList<platform::Value>> rows(const QString& sql);
    // Every row of the declaration tables of the scratch file.
    int storedRows();

    platform::test::TestEnvironment env;
    platform::test::ScriptedDialogs dialogs;
    std::unique_ptr<ConsistePrefor> reader;
    int progress = 0;
    int closed = 0;
};

} // namespace Grasko::test
