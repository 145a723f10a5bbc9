#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"
#include "reports/Compartilhado.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace RELATORIOS_NAMESPACE {

// How every report reads a column that may be Null: Null gives the type's empty value, anything else
// (Empty included) goes through the run time's own conversion and may raise its type-mismatch (13) or
// overflow (6) error to the report. Numbers become a Long by rounding halves to the even neighbour (2,5
// gives 2, 3,5 gives 4).
QString NuloParaTexto(const platform::Value& valor);
std::int32_t NuloParaLong(const platform::Value& valor);
platform::Currency NuloParaMoeda(const platform::Value& valor);
// Null gives the zero of the date type, 30/12/1899 00:00.
QDateTime NuloParaData(const platform::Value& valor);
bool NuloParaBooleano(const platform::Value& valor);

// The zero of the date type.
QDateTime DataZero();

// The heading of a group of municipal-share codes ("1", "2" or "3": the first character of the code) from
// the fixed table tblCódigosTORLU, without one final point; "" when the group has no code. Database
// errors reach the caller.
QString CabecalhoCodigoTORLU(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& grupo);

// Report amounts and dates in their fixed forms: "1.234,50", "0,00"; "dd/mm/yyyy".
QString FormatarMoeda(platform::Currency valor);
QString FormatarData(const QDateTime& data);

// The name of a declaration's type as the report headers print it: 1 "Normal", 2 "Substitutiva",
// 3 "Coligida", any other value empty.
QString TextoTipoDeclaracao(std::int32_t tipo);

} // namespace RELATORIOS_NAMESPACE
