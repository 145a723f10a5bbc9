/*
 * Copies declarations between two database files and judges each copy by reading the stored rows
 * back through SQL, apart from the class under test. The fixture opens both databases and puts
 * another taxpayer on each side; a test then adds its own declaration to the origin, runs the copy
 * and compares the two sides by content, without the numbers and keys that each database assigns.
 * Failures come from triggers planted in the destination, and a snapshot taken before the copy
 * shows whether anything changed. Dialog answers are queued before the copy that will ask for
 * them.
 */
#include "platform/Error.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/testing/ScriptedDialogs.h"
#include "second/data/database/MantemDB.h"
#include "second/data/tests/QvTest.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

namespace Vorlaine::test {
namespace {

using platform::Currency;
using platform::s;
using platform::Value;
using Etapa = Resultado::Etapa;
using Fim = Resultado::Fim;

// The taxpayer whose declarations the tests copy. `OutraIE` below belongs to the bystander present
// in both databases, whose rows must not be mixed in.
const QString IE = QStringLiteral("123.456.785.119");
const QString OutraIE = QStringLiteral("100.000.001.119");

// The rows that hang on a declaration, read without the declaration's number (and without the engine's key
// of the municipal-share values), so that two declarations compare by content.
struct ChildTable {
    const char16_t* table;
    const char16_t* columns;
};
// The column lists serve both as the SELECT list and as the ORDER BY in `children`. A column
// missing here is a column whose loss in a copy would go unnoticed.
const ChildTable childTables[] = {
    {u"tblReferência", uR"("Ref", "RegTrib")"},
    {u"tblEntradas", uR"("Ref", "EntradaInterna", "EntradaInter", "ImpAquisição")"},
    {u"tblSaídas",
     uR"("Ref", "SaídaInterna", "SaídaInter", "ImpDevido", "SaídaInternaNtrib", "SaídaInterNtrib",
                      "TribIss")"},
    {u"tblDetalhesInterUFs", uR"("Ref", "Tipo", "UF", "ValorContábil_1", "BaseCálculo_1", "ValorContábil_2",
                                "BaseCálculo_2", "Imposto", "Outras", "ICMSCobradoST", "PetróleoEnergia",
                                "OutrosProdutos")"},
    {u"tblTORLU", uR"("CódTORLU", "Município", "Valor")"},
};
// Serves for reading and for the insert in `addDeclaration`, whose eleven values follow this
// order; a change here has to be made there too. The declaration's own number is left out, since
// it differs between the databases.
const char16_t* const declarationColumns =
    uR"("IE", "Exercício", "Sumário", "DeAcordo", "Tipo", "Transmitida",
    "Consistente", "DataGeração", "OrigemSoftware", "OrigemPreDig", "ChaveInterna")";

// Two QV databases made from the model and open in the workspace: the origin and the destination (the
// current database, as in an import).
class ImportaExportaTest : public Marsolt::test::QvTest {
protected:
    ImportaExportaTest()
        : origem_(env.userDir() + QStringLiteral("/Origem.mdb"))
    {
        // The model's database is made, closed so that its file is complete, and copied to become
        // the origin; then both are opened. Origin and destination therefore begin with the same
        // tables.
        openCurrent();
        Marsolt::MantemDB mantem;
        mantem.Db_close(current());
        // A non-fatal failure, because GoogleTest's fatal assertions return from the function,
        // which a constructor does not allow.
        if (!QFile::copy(current(), origem_)) {
            ADD_FAILURE() << "the origin could not be made";
        }
        mantem.Db_Open(current());
        mantem.Db_Open(origem_);
        // Another taxpayer on either side, so that numbers and keys differ between the two databases and
        // the copy must pick its rows.
        addTaxpayer(origem_, OutraIE, QStringLiteral("OUTRA EMPRESA"));
        // This declaration has no rows and only takes up a number. With the next one it puts the
        // origin two numbers ahead, while the destination gets a single declaration, so the number
        // of a copied declaration differs on the two sides.
        addDeclaration(origem_, OutraIE, 2008, false);
        addDeclaration(origem_, OutraIE, 2009, true, 200);
        addTaxpayer(destino(), OutraIE, QStringLiteral("OUTRA EMPRESA"));
        // Takes the municipal-share keys 1 to 3 in the destination. The values of the first
        // declaration copied there are therefore expected under 4 to 6, although the origin keeps
        // its 2010 ones from 600 on.
        addDeclaration(destino(), OutraIE, 2010, true, 1);
    }

    const QString& origem() const { return origem_; }
    const QString& destino() const { return current(); }

    static void execIn(const QString& banco, const QString& sql, const QList<Value>& params = {})
    {
        Marsolt::ObtemBancoAberto(banco)->execute(sql, params);
    }

