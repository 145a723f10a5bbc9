#pragma once

#include "platform/Value.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/testing/Windows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace platform::db {
class Database;
}

namespace Wolvane::test {

// A declaration file of its own, open and named as the current one, with the taxpayers `Ie` and `IeOito`
// (a registration beginning with 8) and no declaration; message boxes answered by script; the current
// declaration of the process forgotten before and after.
class ReferenceFixture : public ::testing::Test {
protected:
    static constexpr auto Ie = u"110042490114";
    static constexpr auto IeOito = u"800000010113";

    ReferenceFixture();
    ~ReferenceFixture() override;

    // A declaration of the taxpayer for the month "mm/yyyy" (and, for RES, the initial month "mm/yyyy");
    // gives its number.
    std::int32_t declaracao(const QString& ie, const QString& mes,
                            const QString& regime = QStringLiteral("01"), std::int16_t tipo = 1,
                            const QString& inicial = {});
    // The single value the query gives (a count as Long).
    platform::Value valor(const QString& sql, const QList<platform::Value>& params = {});
    std::int32_t declaracoes() { return valor(QStringLiteral(R"(SELECT count(*) FROM "tblQOR")")).toLong(); }
    void exec(const QString& sql, const QList<platform::Value>& params = {});

    QString texto(const char16_t* literal) const { return QString::fromUtf16(literal); }

    platform::test::TestEnvironment env;
    platform::test::ScriptedDialogs dialogs;
    QString path;
};

// Runs `act` on the modal dialog of type D that the next call shows, once its event loop runs; a dialog
// that `act` leaves open is cancelled, and the test fails.
template <typename D> void quandoAberto(std::function<void(D&)> act)
{
    platform::test::whenModalShown<D>(std::move(act));
}

// Shows a dialog without its own event loop and makes it the active window, so focus moves as for a user.
inline void mostra(QWidget& janela)
{
    platform::test::activate(&janela);
}

// The child of that object name and type; fails the test when there is none.
template <typename W> W* filho(const QWidget& pai, const QString& nome)
{
    auto* widget = pai.findChild<W*>(nome);
    EXPECT_NE(widget, nullptr) << nome.toStdString();
    return widget;
}

} // namespace Wolvane::test
