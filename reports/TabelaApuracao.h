#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/db/Transaction.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace Pelmar {

// The work table of an assessment statement (tblApuraçãoOperaçõesPróprias or
// tblApuraçãoSubstituiçãoTributária) while its builder rewrites it: the whole table is emptied and refilled
// with one declaration's printed lines, in print order (ascending NroLinha), inside one transaction. A
// builder that fails before Concluir leaves the table as it was; the error reaches the builder's caller.
//
// Columns of a row: Campo (item number), Linha (label; twelve blanks and the code on a sub-item row, one
// blank on a total row), CódigoSubitem (a sub-item's amount), Total (field number) and Valor (the field's
// amount). A column a row leaves empty stays Null.
class TabelaApuracao {
public:
    // The six field sums of the debits and credits, as their texts ("1.234,56").
    struct Somas {
        QString Campo051, Campo052, Campo053, Campo056, Campo057, Campo058;
    };
    // The balances the rows up to 062 give, which the closing lines go on from.
    struct Saldos {
        platform::Currency Campo055, Campo062;
    };

    // Empties the table. `opProprias` chooses the occurrences listed: own operations or tax substitution.
    TabelaApuracao(std::shared_ptr<platform::db::Database> BancoDados, const QString& tabela,
                   std::int32_t NumeroQOR, bool opProprias);

    // A heading, an item or a total row; an empty text is stored as Null.
    void Linha(const QString& campo, const platform::Value& linha, const QString& total = {},
               const QString& valor = {});
    // A row of a label and an amount in the label's box, as the fixed tax of the RES regime.
    void LinhaComValor(const QString& linha, const QString& valor);
    // One sub-item row per occurrence of group `grupo` ("002") of the declaration and of this table's
    // kind, in code order or, for the deductions, in the order they were entered.
    void Subitens(const QString& grupo, bool ordenados);
    // The rows from "DÉBITO DO IMPOSTO" to the 062 total, which both statements share.
    Saldos DebitosECreditos(const Somas& somas, platform::Currency saldoAnterior);

    void Concluir();

    // The field sums. Of the CFOP lines whose code begins with one of `digitos`, the total of `colunas`;
    // of the occurrences of a group and kind, their Valor. A sum of nothing, or of Nulls only, is "0,00";
    // without a database "".
    static QString SomaCFOPs(const std::shared_ptr<platform::db::Database>& BancoDados,
                             std::int32_t NumeroQOR, const QString& digitos, const QStringList& colunas);
    static QString SomaOcorrencias(const std::shared_ptr<platform::db::Database>& BancoDados,
                                   std::int32_t NumeroQOR, const QString& grupo, bool opProprias);

    // The declaration's amount in that column of tblQOR, Null counting as 0; no row raises 3021.
    static platform::Currency ValorDaDeclaracao(const std::shared_ptr<platform::db::Database>& BancoDados,
                                                std::int32_t NumeroQOR, const QString& coluna);

    // An amount as the table holds it, and a sum's text read back: the subtotals add what is printed.
    static QString Texto(platform::Currency valor);
    static platform::Currency Lido(const QString& texto);
    // max(a - b, 0).
    static platform::Currency Saldo(platform::Currency a, platform::Currency b);

private:
    void inserir(const platform::Value& campo, const platform::Value& linha, const platform::Value& subitem,
                 const platform::Value& total, const platform::Value& valor);

    std::shared_ptr<platform::db::Database> banco_;
    QString tabela_;
    std::int32_t numero_;
    bool opProprias_;
    platform::db::Transaction reconstrucao_;
};

} // namespace Pelmar
