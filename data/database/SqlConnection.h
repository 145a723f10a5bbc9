#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace Fenlow {

// One connection to an encrypted declaration file through the engine's C API, with bound parameters only.
// A value is a QVariant: invalid for NULL, qint64, double or QString.
class SqlConnection {
public:
    enum class Mode { OpenExisting, Create };

    // Opens (or creates) the file with the key and checks the key at once. Foreign keys are enforced.
    SqlConnection(const QString& path, const QString& key, Mode mode);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    const QString& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    void close();

    void execute(const QString& sql, const QVariantList& parameters = {});
    QList<QVariantList> query(const QString& sql, const QVariantList& parameters = {});
    // The first column of the first row, or NULL when there is none.
    QVariant scalar(const QString& sql, const QVariantList& parameters = {});

    sqlite3* handle() const { return db_; }

private:
    [[noreturn]] void raise(int rc) const;

    QString path_;
    sqlite3* db_ = nullptr;
};

// A transaction that rolls back unless it is committed.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();

private:
    SqlConnection& connection_;
    bool open_ = true;
};

} // namespace Fenlow
