/*
 * Changes fields, keys and relations of tables that already hold rows, then checks that the rows,
 * indexes, relations and counter come through, or that a refused change leaves no trace. SetUp()
 * leaves parent '1' with two children in tblFilho, which follow their parent by cascade, and one
 * in tblPreso, which does not and so blocks changes to the parent. Tests that delete or re-key
 * that parent therefore empty tblPreso or drop its relation first. The member before keeps the
 * definition of tblFilho from ahead of the changes, for comparison.
 */
#include "DbTesting.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace platform::db::test {
namespace {

class SchemaRebuildTest : public DbTest {
protected:
    void SetUp() override
    {
        database = createLayout();
        // Amounts are written raw, in ten-thousandths: 15000 is 1,50, and the 10000 and 20000
        // below are 1,00 and 2,00.
        database->execute(
            QStringLiteral(R"(INSERT INTO "tblPai" ("IE", "Saldo") VALUES ('1', 15000), ('2', 0))"));
        // The row existed only to use up number 2 of the counter Nro; the test of the counter
        // depends on it.
        database->execute(QStringLiteral(R"(DELETE FROM "tblPai" WHERE "IE" = '2')"));
        database->execute(
            QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP", "Valor") VALUES ('1', '5102', 10000),
                                            ('1', '6102', 20000))"));
        database->execute(QStringLiteral(R"(INSERT INTO "tblPreso" ("IE", "CFOP") VALUES ('1', '5102'))"));
        before = Schema(*database).table(QStringLiteral("tblFilho"));
    }

    // The type says how to read the stored number; it has to be given for amounts, while counts
    // use the default.
    Value scalar(const QString& sql, FieldType type = FieldType::Long)
    {
        return database->scalar(sql, {}, type);
    }

    std::shared_ptr<Database> database;
    TableDef before;
};

TEST_F(SchemaRebuildTest, RenameWidenAndDropKeepRowsIndexesAndRelations)
{
    Schema schema(*database);
    schema.alterField(QStringLiteral("tblFilho"), FieldDef::text(QStringLiteral("CFOP"), 12));
    schema.renameField(QStringLiteral("tblFilho"), QStringLiteral("Valor"), QStringLiteral("ValorContábil"));
    // Adding and then dropping a field must leave nothing behind; Extra is missing from the list
    // expected below.
    schema.addField(QStringLiteral("tblFilho"), FieldDef::text(QStringLiteral("Extra"), 5));
    schema.dropField(QStringLiteral("tblFilho"), QStringLiteral("Extra"));

    const TableDef after = schema.table(QStringLiteral("tblFilho"));
    EXPECT_EQ(
        after.fields,
        QList<FieldDef>({FieldDef::text(QStringLiteral("IE"), 15), FieldDef::text(QStringLiteral("CFOP"), 12),
                         FieldDef::of(QStringLiteral("ValorContábil"), FieldType::Currency)}));
    EXPECT_EQ(after.indexes, before.indexes);
    EXPECT_EQ(after.relations, before.relations);
    EXPECT_TRUE(after.ptbrText);
    // 10000 + 20000 = 30000 raw, which is 3 units: the rows kept their amounts under the new name.
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT SUM("ValorContábil") FROM "tblFilho")"), FieldType::Currency),
              Value(Currency::fromUnits(3)));
    // The pair ('1', '5102') is already stored, so this shows that the key is still enforced and
    // not merely listed.
    EXPECT_EQ(errorNumber([&] {
                  database->execute(
                      QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES ('1', '5102'))"));
              }),
              errc::DuplicateKey);
    // Thirteen characters against the new width of 12: the check in the table follows the altered
    // definition.
    EXPECT_EQ(errorNumber([&] {
                  database->execute(QStringLiteral(
                      R"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES ('1', '1234567890123'))"));
              }),
              errc::FieldTooSmall);
    EXPECT_EQ(errorNumber([&] { schema.dropField(QStringLiteral("tblFilho"), QStringLiteral("CFOP")); }),
              errc::FieldInIndex);

    // Goes first, since the row in tblPreso does not cascade and would have the change of IE
    // refused.
    database->execute(QStringLiteral(R"(DELETE FROM "tblPreso")"));
    database->execute(QStringLiteral(R"(UPDATE "tblPai" SET "IE" = '9')"));
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT count(*) FROM "tblFilho" WHERE "IE" = '9')")), Value(2))
        << "the relation still cascades";
}

