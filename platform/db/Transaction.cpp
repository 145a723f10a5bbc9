#include "platform/db/Transaction.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

QString savepoint(int depth)
{
    return QStringLiteral("SAVEPOINT \"nivel%1\"").arg(depth);
}

} // namespace

Transaction::Transaction(Database& database)
    : database_(database)
    , depth_(database.transactionDepth_)
{
    // A deferred BEGIN: an immediate one would ask for a write lock on every attached file too, and the
    // read-only fixed-table file refuses it.
    database_.execute(depth_ == 0 ? QStringLiteral("BEGIN") : savepoint(depth_));
    ++database_.transactionDepth_;
}

Transaction::~Transaction()
{
    if (active_) {
        try {
            finish(false);
        } catch (...) {
            // A rollback that fails leaves the engine to roll back when the connection closes.
        }
    }
}

void Transaction::commit()
{
    finish(true);
}

void Transaction::rollback()
{
    finish(false);
}

void Transaction::finish(bool keep)
{
    if (!active_) {
        return;
    }
    active_ = false;
    --database_.transactionDepth_;
    if (!database_.isOpen()) {
        return;
    }
    const QString name = QStringLiteral("\"nivel%1\"").arg(depth_);
    if (depth_ == 0) {
        if (keep) {
            try {
                database_.execute(QStringLiteral("COMMIT"));
            } catch (...) {
                // A failed commit (a lock, a deferred constraint) leaves the transaction open: undo it.
                if (database_.inTransaction()) {
                    sqlite3_exec(database_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                    database_.schemaChanged();
                }
                throw;
            }
        } else if (database_.inTransaction()) {
            database_.execute(QStringLiteral("ROLLBACK"));
        }
    } else if (keep) {
        database_.execute(QStringLiteral("RELEASE ") + name);
    } else {
        database_.execute(QStringLiteral("ROLLBACK TO ") + name);
        database_.execute(QStringLiteral("RELEASE ") + name);
    }
}

} // namespace platform::db
