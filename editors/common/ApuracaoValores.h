#pragma once

#include "data/objects/ICMS.h"
#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>

// The amounts that the debit and credit blocks and the assessment panels of the ICMS and ICMS-ST pages
// show: their texts, the sums they read for one declaration and the amounts they write into it.
namespace editors::apuracao {

using platform::Currency;

// A value as the blocks show it: a blank, then the amount.
QString comBranco(const QString& texto);

// "#,##0.00".
QString moeda(Currency valor);

// A balance of the panels, "#,##0.00 " with its trailing blank; below zero it is "0,00 ".
QString saldo(Currency valor);

// A sum of the declaration's rows as "#,##0.00", "0,00" when no row counts, empty without a database.
QString soma(const std::shared_ptr<platform::db::Database>& banco, const QString& sql,
             const QList<platform::Value>& parametros);

// The tax of the declaration's CFOP lines whose code begins with one of `digitos`.
QString somaImposto(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                    std::initializer_list<const char*> digitos);

// The values of the declaration's occurrences of a sub-item group, own operations or tax substitution.
QString somaGrupo(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                  const QString& grupo, bool proprias);

// An amount of the declaration's row as "#,##0.00": "0,00" when the row is missing or the column Null,
// empty with the number -1 or without a database.
QString colunaDaDeclaracao(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                           const QString& coluna);

// Writes an amount into the declaration's row; a row that is not there, or a file no longer open, raises
// "no current record".
void gravaNaDeclaracao(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                       const QString& coluna, Currency valor);

// A field of the ledger bound afresh to the current database, as "#,##0.00"; "0,00" when it gives nothing
// or no database is open.
QString campoDoLivro(Fenlow::ICMS& livro, platform::Value (Fenlow::ICMS::*campo)() const);

// The declaration changed below a page: no longer consistent, and typed by the user.
void marcaAlterada(std::int32_t nroQor);

// The year of the current reference, whatever form it takes; 0 when it holds no month.
int anoDaReferencia();

} // namespace editors::apuracao
