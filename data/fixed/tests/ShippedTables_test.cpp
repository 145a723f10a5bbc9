// The shipped fixed-table files: every table and column the programs read, with its declared type, and the
// rows that the rules consulting them need.
#include "platform/InstalledData.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString QorFile = platform::installedDataDir() + QStringLiteral("/tblFixas.fix");
const QString QvFile = platform::installedDataDir() + QStringLiteral("/qv/tblFixas.fix");

// A read-only look at one generated file; every row comes back as texts ("" for a missing value).
class ShippedFile {
public:
    // A file that can't be opened is recorded as a failure, but the object is still built. SQLite
    // normally hands out a handle even then, and the destructor closes it in either case; closing
    // a null handle does nothing.
    explicit ShippedFile(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    ~ShippedFile() { sqlite3_close(db_); }
    // The object owns its connection; a copy would close the same handle a second time.
    ShippedFile(const ShippedFile&) = delete;
    ShippedFile& operator=(const ShippedFile&) = delete;

    // Runs one query and returns its rows in the order SQLite gives them. SQL that doesn't compile
    // records a failure with SQLite's message and returns no rows; the statement is still null
    // then, so there is nothing to finalize.
    QList<QStringList> rows(const QString& sql, const QStringList& parameters = {}) const
    {
        QList<QStringList> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql.toStdString();
            return result;
        }
        for (int i = 0; i < parameters.size(); ++i) {
            const QByteArray utf8 = parameters[i].toUtf8();
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, which is
            // needed because utf8 is destroyed at the end of each turn of the loop while the
            // statement runs later.
            sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            // Numbers are converted to text, so a stored -1 is compared as "-1". A NULL comes back
            // as a null pointer, which fromUtf8 turns into an empty string.
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
            result.append(row);
        }
        sqlite3_finalize(statement);
        return result;
    }
    // Keeps the first column of each row, for queries that select only one.
    QStringList column(const QString& sql, const QStringList& parameters = {}) const
    {
        QStringList result;
        for (const QStringList& row : rows(sql, parameters))
            result.append(row.value(0));
        return result;
    }
    // The first column of the first row. QList::value gives an empty string when the query has no
    // rows, so a missing record shows up as a failed comparison and not as an index out of range.
    QString value(const QString& sql, const QStringList& parameters = {}) const
    {
        return column(sql, parameters).value(0);
    }

private:
    sqlite3* db_ = nullptr;
};

