/*
 * Tests the window that imports declarations from a preformatted text file. Choosing a file reads
 * it into an encrypted scratch database, the list shows what is there, narrowed by the year box,
 * and the import copies the selected rows into the current database. The fixture builds a file of
 * three declarations by patching a seed file, then opens the window. Dialog answers are queued
 * before the click that asks for them, and the results are read from the list, the recorded
 * dialogs and the tables of the current database.
 */
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/BarraProgresso.h"
#include "platform/ui/Ui.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/editors/testing/QvTelaTest.h"
#include "second/shell/FrmImpPrf.h"
#include "second/shell/ListaTransferencia.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace QvTela::test {

namespace {

// The registrations of the file, as stored: the second sorts after the first.
const QString IeA = QStringLiteral("123.456.785.119");

QString digits(QString ie)
{
    return ie.remove(u'.');
}

// A file of three declarations: the valid seed's declaration (two months, interstate lines, three
// municipal shares) under (IE, fiscal year) A 2001, A 2002 and B 2001, in the file's ascending order.
QByteArray threeDeclarations(const QString& ieB)
{
    QFile seed(QStringLiteral(QV_READER_SEED));
    // Without the seed the result is empty, and the tests then fail at their first check of the
    // list.
    if (!seed.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray valid = seed.readAll();
    // The first 32 bytes are the file's header, and the four at offset 26 give the number of
    // declarations. It must agree with the three appended below, or the reader refuses the file.
    QByteArray file = valid.left(32);
    file.replace(26, 4, "0003");
    for (const auto& [ie, year] :
         {std::pair{digits(IeA), 2001}, std::pair{digits(IeA), 2002}, std::pair{digits(ieB), 2001}}) {
        // All that follows the header is one declaration, with the IE at offset 2 and the year at
        // offset 35. Both replacements have the length of what they replace, 12 and 4 bytes, so
        // the fields after them stay in place.
        QByteArray declaration = valid.mid(32);
        declaration.replace(2, 12, ie.toLatin1());
        declaration.replace(35, 4, QByteArray::number(year));
        file += declaration;
    }
    return file;
}

} // namespace

// Opens the import window on a prepared current database, with the three-declaration file saved
// but not yet chosen. A test therefore starts with an empty list and no recorded dialogs from the
// window's use.
class ImportWindow : public QvTelaTest {
protected:
    ImportWindow()
    {
        // The seed's municipal shares use one code the fixture's fixed tables lack.
        addFixedRows(u"tblCódigosTORLU", {QStringLiteral("1.3\tCooperativas\t\tCódigo 1")});
        // As at the program's start: the repair of the current database finds the model new files copy.
        QString atual = current();
        Marsolt::CorrigeConverteDB().Corrige(atual);
        path = env.path(QStringLiteral("tres.prf"));
        save(path, threeDeclarations(ieB));
        // Comes after the fixed rows and the repair, so that both are in place before the window
        // makes its scratch database.
        window = std::make_unique<QV::FrmImpPrf>();
        platform::test::activate(window.get());
    }
    ~ImportWindow() override
    {
        // The window goes first, and then the scratch database it used is closed in the workspace,
        // so the next test does not find it open.
        window.reset();
        Marsolt::MantemDB().Db_close(QV::FrmImpPrf::bancoTemporario());
    }

