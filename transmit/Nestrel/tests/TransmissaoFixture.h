#pragma once

#include "checks/core/tests/DeclaracaoFixture.h"
#include "platform/Value.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>

class QTreeWidget;

namespace Nestrel::test {

// When the fixtures' generated declarations were generated.
inline const platform::Value Gerada(QDateTime(QDate(2003, 6, 10), QTime(14, 5, 9)));

// A declaration file of its own, current, with the taxpayer 123456785119 (complete, so that a regime "01"
// declaration without lines is clean) and message boxes answered by script.
class TransmissaoFixture : public ::testing::Test {
protected:
    TransmissaoFixture();

    static QString ie() { return QStringLiteral("123456785119"); }

    // A declaration of the month "mm/yyyy"; `consistente` may be Null; `geracao` is the date and time of
    // generation of its type (Null: not generated); `inicial` the initial month of a RES declaration.
    std::int32_t declaracao(int tipo, const QString& mes, const platform::Value& consistente,
                            const platform::Value& geracao = platform::Value::null(),
                            const QString& regime = QStringLiteral("01"), const QString& inicial = {},
                            const QString& inscricao = ie());
    void contribuinte(const QString& inscricao, const platform::Value& razaoSocial);

    // The declaration numbers of the rows, top to bottom; and one column's texts.
    static QStringList numeros(const QTreeWidget& lista);
    static QStringList textos(const QTreeWidget& lista, int coluna);
    static QString numero(std::int32_t nro) { return QString::number(nro); }

    Hulvane::test::DeclaracaoFixture arquivo;
    platform::test::ScriptedDialogs dialogs;
};

} // namespace Nestrel::test