QStringList texts(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

// Every value that doesn't match is reported, not just the first. An empty list passes, so a test
// that needs rows has to check for them separately.
void expectEachMatches(const QStringList& values, const QString& pattern)
{
    const QRegularExpression expression(pattern);
    for (const QString& value : values)
        EXPECT_TRUE(expression.match(value).hasMatch())
            << value.toStdString() << " is not " << pattern.toStdString();
}

struct TableLayout {
    const char* table;
    std::initializer_list<const char*> columns; // "name type", in order
};

// The order counts at both levels: tables as they were created in the file, columns as they were
// declared.
const TableLayout QorLayout[] = {
    {"tblEstados", {"Código TEXT(2)", "Sigla TEXT(2)", "Estado TEXT(50)"}},
    {"tblMunicípios", {"CódMunicípio TEXT(5)", "Município TEXT(50)"}},
    {"tblMunicípiosZFM_ALC",
     {"CódMunicípio TEXT(5)", "Município TEXT(50)", "UF TEXT(2)", "CódigoUF TEXT(2)"}},
    {"tblQuadroCFOPs",
     {"Descrição TEXT_MEMO", "Conjunto TEXT(1)", "Grupo 15 TEXT(6)", "Grupo 26 TEXT(6)", "Grupo 37 TEXT(6)"}},
    {"tblQuadroOcorrências",
     {"CódSubItem TEXT(6)", "OpPróprias INT_BOOLEAN", "Ocorrência TEXT_MEMO", "FLegal TEXT_MEMO"}},
    {"tblTodosCFOPs", {"CFOP TEXT(6)", "Conjunto TEXT(1)", "GRUPO INT_BOOLEAN"}},
    {"tblCNAEsRegimeDispensado", {"CNAE TEXT(7)", "Vigência TEXT(20)"}},
    {"tblCódigosTORLU", {"Código TEXT(3)", "Descrição TEXT_MEMO", "Alerta TEXT_MEMO", "Cabeçalho TEXT(255)"}},
};
// Picks tblEstados, tblMunicípios and tblCódigosTORLU by position, so an entry inserted or moved
// in the list above changes what is expected here. Copying an entry doesn't copy its column list;
// both refer to the same array, which lives as long as the program.
const TableLayout QvLayout[] = {QorLayout[0], QorLayout[1], QorLayout[7]};

// Compares a file with a range of expected layouts, first the columns of each table and then the
// list of tables as a whole.
void expectLayout(const QString& path, const TableLayout* begin, const TableLayout* end)
{
    const ShippedFile file(path);
    QStringList expectedTables;
    for (const TableLayout* layout = begin; layout != end; ++layout) {
        const QString table = QString::fromUtf8(layout->table);
        expectedTables.append(table);
        QStringList columns;
        for (const QStringList& row : file.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            columns.append(row[1] + u' ' + row[2]);
        EXPECT_EQ(columns, texts(layout->columns)) << table.toStdString();
    }
    // The whole list is compared, so an extra table fails as surely as a missing one. The rowid of
    // sqlite_master follows the order of creation.
    EXPECT_EQ(
        file.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")),
        expectedTables);
    // Text compares by its bytes here: the collation of the declaration files is not declared in this one.
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE%'")),
              QStringLiteral("0"));
}

TEST(ShippedTables, DeclareEveryColumnWithItsStorageType)
{
    expectLayout(QorFile, std::begin(QorLayout), std::end(QorLayout));
    expectLayout(QvFile, std::begin(QvLayout), std::end(QvLayout));
}

TEST(ShippedTables, StatesCarryTheirCodesWithKqAsTheHomeState)
{
    // Both files carry their own copy of the states, so the same expectations run on each.
    for (const QString& path : {QorFile, QvFile}) {
        const ShippedFile file(path);
        EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblEstados")), QStringLiteral("27"));
        // The same 27 as the row count above, which means that no abbreviation is repeated or
        // missing.
        EXPECT_EQ(file.value(QStringLiteral("SELECT count(DISTINCT Sigla) FROM tblEstados")),
                  QStringLiteral("27"));
        EXPECT_EQ(file.value(QStringLiteral("SELECT Código FROM tblEstados WHERE Sigla = ?"),
                             {QStringLiteral("KQ")}),
                  QStringLiteral("26"));
        // Joining the two columns checks each pair in one comparison: '01' and 'AC' give "01AC".
        // These are the five state codes that the free-zone table is expected to use.
        EXPECT_EQ(file.column(QStringLiteral("SELECT Código || Sigla FROM tblEstados WHERE Código IN "
                                             "('01', '03', '04', '23', '24') ORDER BY Código")),
                  texts({"01AC", "03AP", "04AM", "23RO", "24RR"}));
        // These two codes must be absent, so the query has to return no row at all.
        EXPECT_EQ(file.column(QStringLiteral("SELECT Código FROM tblEstados WHERE Código IN ('09', '11')")),
                  QStringList());
        expectEachMatches(file.column(QStringLiteral("SELECT Código FROM tblEstados")),
                          QStringLiteral("^[0-9]{2}$"));
        EXPECT_EQ(file.value(QStringLiteral("SELECT Estado FROM tblEstados WHERE Sigla = 'DF'")),
                  QStringLiteral("Distrito Federal"));
    }
}

// The check of the abbreviations uses a left join and IS NOT on purpose. A municipality whose
// state code is unknown gets a NULL abbreviation from the join, and NULL IS NOT 'AM' is true, so
// it is counted as an error; with <> the result would be NULL and the row would go unnoticed.
TEST(ShippedTables, FreeZoneMunicipalitiesBelongToTheFiveFreeZoneStates)
{
    const ShippedFile file(QorFile);
    EXPECT_EQ(
        file.column(QStringLiteral("SELECT DISTINCT CódigoUF FROM tblMunicípiosZFM_ALC ORDER BY CódigoUF")),
        texts({"01", "03", "04", "23", "24"}));
    // The state abbreviation of a municipality is the one tblEstados gives its state code.
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblMunicípiosZFM_ALC m LEFT JOIN tblEstados e "
                                        "ON e.Código = m.CódigoUF WHERE e.Sigla IS NOT m.UF")),
              QStringLiteral("0"));
    // Five digits and no leading zero, unlike the four-digit codes expected of tblMunicípios in
    // the same file.
    expectEachMatches(file.column(QStringLiteral("SELECT CódMunicípio FROM tblMunicípiosZFM_ALC")),
                      QStringLiteral("^[1-9][0-9]{4}$"));
    EXPECT_EQ(file.value(QStringLiteral("SELECT UF FROM tblMunicípiosZFM_ALC WHERE Município = 'Manaus'")),
              QStringLiteral("AM"));
}