    // Each row as its values joined by "|", in the query's order.
    static QStringList rows(const QString& banco, const QString& sql, const QList<Value>& params = {})
    {
        // Reads the database directly, so a wrong write by the row classes cannot be hidden by an
        // equally wrong read. Parameters are bound in the order of the question marks.
        platform::db::Statement statement(*Marsolt::ObtemBancoAberto(banco), sql);
        statement.bindAll(params);
        QStringList all;
        while (statement.step()) {
            QStringList values;
            for (int c = 0; c < statement.columnCount(); ++c) {
                const Value v = statement.value(c);
                // Null gets a mark of its own, so that a Null turned into an empty text or a zero
                // on the way shows up as a difference.
                values.append(v.isNull() ? QStringLiteral("<Null>") : v.toText());
            }
            all.append(values.join(u'|'));
        }
        return all;
    }

    // Every row of the database's own tables.
    static QStringList snapshot(const QString& banco)
    {
        // `SELECT *` takes in the numbers and keys as well, so a row deleted and written again
        // under another key counts as a change. The table's name in front keeps equal values from
        // two tables apart.
        QStringList all;
        for (const char16_t* table : {u"tblContribuinte", u"tblDeclaração", u"tblReferência", u"tblEntradas",
                                      u"tblSaídas", u"tblDetalhesInterUFs", u"tblTORLU"}) {
            for (const QString& row : rows(banco, QStringLiteral("SELECT * FROM \"%1\"").arg(s(table)))) {
                all.append(s(table) + u':' + row);
            }
        }
        // Without an ORDER BY the engine promises no row order, so the lines are sorted before two
        // snapshots are compared.
        all.sort();
        return all;
    }

    static QStringList taxpayer(const QString& banco, const QString& ie = IE)
    {
        // Gives an empty list when the database lacks the taxpayer, which is how the tests check
        // for its absence.
        return rows(banco, QStringLiteral("SELECT * FROM \"tblContribuinte\" WHERE \"IE\" = ?"), {ie});
    }
    static QStringList declaration(const QString& banco, std::int32_t number)
    {
        return rows(banco,
                    QStringLiteral("SELECT %1 FROM \"tblDeclaração\" WHERE \"Declaração\" = ?")
                        .arg(s(declarationColumns)),
                    {number});
    }
    // The declaration's rows, table by table.
    static QStringList children(const QString& banco, std::int32_t number)
    {
        QStringList all;
        // Each table is ordered by all of its listed columns, so two declarations with equal
        // content give equal lists whatever the order in which their rows were written. The table
        // name is part of each line.
        for (const ChildTable& child : childTables) {
            const QString columns = s(child.columns);
            for (const QString& row :
                 rows(banco,
                      QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"Declaração\" = ? ORDER BY %1")
                          .arg(columns, s(child.table)),
                      {number})) {
                all.append(s(child.table) + u':' + row);
            }
        }
        return all;
    }
    static std::int32_t numberOf(const QString& banco, const QString& ie, int year)
    {
        const QStringList found =
            rows(banco,
                 QStringLiteral(
                     "SELECT \"Declaração\" FROM \"tblDeclaração\" WHERE \"IE\" = ? AND \"Exercício\" = ?"),
                 {ie, std::int16_t(year)});
        // 0 stands for no such declaration; the numbers given by the database start at 1.
        return found.isEmpty() ? 0 : found.first().toInt();
    }

    // A taxpayer with every one of its 18 columns filled, `razao` telling one version from another.
    static void addTaxpayer(const QString& banco, const QString& ie, const QString& razao)
    {
        execIn(banco,
               QStringLiteral(
                   "INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\", \"CNPJ\", \"CNAE\", "
                   "\"Localização\", "
                   "\"Número\", \"Complemento\", \"Bairro\", \"CEP\", \"Município\", \"UF\", \"Telefone\", "
                   "\"HomePage\", \"FAX\", \"Contato\", \"Email\", \"DataCadastro\", \"Observação\") "
                   "VALUES (?, ?, '11.222.333/0001-81', '1234-5/67', 'RUA DAS FLORES', '100', 'SALA 2', "
                   "'CENTRO', '76960-000', 'CACOAL', 'RO', '(69) 3441-0000', 'www.empresa.com.br', "
                   "'(69) 3441-0001', 'MARIA', 'maria@empresa.com.br', ?, ?)"),
               {ie, razao, QDate(2009, 3, 15), razao + QStringLiteral(" - cliente antigo")});
    }

