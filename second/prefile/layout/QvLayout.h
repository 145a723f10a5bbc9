#pragma once

#include "prefile/layout/RecordLayout.h"

#include <QList>
#include <QStringView>

namespace prefile::qv {

// The records of QV's pre-formatted declaration file, described with the same fields as the main
// program's (`prefile::RecordLayout`), so that the writer fills them with `prefile::Record` and the reader
// checks them field by field. Each `length` is the line without its CR LF; the reader names the line end
// "Separadores" at position length + 1.
//
// The kinds used: Constant, ZeroPadded (the codes: year, type, month, state, municipality), LeftDigits (IE,
// CNPJ, CNAE and the municipal-share code without its point), Money (15 digits of whole cents), Date, Time,
// Count (four digits), Flag (the month's movement) and Text (the regime code, the month summary, the
// origin, the internal key).

// The eight records, in the order the file nests them: 01, 55, 58, 60, 65, 70, 75, 80.
const QList<RecordLayout>& recordLayouts();

// The record of that code, or nullptr.
const RecordLayout* findLayout(QStringView code);
// The record of that code; raises std::logic_error for a code the file does not have.
const RecordLayout& layoutOf(QStringView code);

} // namespace prefile::qv