    static void save(const QString& to, const QByteArray& bytes)
    {
        QFile file(to);
        // A failed ASSERT returns from this function alone; the calling test goes on. Such a macro
        // also needs a function that returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void choose(const QString& file)
    {
        // Must precede the click, which asks for the file at once.
        dialogs.chooseNextFile(file);
        window->butSelecionarArquivo->click();
    }
    // The list as (IE, year) texts, in its order.
    QStringList listed() const
    {
        QStringList rows;
        for (int i = 0; i < window->LV->topLevelItemCount(); ++i) {
            rows << window->LV->topLevelItem(i)->text(0) + u' ' + window->LV->topLevelItem(i)->text(2);
        }
        return rows;
    }
    void select(std::initializer_list<int> rows)
    {
        for (int row : rows) {
            // Adds to the selection and clears nothing, so rows selected earlier stay selected.
            window->LV->topLevelItem(row)->setSelected(true);
        }
    }
    // The rows of a declaration of the current database, table by table.
    QList<qint64> rowsOf(const QString& ie, int year)
    {
        // With no such declaration max gives null and coalesce turns it into 0. The list returned
        // is then empty, which differs from five zeros, the result for a declaration without any
        // rows.
        const platform::Value d = scalar(
            QStringLiteral("SELECT coalesce(max(\"Declaração\"), 0) FROM \"tblDeclaração\" WHERE \"IE\" = ? "
                           "AND \"Exercício\" = ?"),
            {ie, year});
        if (d.toLong() == 0) {
            return {};
        }
        const QString where = QStringLiteral("\"Declaração\" = %1").arg(d.toLong());
        return {count(QStringLiteral("tblReferência"), where), count(QStringLiteral("tblEntradas"), where),
                count(QStringLiteral("tblSaídas"), where),
                count(QStringLiteral("tblDetalhesInterUFs"), where),
                count(QStringLiteral("tblTORLU"), where)};
    }

    const QString ieB = ieEndingIn(u'3', u'9');
    // In the order of the tables counted above: two months, two entry rows, two exit rows, four
    // interstate lines and three municipal shares.
    const QList<qint64> seedRows{2, 2, 2, 4, 3};
    QString path;
    std::unique_ptr<QV::FrmImpPrf> window;
};

// Follows one import from the chosen file to the stored rows, with the year box used in between.
TEST_F(ImportWindow, ListsTheFileNarrowsByYearAndImportsTheChosenRows)
{
    choose(path);
    ASSERT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(window->txtArqPre->text(), path);
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].selectedFilter, QStringLiteral(" (*.prf)"));
    const QStringList all{IeA + QStringLiteral(" 2001"), IeA + QStringLiteral(" 2002"),
                          ieB + QStringLiteral(" 2001")};
    EXPECT_EQ(listed(), all);
    EXPECT_EQ(window->LV->width(), platform::twipsToPixels(10190));
    EXPECT_TRUE(window->LV->isColumnHidden(3));

    // The file names no company: its taxpayers are listed with an empty name until one is known.
    EXPECT_EQ(window->LV->topLevelItem(0)->text(1), QString());
    // Changes the scratch database behind the window's back. The list picks the name up when the
    // year box makes it read again, which the check of row 1 below relies on.
    Marsolt::MantemDB()
        .qvDB(QV::FrmImpPrf::bancoTemporario())
        ->execute(
            QStringLiteral("UPDATE \"tblContribuinte\" SET \"RazãoSocial\" = 'EMPRESA A' WHERE \"IE\" = ?"),
            {IeA});
    window->txtExer->setFocus();
    // The list follows every key: a part of a year matches no year.
    for (const auto& [key, rows] :
         {std::pair{u'2', QStringList()}, std::pair{u'0', QStringList()}, std::pair{u'0', QStringList()},
          std::pair{u'1', QStringList{all[0], all[2]}}}) {
        // After "2", "20" and "200" the list is empty; with the last key the box holds "2001" and
        // the two declarations of that year appear.
        typeText(window->txtExer, QString(QChar(key)));
        EXPECT_EQ(listed(), rows) << window->txtExer->text().toStdString();
    }
    window->txtExer->clear();
    EXPECT_EQ(listed(), all) << "an empty box lists every year";
    EXPECT_EQ(window->LV->topLevelItem(1)->text(1), QStringLiteral("EMPRESA A"));
    EXPECT_EQ(window->LV->topLevelItem(2)->text(1), QString());

