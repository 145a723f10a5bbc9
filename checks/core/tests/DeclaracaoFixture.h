#pragma once

#include "platform/Value.h"
#include "platform/testing/TestEnvironment.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

namespace platform::db {
class Database;
}

namespace Hulvane::test {

// A new declaration file of its own, open and current, with the installation's authentication keys set to
// test values, and the run context and the open files of the process forgotten before and after. Its fixed
// tables, in a read-only file linked as the program links the shipped one, hold a few CFOP codes of each
// code set (1.10, 5.102, 1.651, 5.360, ...) and seven states by their names (AC 01 Acre, AP 03 Amapá,
// AM 04 Amazonas, RR 23 Roraima, RO 24 Rondônia, SP 25 São Paulo, SC 26 Santa Catarina), the first five
// with two free-zone municipalities each ("2" and the state's code, then 01 and 02: 20401 Manaus).
class DeclaracaoFixture {
public:
    // Columns of a row and their values.
    using Colunas = QList<std::pair<QString, platform::Value>>;

    static constexpr auto ChaveDepois2002 = "00112233445566778899AABBCCDDEEFF";
    static constexpr auto ChaveAte2002 = "FFEEDDCCBBAA99887766554433221100";

    DeclaracaoFixture();
    ~DeclaracaoFixture();
    DeclaracaoFixture(const DeclaracaoFixture&) = delete;
    DeclaracaoFixture& operator=(const DeclaracaoFixture&) = delete;

    // A taxpayer; a Null CNPJ or CNAE stays Null.
    void contribuinte(const QString& ie, const platform::Value& cnpj = QStringLiteral("11.222.333/0001-81"),
                      const platform::Value& cnae = QStringLiteral("5211-7/01"));
    // A normal declaration of the taxpayer, authenticated by an earlier code and not consistent.
    std::int32_t declaracao(const QString& ie, const QString& regime, QDate ref1);
    // One column of a declaration's row.
    platform::Value coluna(std::int32_t nroQor, const QString& nome) const;
    // The code an authentication file of that declaration gets with that key, computed apart from the
    // stamp: the writer's file, then Rastovel.
    QByteArray codigoEsperado(const QString& ie, QDate ref1, const char* chave) const;

    // A CFOP line of the declaration: every amount 0 but those given (a Null stays Null).
    void linhaCFOP(std::int32_t nroQor, const QString& cfop, const Colunas& valores = {});
    // A per-state row of a CFOP line: every amount 0 but those given.
    void detalheUF(std::int32_t nroQor, const QString& cfop, const QString& uf, const Colunas& valores = {});
    // An occurrence of 007.02 with a row in each of its detail tables (senders, substituted taxpayers,
    // substitutes, credit receipts); its code.
    std::int32_t ocorrenciaDetalhada(std::int32_t nroQor);
    // A row of every kind that hangs on a declaration: two CFOP lines (5.102, 6.101), a per-state row, a
    // free-zone invoice, that occurrence with its details, a municipal-share row, an export registration and
    // a payment; the occurrence's code.
    std::int32_t filhasDeTodoTipo(std::int32_t nroQor);
    // A municipal-share row.
    void torlu(std::int32_t nroQor, const QString& codigo, const QString& municipio,
               const platform::Value& valor);

    QString path(const QString& name) const { return ambiente.path(name); }

    platform::test::TestEnvironment ambiente;
    std::shared_ptr<platform::db::Database> banco;

private:
    QString caminho_;
};

} // namespace Hulvane::test
