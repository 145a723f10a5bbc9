#pragma once

#include "checks/core/tests/DeclaracaoFixture.h"

#include <QList>
#include <QString>
#include <cstdint>

class QTreeWidget;

namespace transmit::test {

// The declarations that the export and the import of declarations are tried on, in a current declaration
// file of their own (Hulvane's fixture), with two taxpayers:
// - A (IeA, "Zeta Comércio"): March and June 2003. June has a CFOP line of its own state and one of an
//   exit to Amazonas, with its state line and a free-zone invoice; an occurrence with a row in each of its
//   four detail lists (sender, substituted and substitute registrations, credit receipt); a municipal-share
//   entry; an export registration; and a payment.
// - B (IeB, "Alfa Indústria"): a RES declaration of May 2003 whose half-year begins in March.
// Every declaration has an internal key, and the version row a remark of its own ("da origem"). The file's
// numbers and codes start above 1, so that a copy that kept them would show.
class TrocaFixture {
public:
    static inline const QString IeA = QStringLiteral("100000020117");
    static inline const QString IeB = QStringLiteral("123456785119");

    TrocaFixture();

    static QDate mes(int m, int a) { return QDate(a, m, 20); }

    // Writes a new exchange file at `caminho` holding those declarations of the current file, through the
    // export's own copy.
    void exporta(const QString& caminho, const QList<std::int32_t>& declaracoes) const;

    // The count (or another number) that `sql` gives on `banco`.
    static std::int32_t numero(platform::db::Database& banco, const QString& sql,
                               const QList<platform::Value>& parametros = {});

    // The texts of one column of a list, top to bottom.
    static QStringList coluna(const QTreeWidget& lista, int c);
    // A click on a heading of the list.
    static void clicaCabecalho(QTreeWidget& lista, int c);
    // A file's bytes; empty when it does not read.
    static QByteArray conteudo(const QString& caminho);

    QString path(const QString& name) const { return arquivo.path(name); }

    Hulvane::test::DeclaracaoFixture arquivo;
    std::int32_t marco = 0, junho = 0, res = 0;
    // June's occurrence.
    std::int32_t ocorrencia = 0;
};

} // namespace transmit::test