    // Rows 0 and 2 are A 2001 and B 2001, so A 2002 must stay in the list and out of the database.
    select({0, 2});
    QList<int> steps;
    // QProgressBar signals changes only: a value set twice in a row gives one entry in the steps.
    QObject::connect(window->PrgLoad, &QProgressBar::valueChanged, [&](int value) { steps << value; });
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Importação efetuada com sucesso!")});
    EXPECT_EQ(listed(), QStringList{all[1]});
    EXPECT_EQ(steps, (QList<int>{100, 200, 300, 400, 500, 0, 100, 0})) << "six steps end at 0, not 600";
    EXPECT_FALSE(window->PrgLoad->isEnabled());
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 2);
    EXPECT_EQ(rowsOf(IeA, 2001), seedRows);
    EXPECT_EQ(rowsOf(ieB, 2001), seedRows);
    // The empty list stands for no declaration at all, not for one without rows.
    EXPECT_EQ(rowsOf(IeA, 2002), QList<qint64>());
}

// Runs the same import twice over a declaration that holds a single month, so the counts tell the
// versions apart: {1, 0, 0, 0, 0} is the old one and {2, 2, 2, 4, 3} the one from the file.
TEST_F(ImportWindow, AnExistingDeclarationStaysOnNoAndIsReplacedOnYes)
{
    for (const auto& [answer, rows] : {std::pair{platform::Answer::No, QList<qint64>{1, 0, 0, 0, 0}},
                                       std::pair{platform::Answer::Yes, seedRows}}) {
        // Removes what the pass before left, so both passes start from the same old declaration.
        exec(QStringLiteral("DELETE FROM \"tblDeclaração\""));
        addMonth(addDeclaration(IeA, 2001), 5);
        choose(path);
        select({0});
        dialogs.clear();
        dialogs.answerNext(answer);
        window->butImportar->click();
        // The question about the existing declaration and the closing message; success is reported
        // even when the answer was No.
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Importação efetuada com sucesso!"));
        EXPECT_EQ(rowsOf(IeA, 2001), rows);
        EXPECT_EQ(listed().size(), 2) << "a declined row leaves the list too";
    }
}

// Makes the copy of one declaration fail halfway while another succeeds in the same run. The
// failed one must be named, stay in the list and leave the old version untouched.
TEST_F(ImportWindow, AFailedCopyKeepsItsRowAndItsOldVersionAndShowsNoSuccess)
{
    const std::int32_t old = addDeclaration(ieB, 2001);
    addMonth(old, 5);
    // Created after the old month is stored, as the trigger would stop that insert too. SQLite
    // allows no bound parameters inside a trigger, so the IE is put into the text as a quoted
    // literal.
    exec(QStringLiteral("CREATE TRIGGER \"falha\" BEFORE INSERT ON \"tblReferência\" WHEN (SELECT \"IE\" "
                        "FROM \"tblDeclaração\" WHERE \"Declaração\" = NEW.\"Declaração\") = ?1 "
                        "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
             .replace(QStringLiteral("?1"), u'\'' + ieB + u'\''));
    choose(path);
    select({0, 2});
    // Answers the question about B 2001, the one selected declaration that already exists.
    dialogs.answerNext(platform::Answer::Yes);
    window->butImportar->click();

    EXPECT_EQ(listed(), (QStringList{IeA + QStringLiteral(" 2002"), ieB + QStringLiteral(" 2001")}));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("Importação efetuada com sucesso!")));
    EXPECT_TRUE(dialogs.texts().last().contains(ieB + QStringLiteral(" - 2001")))
        << dialogs.texts().last().toStdString();
    EXPECT_FALSE(dialogs.texts().last().contains(IeA));
    EXPECT_EQ(rowsOf(IeA, 2001), seedRows);
    // The same number shows that the old declaration itself survived, not a new one with equal
    // contents.
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"Declaração\" FROM \"tblDeclaração\" WHERE \"IE\" = ?"), {ieB})
                  .toLong(),
              old);
    EXPECT_EQ(rowsOf(ieB, 2001), (QList<qint64>{1, 0, 0, 0, 0}));
}