TEST(ShippedTables, HomeStateMunicipalitiesHaveTheCodesEachProgramLooksUp)
{
    struct Case {
        QString path;
        QString pattern;
    };
    // QOR takes a municipality as the last four characters of its five-digit field, some with leading
    // zeros that must survive as text; the QV reader looks a code up by its numeric text.
    for (const Case& c : {Case{QorFile, QStringLiteral("^[0-9]{4}$")}, Case{QvFile, QStringLiteral("^[1-9][0-9]{4}$")}}) {
        // The same expectations run on both files, so the path is added to each failure message to
        // tell them apart.
        SCOPED_TRACE(c.path.toStdString());
        const ShippedFile file(c.path);
        const QStringList codes = file.column(QStringLiteral("SELECT CódMunicípio FROM tblMunicípios"));
        // The pattern check below would pass on an empty table; this minimum rules that out.
        EXPECT_GE(codes.size(), 10);
        expectEachMatches(codes, c.pattern);
        // SQLite answers 1 for a true comparison. The two counts are equal only when no name is
        // repeated or missing.
        EXPECT_EQ(
            file.value(QStringLiteral("SELECT count(DISTINCT Município) = count(*) FROM tblMunicípios")),
            QStringLiteral("1"));
        EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblMunicípios WHERE Município = 'Águas Claras'")),
                  QStringLiteral("1"));
    }
    // Codes such as "0123" would lose their zero if they were ever stored as numbers, and the
    // pattern alone doesn't prove that the table has any; at least two must be there.
    EXPECT_GE(ShippedFile(QorFile).value(QStringLiteral("SELECT count(*) FROM tblMunicípios WHERE CódMunicípio LIKE '0%'")).toInt(),
              2);
}

// A sub-item and the sides where it must appear. own stands for a row with OpPróprias at -1 and
// substitution for one at 0, so a sub-item with both set needs two rows.
struct SubItem {
    const char* code;
    bool own;
    bool substitution;
};

// Every sub-item that a rule, a detail dialog or a report names, on the sides where it is declared.
const SubItem SubItems[] = {
    {"002.01", true, false}, {"002.03", true, false}, {"002.04", true, false}, {"002.05", true, false},
    {"002.10", true, false}, {"002.11", true, false}, {"002.18", true, true},  {"002.19", true, true},
    {"002.20", true, false}, {"002.21", true, false}, {"002.23", true, false}, {"002.24", true, false},
    {"002.25", true, false}, {"002.26", true, false}, {"002.99", true, true},  {"003.99", true, true},
    {"007.01", true, true},  {"007.02", true, true},  {"007.03", true, false}, {"007.04", true, true},
    {"007.05", true, true},  {"007.06", true, true},  {"007.07", true, true},  {"007.15", true, false},
    {"007.29", true, true},  {"007.30", true, true},  {"007.40", true, false}, {"007.41", true, false},
    {"007.42", true, false}, {"007.44", true, false}, {"007.45", true, false}, {"007.46", true, false},
    {"007.47", true, false}, {"007.48", true, false}, {"007.99", true, true},  {"008.99", true, true},
    {"014.99", true, true},
};

