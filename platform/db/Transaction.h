#pragma once

namespace platform::db {

class Database;

// A unit of work that keeps all of its changes or none: commit() keeps them; leaving the scope without
// commit() (an exception included) rolls them back. The destructor never commits. Transactions nest: an
// inner one is a savepoint, whose rollback undoes only its own changes and whose commit hands them to the
// outer one. The outermost begins deferred (an immediate begin would ask the read-only fixed-table file
// for a write lock too): the write lock is taken by its first change, so a file that another process is
// writing fails with 3356 at that change (after the busy timeout), and the whole unit is then undone.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    void finish(bool keep);

    Database& database_;
    int depth_;
    bool active_ = true;
};

} // namespace platform::db
