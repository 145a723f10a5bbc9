#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <optional>

namespace Tarvello {

// The reader's look-ups in QV's fixed-table file (the one QV/DB/tblFixas names). At the first look-up the
// file is opened read-only once and the codes of its three tables are read, so that a reading of many
// declarations neither queries nor locks the file again. A missing file or table raises platform::Error.
class TabelasFixas {
public:
    // True when the value is NOT in the table of its record: "65" and "75" a state code; "80" a
    // municipal-share code ("1.1": three characters at most) or a municipality code, found by its numeric
    // value ("03550" finds 3550).
    bool ConsultaTabelaFixa(QStringView CR, const QString& Valor);

private:
    struct Codigos {
        QSet<QString> estados;
        QSet<QString> torlu;
        // Municipality codes made of digits only, by their value.
        QSet<qint64> municipios;
    };
    const Codigos& codigos();

    std::optional<Codigos> codigos_;
};

} // namespace Tarvello