TEST(ShippedTables, SubItemBoardHoldsEveryNamedSubItemWithItsTexts)
{
    const ShippedFile file(QorFile);
    for (const SubItem& item : SubItems) {
        const QString code = QString::fromUtf8(item.code);
        QStringList sides;
        // Sorting by OpPróprias puts -1 before 0, the order in which the expected list is built
        // below.
        for (const QStringList& row : file.rows(QStringLiteral("SELECT OpPróprias, Ocorrência, FLegal FROM "
                                                               "tblQuadroOcorrências WHERE CódSubItem = ? "
                                                               "ORDER BY OpPróprias"),
                                                {code})) {
            sides.append(row[0]);
            // A NULL text arrives as an empty string, so this refuses both a missing and a blank
            // one.
            EXPECT_FALSE(row[1].isEmpty()) << item.code;
            EXPECT_FALSE(row[2].isEmpty()) << item.code;
        }
        // "002.18" is expected as "-1", "0" and "002.01" as "-1" alone. Comparing whole lists also
        // catches a row on a side where the sub-item doesn't belong, or the same row twice.
        QStringList expected;
        if (item.own)
            expected.append(QStringLiteral("-1"));
        if (item.substitution)
            expected.append(QStringLiteral("0"));
        EXPECT_EQ(sides, expected) << item.code;
    }
    // The sub-item list drops the last row of a group and side: it must be the group's other-hypothesis code.
    for (const QString& side : {QStringLiteral("-1"), QStringLiteral("0")}) {
        for (const QString& group : texts({"002", "003", "007", "008", "014"})) {
            // The codes are texts of one shape, so the greatest text is also the highest number:
            // "002.99" comes after "002.26". A group with no rows on a side gives NULL, which is
            // read as an empty string and fails too.
            EXPECT_EQ(file.value(QStringLiteral("SELECT max(CódSubItem) FROM tblQuadroOcorrências WHERE "
                                                "OpPróprias = ? AND substr(CódSubItem, 1, 3) = ?"),
                                 {side, group}),
                      group + QStringLiteral(".99"));
        }
    }
}

// Tells from its form whether a code is the title of a group. With three digits after the point it
// must end in 00 or 50, so "5.100" is a heading and "5.110" is not; with two digits a final 0 is
// enough, so "1.10" is one and "1.11" is not. A code with a third part, such as "1.99.1", never
// is.
bool isHeading(const QString& code)
{
    const QStringList parts = code.split(u'.');
    if (parts.size() == 2 && parts[1].size() == 3)
        return parts[1].endsWith(QStringLiteral("00")) || parts[1].endsWith(QStringLiteral("50"));
    return parts.size() == 2 && parts[1].endsWith(u'0');
}