TEST_F(SchemaRebuildTest, AParentKeepsItsChildrenAndItsCounter)
{
    // tblPai is the harder case, as other tables refer to it. In SQLite, dropping a table with
    // foreign keys on first deletes its rows, which would cascade to tblFilho.
    Schema schema(*database);
    schema.alterField(QStringLiteral("tblPai"), FieldDef::text(QStringLiteral("IE"), 20));
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT count(*) FROM "tblFilho")")), Value(2))
        << "no cascade on rebuild";
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('3'))"));
    // Nro 1 belongs to parent '1' and 2 went to the deleted row, so the next number is 3. A
    // counter that restarted from the highest remaining number would give 2.
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT "Nro" FROM "tblPai" WHERE "IE" = '3')")), Value(3))
        << "number 2 was used once and stays used";
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT "Saldo" FROM "tblPai" WHERE "IE" = '1')"), FieldType::Currency),
              Value(Currency::fromRaw(15000)));
    database->execute(QStringLiteral(R"(DELETE FROM "tblPreso")"));
    // The cascade still works against the altered parent: its two children go with it. The row in
    // tblPreso had to go first, or the delete would be refused.
    database->execute(QStringLiteral(R"(DELETE FROM "tblPai" WHERE "IE" = '1')"));
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT count(*) FROM "tblFilho")")), Value(0));
}

TEST_F(SchemaRebuildTest, ReKeyAndRelationChanges)
{
    Schema schema(*database);
    const IndexDef byCfop{QStringLiteral("CFOP"), {QStringLiteral("CFOP")}, true, true};
    // Possible because the two rows have different codes, 5102 and 6102. The old key is replaced,
    // so byCfop is the only index listed afterwards.
    schema.setPrimaryIndex(QStringLiteral("tblFilho"), byCfop);
    EXPECT_EQ(schema.indexes(QStringLiteral("tblFilho")), QList<IndexDef>({byCfop}));

    schema.dropRelation(QStringLiteral("PaitblPreso"));
    // With the relation in place this delete would fail with RelatedRecordsExist. Now the child
    // stays behind without a parent.
    database->execute(QStringLiteral(R"(DELETE FROM "tblPai")"));
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT count(*) FROM "tblPreso")")), Value(1))
        << "no relation any more";
    EXPECT_EQ(errorNumber([&] { schema.dropRelation(QStringLiteral("PaitblPreso")); }), errc::ItemNotFound);
}