    // A declaration with every column filled and, with `withRows`, two months with their entries, exits and
    // interstate lines (one of them with Null amounts) and three municipal-share values whose keys start at
    // `firstKey`; the amounts follow the year. Gives its number.
    static std::int32_t addDeclaration(const QString& banco, const QString& ie, int year,
                                       bool withRows = true, int firstKey = 500)
    {
        // The generation date falls on 20 January of the following year at 10:30:05, so 2010 gives
        // 2011-01-20. The time of day is not midnight, so a copy that kept the date alone would
        // differ.
        execIn(banco,
               QStringLiteral("INSERT INTO \"tblDeclaração\" (%1) VALUES (?, ?, 'RESUMO', -1, 2, -1, -1, ?, "
                              "'12345678901234', 1, '0123456789ABCDEF0123456789ABCDEF')")
                   .arg(s(declarationColumns)),
               {ie, std::int16_t(year), QDateTime(QDate(year + 1, 1, 20), QTime(10, 30, 5))});
        // Looked up by taxpayer and year, so a test adds each such pair only once to a database;
        // with two of them the first one found would be returned.
        const std::int32_t number = numberOf(banco, ie, year);
        if (!withRows) {
            return number;
        }
        // Every year shifts the amounts by 100,000 cents: `money(100)` is 1,000,100 cents for 2010
        // and 1,100,100 for 2011. Rows taken from another year's declaration therefore never
        // compare equal by chance.
        const auto money = [year](int cents) {
            return Currency::fromCents(cents + (year - 2000) * 100000);
        };
        // Months 1 and 2 get the values 0 and 1 in the last column of `tblReferência`, so both a
        // zero and a non-zero value are copied.
        for (int ref : {1, 2}) {
            execIn(banco, QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, ?, ?)"),
                   {number, std::int16_t(ref), std::int16_t(ref - 1)});
            execIn(banco, QStringLiteral("INSERT INTO \"tblEntradas\" VALUES (?, ?, ?, ?, ?)"),
                   {number, std::int16_t(ref), money(ref * 100), money(ref * 200), money(ref * 3)});
            execIn(banco, QStringLiteral("INSERT INTO \"tblSaídas\" VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {number, std::int16_t(ref), money(ref * 1000), money(ref * 2000), money(ref * 30),
                    money(ref * 4), money(ref * 5), money(ref * 6)});
        }
        // Nine different amounts, one to a column, so that two columns exchanged in the copy would
        // be noticed.
        execIn(banco,
               QStringLiteral(
                   "INSERT INTO \"tblDetalhesInterUFs\" VALUES (?, 1, 0, '35', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, money(11), money(12), money(13), money(14), money(15), money(16), money(17),
                money(18), money(19)});
        // Only the first, second, fifth and ninth amounts are given, and their figures 21, 22, 25
        // and 29 follow those positions. The other five must arrive as Null and not as zero.
        execIn(
            banco,
            QStringLiteral(
                "INSERT INTO \"tblDetalhesInterUFs\" VALUES (?, 2, 1, '12', ?, ?, NULL, NULL, ?, NULL, NULL, "
                "NULL, ?)"),
            {number, money(21), money(22), money(25), money(29)});
        // The keys are written out here, unlike in a real copy, so the test decides where they
        // begin. The third value has no municipality, which must also stay Null. With six month
        // rows and two interstate lines, these three bring the declaration to 11 rows.
        const QString torlu = QStringLiteral("INSERT INTO \"tblTORLU\" VALUES (?, ?, ?, ?, ?)");
        execIn(banco, torlu, {number, firstKey, QStringLiteral("1.1"), QStringLiteral("11001"), money(1000)});
        execIn(banco, torlu,
               {number, firstKey + 1, QStringLiteral("1.1"), QStringLiteral("11002"), money(2050)});
        execIn(banco, torlu, {number, firstKey + 2, QStringLiteral("3.1"), Value::null(), money(30000)});
        return number;
    }

    // The origin's taxpayer with its declaration of `year`.
    std::int32_t originDeclaration(int year, bool withRows = true)
    {
        // Added with the first declaration only, so that later years hang on the same taxpayer row
        // and a change made to it in between is kept.
        if (taxpayer(origem()).isEmpty()) {
            addTaxpayer(origem(), IE, QStringLiteral("EMPRESA DA ORIGEM"));
        }
        // Each year has its own range of ten keys: 2010 starts at 600 and 2011 at 610. Three are
        // used, so several years fit in the origin without a clash, clear of the bystander's 200
        // to 202.
        return addDeclaration(origem(), IE, year, withRows, 500 + 10 * (year - 2000));
    }

    Resultado copy(std::int32_t number, int year, const QString& mode = QStringLiteral("Importar"),
                   const QString& anterior = {})
    {
        // Numbers and years go in as text, the form the copy takes its arguments in. Both
        // databases are already open when a test calls this.
        return copier.ImportarExportar(origem(), destino(), QString::number(number), IE, mode,
                                       QString::number(year), anterior);
    }

    // A trigger of the destination that refuses the statements it names ("BEFORE INSERT ON … WHEN …").
    void injectFailure(const char16_t* when)
    {
        // `RAISE(ABORT)` undoes the refused statement alone and leaves the transaction open, so it
        // is up to the copy to undo what it wrote before. The trigger has a fixed name: a second
        // one needs `removeFailure` first.
        execIn(destino(),
               QStringLiteral("CREATE TRIGGER \"falha\" %1 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                   .arg(s(when)));
    }
    void removeFailure() { execIn(destino(), QStringLiteral("DROP TRIGGER \"falha\"")); }

    // Answers the overwrite question from the queue filled by `answerNext` and records each
    // message, so a test can also prove that no question was asked.
    platform::test::ScriptedDialogs dialogs;
    ImportaExporta copier;

private:
    QString origem_;
};

// First line of the message for a failed copy of `IE` and 2010. A test that copies another
// taxpayer or year cannot compare with it.
const QString header = QStringLiteral(
    "A declaração do Exercício: 2010 do Contribuinte com IE: 123.456.785.119 não foi copiada.");

// Runs its tests once for each direction, because the direction must make no difference to what
// arrives.
class ImportaExportaModo : public ImportaExportaTest, public ::testing::WithParamInterface<const char*> {
protected:
    QString mode() const { return QString::fromUtf8(GetParam()); }
};

TEST_P(ImportaExportaModo, ATaxpayerNewToTheDestinationArrivesWithTheDeclarationAndAllItsRows)
{
    const std::int32_t number = originDeclaration(2010);
    const Resultado result = copy(number, 2010, mode());

    ASSERT_EQ(result.fim, Fim::Copiada) << result.motivo.toStdString();
    // Read from the destination rather than from the result, so that the number the copy reports
    // is itself put to the test.
    const std::int32_t created = numberOf(destino(), IE, 2010);
    EXPECT_EQ(result.novaDeclaracao, created);
    EXPECT_EQ(copier.NovaDeclaracao(), QString::number(created));
    EXPECT_NE(created, number) << "the destination numbers the declaration itself";

    const QStringList arrived = taxpayer(destino());
    // Equality with the origin would also hold if both rows lacked a value, so the 18 columns and
    // the absence of Null are checked separately below.
    EXPECT_EQ(arrived, taxpayer(origem()));
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived.first().split(u'|').size(), 18);
    EXPECT_FALSE(arrived.first().contains(QStringLiteral("<Null>"))) << "every column arrives";
    EXPECT_EQ(declaration(destino(), created), declaration(origem(), number));
    EXPECT_EQ(children(destino(), created), children(origem(), number));
    // Six month rows, two interstate lines and three municipal-share values. The bystander's 2009
    // declaration has as many again, which would show here if the copy picked them up.
    EXPECT_EQ(children(destino(), created).size(), 11) << "the fixture's rows of that declaration only";

    // The municipal-share values get keys of the destination, after the ones it had.
    EXPECT_EQ(rows(destino(),
                   QStringLiteral("SELECT \"Código\" FROM \"tblTORLU\" WHERE \"Declaração\" = ? "
                                  "ORDER BY \"Código\""),
                   {created}),
              (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    // The destination had no declaration of this taxpayer and year, so there was nothing to ask
    // about.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(ImportaExportaModo, ATaxpayerTheDestinationHoldsKeepsItsRow)
{
    // The name differs from the one `originDeclaration` gives, so an overwritten taxpayer row
    // would be visible.
    addTaxpayer(destino(), IE, QStringLiteral("EMPRESA DO DESTINO"));
    const QStringList held = taxpayer(destino());
    // The second pass finds in the destination both the taxpayer and a declaration copied a moment
    // before; another year is neither a conflict nor a reason to touch the taxpayer.
    for (int year : {2010, 2011}) {
        SCOPED_TRACE(year);
        const std::int32_t number = originDeclaration(year);
        const Resultado result = copy(number, year, mode());
        ASSERT_EQ(result.fim, Fim::Copiada) << result.motivo.toStdString();
        EXPECT_EQ(taxpayer(destino()), held);
        EXPECT_EQ(declaration(destino(), result.novaDeclaracao), declaration(origem(), number));
        EXPECT_EQ(children(destino(), result.novaDeclaracao), children(origem(), number));
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, ImportaExportaModo, ::testing::Values("Importar", "Exportar"));

TEST_F(ImportaExportaTest, ABatchOfThreeDeclarationsOfOneTaxpayerCreatesItOnce)
{
    QString anterior;
    QStringList first;
    for (int year : {2010, 2011, 2012}) {
        SCOPED_TRACE(year);
        const std::int32_t number = originDeclaration(year);
        // `anterior` is empty for the first declaration and names the taxpayer for the next two,
        // as a caller working through a list would pass it. No `Lote` is open, so each copy is a
        // transaction of its own.
        const Resultado result = copy(number, year, QStringLiteral("Exportar"), anterior);
        ASSERT_EQ(result.fim, Fim::Copiada) << result.motivo.toStdString();
        EXPECT_EQ(children(destino(), result.novaDeclaracao), children(origem(), number));
        if (anterior.isEmpty()) {
            // Kept before the origin is changed. Had a later copy written the taxpayer again, its
            // name would have become MUDOU and the comparison at the end of the pass would fail.
            first = taxpayer(destino());
            // A later change in the origin shows whether the taxpayer is written again.
            execIn(origem(), QStringLiteral("UPDATE \"tblContribuinte\" SET \"RazãoSocial\" = 'MUDOU'"));
        }
        anterior = IE;
        EXPECT_EQ(taxpayer(destino()), first);
    }
    EXPECT_EQ(rows(destino(),
                   QStringLiteral("SELECT \"Exercício\" FROM \"tblDeclaração\" WHERE \"IE\" = ? "
                                  "ORDER BY 1"),
                   {IE}),
              (QStringList{QStringLiteral("2010"), QStringLiteral("2011"), QStringLiteral("2012")}));
}

TEST_F(ImportaExportaTest, ADeclarationUndoneInABatchDoesNotLeaveTheNextWithoutItsTaxpayer)
{
    // The condition limits the refusal to 2010, so the trigger can stay in place while 2011 is
    // copied. The taxpayer is written before this step, and its undoing is what the test looks at.
    injectFailure(uR"(BEFORE INSERT ON "tblDeclaração" WHEN NEW."Exercício" = 2010)");
    const std::int32_t refused = originDeclaration(2010);
    const std::int32_t next = originDeclaration(2011);

    const Resultado failed = copy(refused, 2010);
    EXPECT_EQ(failed.fim, Fim::Falhou);
    EXPECT_EQ(failed.etapa, Etapa::Declaracao);
    EXPECT_TRUE(taxpayer(destino()).isEmpty()) << "the taxpayer went with its declaration";

    // The previous registration is passed although its copy was undone. If the copy relied on it
    // to skip the taxpayer, the declaration would arrive without one.
    const Resultado copied = copy(next, 2011, QStringLiteral("Importar"), IE);
    ASSERT_EQ(copied.fim, Fim::Copiada) << copied.motivo.toStdString();
    EXPECT_EQ(taxpayer(destino()), taxpayer(origem()));
    EXPECT_EQ(children(destino(), copied.novaDeclaracao), children(origem(), next));
}

// A batch of three declarations whose second fails halfway through its rows, after its months and entries
// were written: by a refusal of one statement, or by one that makes the engine undo the whole transaction.
struct BatchCase {
    const char* name;
    // The word placed in the trigger's `RAISE`, which decides how much SQLite undoes. `undone` is
    // the outcome expected for the batch as a whole.
    const char16_t* raise;
    bool undone;
};

// GoogleTest finds this overload through the namespace of the argument's type, so it must stay
// beside the struct; otherwise a failing case is printed as raw bytes.
void PrintTo(const BatchCase& batchCase, std::ostream* out)
{
    *out << batchCase.name;
}

class ImportaExportaLote : public ImportaExportaTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(ImportaExportaLote, KeepsTheDeclarationsBeforeTheFailureWholeAndNothingOfTheOneThatFailed)
{
    const BatchCase& batchCase = GetParam();
    const std::int32_t numbers[] = {originDeclaration(2010), originDeclaration(2011),
                                    originDeclaration(2012)};
    // A row of exits carries no year, so the condition looks it up through the row's declaration.
    // It fires at month 2 of 2011, when the months, the entries and the first row of exits are
    // already in the destination.
    execIn(destino(),
           QStringLiteral(
               R"(CREATE TRIGGER "falha" BEFORE INSERT ON "tblSaídas" WHEN NEW."Ref" = 2 AND (SELECT )"
               R"("Exercício" FROM "tblDeclaração" WHERE "Declaração" = NEW."Declaração") = 2011 )"
               R"(BEGIN SELECT RAISE(%1, 'falha injetada'); END)")
               .arg(s(batchCase.raise)));
    const QStringList before = snapshot(destino());

    std::int32_t copied[3] = {};
    {
        // The block ends the batch's life before the checks below, so they see only what was
        // really kept.
        Lote lote(destino());
        // With ABORT all three copies run. With ROLLBACK the loop ends after the second, because a
        // third would run with no transaction around it and would be kept outside the batch.
        for (int i = 0; i < 3 && !lote.Desfeito(); ++i) {
            SCOPED_TRACE(i);
            const Resultado result =
                copy(numbers[i], 2010 + i, QStringLiteral("Importar"), i > 0 ? IE : QString());
            EXPECT_EQ(result.fim, i == 1 ? Fim::Falhou : Fim::Copiada) << result.motivo.toStdString();
            copied[i] = result.novaDeclaracao;
        }
        EXPECT_EQ(lote.Desfeito(), batchCase.undone);
        if (batchCase.undone) {
            try {
                // Reaching the next line means that no error was raised, which is the failure
                // here. The message must be the one offered for showing to the user.
                lote.Concluir();
                ADD_FAILURE() << "an undone batch was kept";
            } catch (const platform::Error& error) {
                EXPECT_EQ(error.message(), Lote::MotivoDesfeito());
            }
        } else {
            lote.Concluir();
        }
    }

    EXPECT_EQ(numberOf(destino(), IE, 2011), 0);
    if (batchCase.undone) {
        // The first declaration had ended as copied, yet it is gone too: a result inside a batch
        // holds only once the batch is concluded.
        EXPECT_EQ(snapshot(destino()), before);
        return;
    }
    // The first and third are whole. The total below must grow by exactly 25 rows: one taxpayer,
    // two declarations and 11 rows for each of them.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(declaration(destino(), copied[i]), declaration(origem(), numbers[i]));
        EXPECT_EQ(children(destino(), copied[i]), children(origem(), numbers[i]));
    }
    // Nothing of the second: the destination gained the taxpayer and the first's and third's rows alone.
    EXPECT_EQ(snapshot(destino()).size(), before.size() + 1 + 2 + children(origem(), numbers[0]).size() +
                                              children(origem(), numbers[2]).size());
}

// ABORT cancels the refused statement and leaves the transaction and its savepoints standing, so
// the second declaration can be undone alone. ROLLBACK ends the whole transaction, earlier
// savepoints included.
const BatchCase batchCases[] = {
    {"refusedStatement", u"ABORT", false},
    {"engineUndoesTheTransaction", u"ROLLBACK", true},
};

// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the list.
INSTANTIATE_TEST_SUITE_P(Falhas, ImportaExportaLote, ::testing::ValuesIn(batchCases),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST_F(ImportaExportaTest, TheOverwriteQuestionKeepsOrReplacesTheDeclaration)
{
    addTaxpayer(destino(), IE, QStringLiteral("EMPRESA DO DESTINO"));
    const std::int32_t old = addDeclaration(destino(), IE, 2010, true, 100);
    // The old declaration is made to differ from the one coming in, here by its summary and below
    // by one municipal-share value fewer. Otherwise a kept and a replaced declaration would look
    // the same.
    execIn(destino(),
           QStringLiteral("UPDATE \"tblDeclaração\" SET \"Sumário\" = 'ANTIGO' WHERE \"Declaração\" = ?"),
           {old});
    execIn(destino(), QStringLiteral("DELETE FROM \"tblTORLU\" WHERE \"Código\" = 101"));
    const QStringList held = taxpayer(destino());
    const std::int32_t number = originDeclaration(2010);
    const QStringList before = snapshot(destino());

    dialogs.answerNext(platform::Answer::No);
    const Resultado declined = copy(number, 2010);
    EXPECT_EQ(declined.fim, Fim::Recusada);
    EXPECT_TRUE(copier.NovaDeclaracao().isEmpty());
    // Nothing may change after a No, not even a key, since the snapshot includes them.
    EXPECT_EQ(snapshot(destino()), before);
    // Fatal when it fails, because the next line takes the first message and an empty list has
    // none.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& asked = dialogs.messages().first();
    EXPECT_EQ(asked.text, s(u"O Exercício: 2010 do Contribuinte com IE: 123.456.785.119 já existe!\r\n\r\n"
                            u"Deseja sobrepor todas as informações associadas a esta referência?"));
    EXPECT_EQ(asked.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(asked.icon, platform::Icon::Critical);
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);

    dialogs.answerNext(platform::Answer::Yes);
    const Resultado replaced = copy(number, 2010);
    ASSERT_EQ(replaced.fim, Fim::Copiada) << replaced.motivo.toStdString();
    // A replacement is a delete followed by a new insert, so the declaration comes back under
    // another number. Whatever still used the old one would find nothing.
    EXPECT_NE(replaced.novaDeclaracao, old);
    EXPECT_EQ(numberOf(destino(), IE, 2010), replaced.novaDeclaracao);
    EXPECT_EQ(declaration(destino(), replaced.novaDeclaracao), declaration(origem(), number));
    EXPECT_EQ(children(destino(), replaced.novaDeclaracao), children(origem(), number));
    EXPECT_TRUE(declaration(destino(), old).isEmpty());
    EXPECT_TRUE(children(destino(), old).isEmpty()) << "the old rows went with their declaration";
    EXPECT_EQ(taxpayer(destino()), held);
}

TEST_F(ImportaExportaTest, ADeclarationWithoutChildRowsCopiesTaxpayerAndDeclarationOnly)
{
    const std::int32_t number = originDeclaration(2010, false);
    const QStringList before = snapshot(destino());
    const Resultado result = copy(number, 2010);
    ASSERT_EQ(result.fim, Fim::Copiada) << result.motivo.toStdString();
    EXPECT_EQ(taxpayer(destino()), taxpayer(origem()));
    EXPECT_EQ(declaration(destino(), result.novaDeclaracao), declaration(origem(), number));
    EXPECT_TRUE(children(destino(), result.novaDeclaracao).isEmpty());
    // One taxpayer and one declaration, with no empty child rows made up for the missing ones.
    EXPECT_EQ(snapshot(destino()).size(), before.size() + 2);
}

TEST_F(ImportaExportaTest, ArgumentsAndOriginsThatNameNoDeclarationChangeNothing)
{
    const std::int32_t number = originDeclaration(2010);
    // A number that exists in the origin but belongs to the other taxpayer's 2009. Used with `IE`
    // and 2010 it must be refused, or the declaration would receive rows of another.
    const std::int32_t other = numberOf(origem(), OutraIE, 2009);
    const std::int32_t unknownState = originDeclaration(2011);
    // No state of the fixed table has this code, so a read joined to the states would skip the
    // line without a word. The copy must fail instead of leaving it behind.
    execIn(origem(),
           QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", "
                          "\"UF\") VALUES (?, 1, 1, '99')"),
           {unknownState});
    // Only a path: nothing is ever opened under it.
    const QString closed = env.path(QStringLiteral("Fechado.mdb"));
    struct Case {
        const char* name;
        QString origem, destino, decOrigem, ie, exercicio;
        Etapa etapa;
        int numero;
    };
    const QString n = QString::number(number);
    const QString year = QStringLiteral("2010");
    // Each case names the step at which the copy must stop. A record that was looked for and not
    // found carries the error number `NoCurrentRecord`, while a refused argument or a mismatch
    // carries 0. A year such as `20*` has to be refused as text and not matched against the stored
    // years.
    const Case cases[] = {
        {"taxpayer missing in the origin", origem(), destino(), n, QStringLiteral("999.999.999.999"), year,
         Etapa::Contribuinte, platform::errc::NoCurrentRecord},
        {"year missing in the origin", origem(), destino(), n, IE, QStringLiteral("2015"), Etapa::Declaracao,
         platform::errc::NoCurrentRecord},
        {"number of another declaration", origem(), destino(), QString::number(other), IE, year,
         Etapa::Declaracao, 0},
        {"interstate line of no state", origem(), destino(), QString::number(unknownState), IE,
         QStringLiteral("2011"), Etapa::Interestaduais, 0},
        {"year as a pattern", origem(), destino(), n, IE, QStringLiteral("20*"), Etapa::Nenhuma, 0},
        {"no year", origem(), destino(), n, IE, QString(), Etapa::Nenhuma, 0},
        {"number that is none", origem(), destino(), QStringLiteral("3a"), IE, year, Etapa::Nenhuma, 0},
        {"destination not open", origem(), closed, n, IE, year, Etapa::Nenhuma, 0},
        {"origin not open", closed, destino(), n, IE, year, Etapa::Nenhuma, 0},
        {"one database on both sides", origem(), origem(), n, IE, year, Etapa::Nenhuma, 0},
    };
    // The origin is compared as well, since a refused copy must leave neither side changed. One
    // pair of snapshots serves the whole loop because no case may alter anything.
    const QStringList origin = snapshot(origem());
    const QStringList before = snapshot(destino());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Resultado result = copier.ImportarExportar(c.origem, c.destino, c.decOrigem, c.ie,
                                                         QStringLiteral("Importar"), c.exercicio);
        EXPECT_EQ(result.fim, Fim::Falhou);
        EXPECT_EQ(result.etapa, c.etapa);
        EXPECT_EQ(result.numero, c.numero);
        // Only the beginning is compared, because the year and the registration that follow change
        // from case to case.
        EXPECT_TRUE(result.motivo.startsWith(QStringLiteral("A declaração do Exercício: ")))
            << result.motivo.toStdString();
        EXPECT_GT(result.motivo.count(QStringLiteral("\r\n")), 0) << "it says why";
        EXPECT_EQ(snapshot(destino()), before);
        EXPECT_EQ(snapshot(origem()), origin);
    }
    // The last case names as destination a database that already holds this taxpayer's 2010, so
    // the refusal has to come before the overwrite question for this to hold.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A failure injected at one step of the copy: into a destination without the taxpayer, or over its
// declaration of the same year.
struct FailureCase {
    const char* name;
    const char16_t* trigger;
    // True when the destination already holds a declaration of the same year, so that the failure
    // strikes after the old one was deleted and the copy must bring it back too.
    bool overwrite;
    Etapa etapa;
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class ImportaExportaFalha : public ImportaExportaTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImportaExportaFalha, LeavesTheDestinationAsItWasAndIsReported)
{
    const FailureCase& failure = GetParam();
    // Gives the destination its own taxpayer and 2010 declaration with all rows, under keys 100 to
    // 102.
    if (failure.overwrite) {
        addTaxpayer(destino(), IE, QStringLiteral("EMPRESA DO DESTINO"));
        addDeclaration(destino(), IE, 2010, true, 100);
    }
    const std::int32_t number = originDeclaration(2010);
    // Planted only after the rows above are in, since a trigger on inserts would refuse those as
    // well.
    injectFailure(failure.trigger);
    const QStringList before = snapshot(destino());

    // Queued for every case, though only those with `overwrite` ask. The number of messages below
    // shows whether the question came.
    dialogs.answerNext(platform::Answer::Yes);
    const Resultado result = copy(number, 2010);
    EXPECT_EQ(result.fim, Fim::Falhou);
    EXPECT_EQ(result.etapa, failure.etapa);
    // The refusal comes from the engine, so its error number must reach the result, unlike the 0
    // of a refused argument.
    EXPECT_NE(result.numero, 0);
    EXPECT_TRUE(result.motivo.startsWith(header + QStringLiteral("\r\nFalha ao ")))
        << result.motivo.toStdString();
    EXPECT_TRUE(copier.NovaDeclaracao().isEmpty());
    // In the overwriting cases this also proves that the deleted declaration is back under its old
    // number with its old keys.
    EXPECT_EQ(snapshot(destino()), before);
    EXPECT_EQ(dialogs.messages().size(), failure.overwrite ? 1 : 0);

    // Nothing half-written stands in the way of the next attempt.
    removeFailure();
    // Forgets the first attempt's question, so that the count below belongs to the second attempt
    // alone.
    dialogs.clear();
    dialogs.answerNext(platform::Answer::Yes);
    // The same object is used again, which also shows that a failed copy leaves no state in it
    // that spoils the next one.
    const Resultado again = copy(number, 2010);
    ASSERT_EQ(again.fim, Fim::Copiada) << again.motivo.toStdString();
    EXPECT_EQ(dialogs.messages().size(), failure.overwrite ? 1 : 0);
    EXPECT_EQ(children(destino(), again.novaDeclaracao), children(origem(), number));
}

// Most steps appear twice, into a destination without the taxpayer and over an existing
// declaration. The taxpayer step has only the first form, as a taxpayer already held is not
// inserted, and the delete only the second, as there is otherwise nothing to delete.
const FailureCase failures[] = {
    {"taxpayer", uR"(BEFORE INSERT ON "tblContribuinte")", false, Etapa::Contribuinte},
    {"delete", uR"(BEFORE DELETE ON "tblDeclaração")", true, Etapa::Exclusao},
    {"declaration", uR"(BEFORE INSERT ON "tblDeclaração")", false, Etapa::Declaracao},
    {"declarationOver", uR"(BEFORE INSERT ON "tblDeclaração")", true, Etapa::Declaracao},
    // Each child step fails at its second row, after the first was written.
    {"months", uR"(BEFORE INSERT ON "tblReferência" WHEN NEW."Ref" = 2)", false, Etapa::Referencias},
    {"monthsOver", uR"(BEFORE INSERT ON "tblReferência" WHEN NEW."Ref" = 2)", true, Etapa::Referencias},
    {"entries", uR"(BEFORE INSERT ON "tblEntradas" WHEN NEW."Ref" = 2)", false, Etapa::Entradas},
    {"entriesOver", uR"(BEFORE INSERT ON "tblEntradas" WHEN NEW."Ref" = 2)", true, Etapa::Entradas},
    {"exits", uR"(BEFORE INSERT ON "tblSaídas" WHEN NEW."Ref" = 2)", false, Etapa::Saidas},
    {"exitsOver", uR"(BEFORE INSERT ON "tblSaídas" WHEN NEW."Ref" = 2)", true, Etapa::Saidas},
    {"interstate", uR"(BEFORE INSERT ON "tblDetalhesInterUFs" WHEN NEW."UF" = '35')", false,
     Etapa::Interestaduais},
    {"interstateOver", uR"(BEFORE INSERT ON "tblDetalhesInterUFs" WHEN NEW."UF" = '35')", true,
     Etapa::Interestaduais},
    {"municipalShare", uR"(BEFORE INSERT ON "tblTORLU" WHEN NEW."CódTORLU" = '3.1')", false, Etapa::TORLU},
    {"municipalShareOver", uR"(BEFORE INSERT ON "tblTORLU" WHEN NEW."CódTORLU" = '3.1')", true, Etapa::TORLU},
};

INSTANTIATE_TEST_SUITE_P(Etapas, ImportaExportaFalha, ::testing::ValuesIn(failures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace
} // namespace Vorlaine::test