// Checks the catalogue and the board against each other in both directions: each code is looked up
// among the descriptions of its set, and then each described code is looked up in the catalogue.
TEST(ShippedTables, EveryCatalogueCodeHasItsDescriptionInTheSameSet)
{
    const ShippedFile file(QorFile);
    // The 'Nulo' entry has no numeric form and would fail the checks in the loop, so it is left
    // out here and verified alone at the end.
    const QList<QStringList> catalogue =
        file.rows(QStringLiteral("SELECT CFOP, Conjunto, GRUPO FROM tblTodosCFOPs WHERE CFOP <> 'Nulo'"));
    // The loop below proves nothing on an empty result, so a catalogue of fair size is required
    // first.
    EXPECT_GT(catalogue.size(), 200);
    // Accepts forms such as "5.101", "1.99" and "1.99.1".
    static const QRegularExpression form(QStringLiteral("^[1-3,5-7]\\.([0-9]{3}|[0-9]{2}(\\.[0-9])?)$"));
    for (const QStringList& row : catalogue) {
        const QString& code = row[0];
        EXPECT_TRUE(form.match(code).hasMatch()) << code.toStdString();
        // Set 1 goes with exactly two digits after the first point. "1.99.1" has "99" there and
        // must be in set 1, while "1.101" has three digits and must be in another set.
        EXPECT_EQ(row[1] == u"1", code.split(u'.')[1].size() == 2) << code.toStdString();
        // GRUPO holds -1 for a heading and 0 for an ordinary code, and has to agree with the form
        // of the code.
        EXPECT_EQ(row[2], isHeading(code) ? QStringLiteral("-1") : QStringLiteral("0")) << code.toStdString();
        // The bare ? takes number 1 and receives the set; ?2 is the code, bound once and used for
        // all three group columns. The answer 1 means that exactly one row of the board, in the
        // same set, names the code.
        EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblQuadroCFOPs WHERE Conjunto = ? AND "
                                            "(\"Grupo 15\" = ?2 OR \"Grupo 26\" = ?2 OR \"Grupo 37\" = ?2)"),
                             {row[1], code}),
                  QStringLiteral("1"))
            << code.toStdString();
    }
    // And the board describes nothing the catalogue lacks.
    EXPECT_EQ(
        file.value(QStringLiteral(
            "SELECT count(*) FROM (SELECT Conjunto, \"Grupo 15\" AS c FROM tblQuadroCFOPs UNION ALL "
            "SELECT Conjunto, \"Grupo 26\" FROM tblQuadroCFOPs UNION ALL SELECT Conjunto, \"Grupo 37\" FROM "
            "tblQuadroCFOPs) b WHERE c IS NOT NULL AND NOT EXISTS (SELECT 1 FROM tblTodosCFOPs t WHERE "
            "t.CFOP = b.c AND t.Conjunto = b.Conjunto)")),
        QStringLiteral("0"));
    // The two columns are joined into one text: set "2" followed by "-1", the mark of a heading.
    EXPECT_EQ(file.value(QStringLiteral("SELECT Conjunto || GRUPO FROM tblTodosCFOPs WHERE CFOP = 'Nulo'")),
              QStringLiteral("2-1"));
}

struct CatalogueCode {
    const char* code;
    const char* set;
};

// Codes that the month, regime and municipal-share rules name, with the set that makes them valid when the
// rules expect: old codes up to 2002, set 2 from 2003, 3 from 2004, 4 from 2005.
const CatalogueCode NamedCodes[] = {
    {"1.10", "1"},   {"1.11", "1"},  {"1.99", "1"},  {"1.99.1", "1"}, {"1.99.9", "1"}, {"2.96", "1"},
    {"1.96", "1"},   {"5.12", "1"},  {"5.71", "1"},  {"5.97", "1"},   {"6.97", "1"},   {"5.99", "1"},
    {"7.99.9", "1"}, {"5.41", "1"},  {"6.46", "1"},  {"5.51", "1"},   {"5.53", "1"},   {"5.61", "1"},
    {"7.61", "1"},   {"1.101", "2"}, {"5.100", "2"}, {"5.101", "2"},  {"5.102", "2"},  {"1.410", "2"},
    {"2.949", "2"},  {"5.405", "2"}, {"5.949", "2"}, {"5.109", "2"},  {"5.110", "2"},  {"1.602", "2"},
    {"1.605", "2"},  {"5.602", "2"}, {"5.605", "2"}, {"5.927", "2"},  {"5.153", "2"},  {"5.251", "2"},
    {"7.251", "2"},  {"5.301", "2"}, {"5.351", "2"}, {"7.358", "2"},  {"6.107", "2"},  {"6.108", "2"},
    {"1.651", "3"},  {"5.651", "3"}, {"1.360", "4"}, {"5.360", "4"},  {"6.360", "4"},  {"5.667", "4"},
    {"6.667", "4"},  {"7.667", "4"}, {"1.505", "4"}, {"2.506", "4"},  {"5.504", "4"},  {"6.505", "4"},
    {"5.606", "4"},  {"1.934", "4"}, {"5.934", "4"}, {"1.128", "4"},  {"3.128", "4"},  {"5.929", "4"},
};

