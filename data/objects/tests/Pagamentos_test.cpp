/*
 * Checks that a declaration's payments come back in calendar order although their dates are stored
 * as day-first text. Each case empties the payment table, inserts dates in a given order and
 * compares the walk of the collection with the expected order.
 */
#include "data/objects/Pagamentos.h"
#include "data/objects/tests/DeclarationFixture.h"

namespace Fenlow::test {
namespace {

using platform::Value;

class PagamentosTest : public DeclarationFixture {
protected:
    PagamentosTest()
        : declaration(addDeclaration())
    {
        payments.DBIndex(path());
    }

    // The dates of the declaration's own payments, in the order the collection gives them.
    std::string fetchedDates()
    {
        // Fetching again on each call discards the selection of the previous case; true selects
        // the own payments.
        payments.Fetch(declaration, true);
        QStringList dates;
        for (auto payment = payments.MoveFirst(); payment; payment = payments.MoveNext()) {
            dates.append(payment->get(Pagamento::Field::Data).textOrEmpty());
        }
        return dates.join(u' ').toStdString();
    }

    std::int32_t declaration;
    Pagamentos payments;
};

TEST_F(PagamentosTest, PaymentsComeInDateOrder)
{
    // Comparing the texts would fail here: "10/02/2013" sorts before "20/01/2013", though February
    // follows January. The dates come back spelled as stored, and two spellings of the same day
    // keep the order of insertion.
    const struct {
        const char* what;
        QStringList stored;
        const char* ordered;
    } cases[] = {
        {"padded dates", {"10/02/2013", "05/01/2013", "20/01/2013"}, "05/01/2013 20/01/2013 10/02/2013"},
        {"unpadded days and months",
         {"5/1/2013", "20/12/2012", "10/1/2013", "1/2/2013"},
         "20/12/2012 5/1/2013 10/1/2013 1/2/2013"},
        {"the year first", {"01/01/2014", "31/12/2013"}, "31/12/2013 01/01/2014"},
        {"one day in both forms, in the order stored", {"05/01/2013", "5/1/2013"}, "05/01/2013 5/1/2013"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so rows from the previous case would show up in this one.
        exec(QStringLiteral("DELETE FROM \"tblPagamento\""));
        for (const QString& date : c.stored) {
            exec(QStringLiteral(
                     "INSERT INTO \"tblPagamento\" (\"NroQOR\", \"OpPróprias\", \"Data\", \"Valor\") "
                     "VALUES (?, -1, ?, 1)"),
                 {declaration, date});
        }
        EXPECT_EQ(fetchedDates(), c.ordered);
    }
}

} // namespace
} // namespace Fenlow::test