TEST_F(SchemaRebuildTest, ARelationsChildFieldsStayIndexedThroughChanges)
{
    Schema schema(*database);
    // Counts the indexes that serve relations, known by a name ending in .fk, straight from
    // SQLite's own catalogue, because indexes() does not list them.
    const auto relationIndexes = [&] {
        return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE '%.fk'"));
    };
    const auto planOfChildren = [&] {
        Statement plan(*database,
                       QStringLiteral(R"(EXPLAIN QUERY PLAN SELECT * FROM "tblFilho" WHERE "IE" = '1')"));
        // Column 3 of EXPLAIN QUERY PLAN is the readable detail, which names the index used.
        return plan.step() ? plan.value(3).toText() : QString();
    };
    EXPECT_EQ(relationIndexes(), Value(0)) << "the key leads with the relation's field";
    EXPECT_TRUE(planOfChildren().contains(u"USING INDEX")) << planOfChildren().toStdString();

    // With CFOP alone as key, no listed index leads with IE any longer, so the relation gets an
    // index of its own and finding children by parent needs no full scan.
    schema.setPrimaryIndex(QStringLiteral("tblFilho"),
                           {QStringLiteral("CFOP"), {QStringLiteral("CFOP")}, true, true});
    EXPECT_EQ(relationIndexes(), Value(1));
    EXPECT_EQ(schema.indexes(QStringLiteral("tblFilho")).size(), 1) << "the relation's own is not listed";
    EXPECT_TRUE(planOfChildren().contains(u"tblFilho.PaitblFilho.fk")) << planOfChildren().toStdString();
    EXPECT_TRUE(schema.relationsWithoutIndex().isEmpty());

    // A file made before relations were indexed.
    database->execute(QStringLiteral(R"(DROP INDEX "tblFilho.PaitblFilho.fk")"));
    const QList<RelationDef> missing = schema.relationsWithoutIndex();
    ASSERT_EQ(missing.size(), 1);
    EXPECT_EQ(missing.first().name, QStringLiteral("PaitblFilho"));
    schema.indexRelation(missing.first());
    EXPECT_TRUE(schema.relationsWithoutIndex().isEmpty());

    schema.dropRelation(QStringLiteral("PaitblFilho"));
    EXPECT_EQ(relationIndexes(), Value(0)) << "gone with its relation";
}

TEST_F(SchemaRebuildTest, ARefusedChangeLeavesTheFileAsItWas)
{
    Schema schema(*database);
    // Gives two children the same code 5102 under different parents. That is fine for the key of
    // IE and CFOP, but makes a key on CFOP alone fail.
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('4'))"));
    database->execute(QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES ('4', '5102'))"));
    const auto sqlOfSchema = [&] {
        QStringList statements;
        // Sorted by name, so that a table made anew in another order would not count as a
        // difference.
        Statement select(*database, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
        while (select.step()) {
            statements.append(select.value(0).textOrEmpty());
        }
        return statements;
    };
    const QStringList schemaBefore = sqlOfSchema();

    EXPECT_EQ(errorNumber([&] {
                  schema.setPrimaryIndex(QStringLiteral("tblFilho"),
                                         {QStringLiteral("CFOP"), {QStringLiteral("CFOP")}, true, true});
              }),
              errc::DuplicateKey);
    EXPECT_EQ(errorNumber([&] {
                  // The stored codes have four characters, so a width of 3 cannot hold them.
                  schema.alterField(QStringLiteral("tblFilho"), FieldDef::text(QStringLiteral("CFOP"), 3));
              }),
              errc::FieldTooSmall);
    // A child without a parent can be stored only while foreign keys are off. The change that
    // follows is harmless in itself, a wider CFOP; it is the orphan that gets it refused.
    database->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    database->execute(QStringLiteral(R"(INSERT INTO "tblPreso" ("IE", "CFOP") VALUES ('órfão', '1'))"));
    database->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    EXPECT_EQ(errorNumber([&] {
                  schema.alterField(QStringLiteral("tblPreso"), FieldDef::text(QStringLiteral("CFOP"), 12));
              }),
              errc::RelatedRecordRequired);
    database->execute(QStringLiteral(R"(DELETE FROM "tblPreso" WHERE "IE" = 'órfão')"));
    {
        Transaction transaction(*database);
        EXPECT_EQ(
            errorNumber([&] { schema.dropField(QStringLiteral("tblPai"), QStringLiteral("Observação")); }),
            errc::InvalidArgument);
    }

    EXPECT_EQ(sqlOfSchema(), schemaBefore);
    // Two children from SetUp() and the one under parent '4'.
    EXPECT_EQ(scalar(QStringLiteral(R"(SELECT count(*) FROM "tblFilho")")), Value(3));
    // The setting belongs to the connection, so a refused change that left it off would silently
    // stop the checks for later statements.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_keys")), Value(1));
}

} // namespace
} // namespace platform::db::test