TEST(ShippedTables, CatalogueHoldsTheCodesTheRulesName)
{
    const ShippedFile file(QorFile);
    // A code missing from the catalogue gives an empty string, so it fails just like one found in
    // the wrong set, and the message names it.
    for (const CatalogueCode& named : NamedCodes)
        EXPECT_EQ(file.value(QStringLiteral("SELECT Conjunto FROM tblTodosCFOPs WHERE CFOP = ?"),
                             {QString::fromUtf8(named.code)}),
                  QString::fromUtf8(named.set))
            << named.code;
}

TEST(ShippedTables, ExemptedRegimeHoldsBothCnaeLists)
{
    const ShippedFile file(QorFile);
    // The period is part of each row, and each list is compared in full, so a code filed under the
    // other period fails in both queries.
    EXPECT_EQ(
        file.column(QStringLiteral("SELECT CNAE FROM tblCNAEsRegimeDispensado WHERE Vigência = 'até 07/2003' "
                                   "ORDER BY CNAE")),
        texts({"8011000", "8012800", "8021700", "8022500", "8030600", "8091800", "8092600", "8093401",
               "8093402", "8093403", "8093499", "8094200", "8095000", "8516203", "8532401"}));
    EXPECT_EQ(file.column(QStringLiteral("SELECT CNAE FROM tblCNAEsRegimeDispensado WHERE Vigência = "
                                         "'a partir de 08/2003' ORDER BY CNAE")),
              texts({"8013600", "8014400", "8015200", "8020900", "8031400", "8032200", "8033000", "8096900",
                     "8515406"}));
    // The two lists hold 15 and 9 codes; a total of 24 shows that no row carries a third period.
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblCNAEsRegimeDispensado")),
              QStringLiteral("24"));
}

// Compares the whole list of codes and then the texts that go with them. For the headings, the
// first character of the code is joined to its heading and the distinct pairs are counted: groups
// 1, 2 and 3 with one heading each give 3, while a second heading within a group would give 4.
void expectMunicipalShareCodes(const QString& path, const QStringList& codes)
{
    const ShippedFile file(path);
    EXPECT_EQ(file.column(QStringLiteral("SELECT Código FROM tblCódigosTORLU ORDER BY Código")), codes);
    // Alerta is left out of this check because it may be missing. A missing heading has to be
    // caught here: the last query doesn't count it, since NULL NOT LIKE '%.' is NULL.
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblCódigosTORLU WHERE Descrição IS NULL OR "
                                        "Cabeçalho IS NULL")),
              QStringLiteral("0"));
    // A group's heading is read from whichever of its codes comes first: all of them carry the same one.
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(DISTINCT substr(Código, 1, 1) || Cabeçalho) FROM "
                                        "tblCódigosTORLU")),
              QStringLiteral("3"));
    // Each heading must end with a full stop.
    EXPECT_EQ(
        file.value(QStringLiteral("SELECT count(*) FROM tblCódigosTORLU WHERE Cabeçalho NOT LIKE '%.'")),
        QStringLiteral("0"));
}

TEST(ShippedTables, MunicipalShareCodesAreThoseOfEachApplication)
{
    // The two applications share the codes of group 2 but differ in groups 1 and 3: "1.2" is only
    // in the first list, and group 3 has no code in common.
    expectMunicipalShareCodes(
        QorFile, texts({"1.1", "1.2", "1.3", "2.2", "2.3", "2.4", "2.5", "2.6", "3.1", "3.5", "3.6"}));
    expectMunicipalShareCodes(QvFile, texts({"1.1", "1.3", "2.2", "2.3", "2.4", "2.5", "2.6", "3.7", "3.8"}));
    const ShippedFile file(QorFile);
    // Of the 11 codes in this file, 7 have no alert, which leaves 4 that carry one.
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM tblCódigosTORLU WHERE Alerta IS NULL")),
              QStringLiteral("7"));
}

} // namespace
