#pragma once

#include <QString>
#include <QStringView>
#include <memory>

namespace platform::db {
class Database;
}

namespace Tarvello {

// The reader's look-ups in QV's fixed-table file (the one QV/DB/tblFixas names), opened read-only at the
// first look-up and kept for the reading. Every code reaches SQL as a bound parameter. A missing file or
// table raises platform::Error.
class TabelasFixas {
public:
    TabelasFixas();
    ~TabelasFixas();

    // True when the value is NOT in the table of its record: "65" and "75" a state code; "80" a
    // municipal-share code ("1.1": three characters at most) or a municipality code, found by its numeric
    // value ("03550" finds 3550).
    bool ConsultaTabelaFixa(QStringView CR, const QString& Valor);

private:
    platform::db::Database& banco();

    std::shared_ptr<platform::db::Database> banco_;
};

} // namespace Tarvello