TEST_F(ImportWindow, ARefusedFileAndACancelledDialogLeaveTheListEmpty)
{
    QByteArray refused = threeDeclarations(ieB);
    // The header now announces two declarations while three follow, which makes the reader refuse
    // the file.
    refused.replace(26, 4, "0002");
    const QString bad = env.path(QStringLiteral("recusado.prf"));
    save(bad, refused);
    for (const auto& [file, last] :
         {std::pair{std::optional<QString>(bad),
                    QStringLiteral("Erro na importação do arquivo Pré-formatado!")},
          std::pair{std::optional<QString>(), QString()}}) {
        // A good file is read first, so that the list and the scratch database hold something that
        // the refusal or the cancelled dialog has to clear.
        choose(path);
        ASSERT_EQ(listed().size(), 3);
        dialogs.clear();
        dialogs.chooseNextFile(file);
        window->butSelecionarArquivo->click();
        // A cancelled dialog gives no message: the index is then -1, and value() answers with an
        // empty text instead of failing as last() would.
        EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), last);
        EXPECT_EQ(listed(), QStringList());
        // Changing the year box makes the list read the scratch database again, so rows left there
        // would come back.
        window->txtExer->setText(QStringLiteral("2001"));
        window->txtExer->clear();
        EXPECT_EQ(listed(), QStringList()) << "what the reader left is not listed";
        const auto scratch = Marsolt::MantemDB().qvDB(QV::FrmImpPrf::bancoTemporario());
        ASSERT_NE(scratch, nullptr);
        EXPECT_EQ(scratch
                      ->scalar(QStringLiteral("SELECT count(*) FROM \"tblDeclaração\""), {},
                               platform::db::FieldType::Long)
                      .toLong(),
                  0);
    }
}

// The scratch file lives only while the window reads and copies from it: it is encrypted with a key of the
// window's own, which the installation's password is not.
TEST_F(ImportWindow, TheScratchDatabaseOpensWithTheKeyOfItsWindowAlone)
{
    choose(path);
    ASSERT_EQ(listed().size(), 3);
    const QString scratch = QV::FrmImpPrf::bancoTemporario();
    QFile file(scratch);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file starts with these 15 characters and a zero byte.
    EXPECT_NE(file.read(15), QByteArray("SQLite format 3")) << "the scratch file must be encrypted";
    try {
        platform::db::Database::open(scratch, Marsolt::MantemDB::databasePassword());
        // Reached just when the open throws nothing; the expected path is the handler, which also
        // checks that the password was the reason.
        ADD_FAILURE() << "the installation's password opened the scratch file";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), platform::db::errc::InvalidPassword);
    }
    select({1});
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Importação efetuada com sucesso!"));
    EXPECT_EQ(rowsOf(IeA, 2002), seedRows) << "the copy reads the scratch file it holds open";
}

TEST_F(ImportWindow, AScratchDatabaseThatCannotBeMadeIsToldAndNothingIsRead)
{
    const QString scratch = QV::FrmImpPrf::bancoTemporario();
    // A file left at that path would keep the folder from being made.
    QFile::remove(scratch);
    ASSERT_TRUE(QDir().mkdir(scratch)); // a folder in its place: it cannot be replaced by a file
    dialogs.chooseNextFile(path);
    window->butSelecionarArquivo->click();
    // Removed before the first ASSERT, so a failed check cannot leave the folder in the way of
    // later tests.
    QDir().rmdir(scratch);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Não foi possível criar o banco de dados")));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Erro!"));
    // The scratch database is made before the file dialog, so the choice queued above is never
    // used.
    EXPECT_TRUE(dialogs.fileRequests().isEmpty()) << "no file is asked for";
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(Marsolt::MantemDB().qvDB(scratch), nullptr);

    // With an empty list nothing can be selected, and the import ends in its own message.
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Selecione ao menos uma declaração para realizar a importação!"));
}

} // namespace QvTela::test
