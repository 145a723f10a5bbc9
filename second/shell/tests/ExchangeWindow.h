#pragma once

#include "second/editors/testing/QvTelaTest.h"
#include "second/shell/FrmImportExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace platform::db {
class Database;
}

namespace QvTela::test {

// Each row of the declarations' tables, read with the declaration's taxpayer and year in place of its number
// (and without the engine's key of the municipal-share values), so that two databases compare by content.
// Each row is its table, then its values, joined by '|'; a taxpayer's row begins with its IE, every other
// with the IE and year of its declaration.
QStringList conteudo(platform::db::Database& banco);

// The import and export window over the current database, whose model new files copy.
class ExchangeWindow : public QvTelaTest {
protected:
    ExchangeWindow();
    ~ExchangeWindow() override;

    void open(const QString& modo);

    // A declaration with a row in every table that hangs on it; the amounts follow the year.
    std::int32_t filled(const QString& ie, int year);

    // A QV database made from the model, open in the workspace, holding a filled declaration of each year.
    QString exchangeFile(const QString& name, const QString& ie, std::initializer_list<int> years);

    QStringList listed() const;
    QStringList contentOf(const QString& path);
    // The hidden files of the folder: what an export would leave beside its target.
    QStringList scratchIn(const QString& folder) const;
    QByteArray bytes(const QString& path) const;
    void enter(const QString& name);

    const QString ieA = ieEndingIn(u'1');
    const QString ieB = ieEndingIn(u'3', u'9');
    std::unique_ptr<QV::FrmImportExport> window;
};

} // namespace QvTela::test
