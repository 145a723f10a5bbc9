/*
 * Drives the import and export window for its tests and turns databases into sorted lines of text
 * that can be compared. A test fills declarations in the current database, opens the window in one
 * of its modes, queues answers for the dialogs and clicks; then it reads the list, the files or
 * the database. The fixture owns one window at a time, and the helpers that read the list or type
 * a name need it open.
 */
#include "second/shell/tests/ExchangeWindow.h"

#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/shell/ListaTransferencia.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace QvTela::test {

QStringList conteudo(platform::db::Database& banco)
{
    // The columns are the part of each table that the comparison sees; a column left out here can
    // differ without failing a test. Declaration numbers are left out because a copy may get new
    // ones.
    const struct {
        const char* tabela;
        const char* colunas;
    } tabelas[] = {
        {"tblContribuinte", "c.*"},
        {"tblDeclaração", "c.\"IE\", c.\"Exercício\", c.\"Tipo\", c.\"DeAcordo\", c.\"Consistente\", "
                          "c.\"OrigemSoftware\""},
        {"tblReferência", "d.\"IE\", d.\"Exercício\", c.\"Ref\", c.\"RegTrib\""},
        {"tblEntradas", "d.\"IE\", d.\"Exercício\", c.\"Ref\", c.\"EntradaInterna\", c.\"EntradaInter\", "
                        "c.\"ImpAquisição\""},
        {"tblSaídas",
         "d.\"IE\", d.\"Exercício\", c.\"Ref\", c.\"SaídaInterna\", c.\"ImpDevido\", c.\"TribIss\""},
        {"tblDetalhesInterUFs", "d.\"IE\", d.\"Exercício\", c.\"Ref\", c.\"Tipo\", c.\"UF\", "
                                "c.\"ValorContábil_1\", c.\"Imposto\""},
        {"tblTORLU", "d.\"IE\", d.\"Exercício\", c.\"CódTORLU\", c.\"Município\", c.\"Valor\""},
    };
    QStringList linhas;
    for (const auto& [tabela, colunas] : tabelas) {
        const QString nome = QString::fromUtf8(tabela);
        // The taxpayer and declaration tables hold the IE themselves. The others know just the
        // declaration's number, so they join its row to get IE and year.
        const QString junta =
            nome == u"tblContribuinte" || nome == u"tblDeclaração"
                ? QString()
                : QStringLiteral(" JOIN \"tblDeclaração\" d ON d.\"Declaração\" = c.\"Declaração\"");
        platform::db::Statement consulta(
            banco, QStringLiteral("SELECT %1 FROM \"%2\" c%3").arg(QString::fromUtf8(colunas), nome, junta));
        while (consulta.step()) {
            QStringList valores{nome};
            for (int i = 0; i < consulta.columnCount(); ++i) {
                // The marker keeps a null apart from an empty text, which would otherwise give the
                // same line.
                valores << (consulta.value(i).isNull() ? QStringLiteral("<Null>")
                                                       : consulta.value(i).toText());
            }
            linhas << valores.join(u'|');
        }
    }
    // Queries without ORDER BY promise no order, so the lines are sorted before two databases are
    // compared.
    linhas.sort();
    return linhas;
}

ExchangeWindow::ExchangeWindow()
{
    QString atual = current();
    Marsolt::CorrigeConverteDB().Corrige(atual);
}

ExchangeWindow::~ExchangeWindow()
{
    window.reset();
}

void ExchangeWindow::open(const QString& modo)
{
    // The new window is built before the assignment destroys the one it replaces, so both exist
    // for a moment.
    window = std::make_unique<QV::FrmImportExport>(modo);
    platform::test::activate(window.get());
}

std::int32_t ExchangeWindow::filled(const QString& ie, int year)
{
    const std::int32_t d = addDeclaration(ie, year);
    // The amount tells the years apart: 2001 gives 11 and 2002 gives 12, so values copied to the
    // wrong year show up.
    const auto valor = platform::Currency::fromUnits(year - 1990);
    addMonth(d, 3);
    exec(QStringLiteral("INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\", \"EntradaInterna\", "
                        "\"ImpAquisição\") VALUES (?, 3, ?, ?)"),
         {d, valor, valor});
    exec(QStringLiteral("INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInterna\", \"ImpDevido\", "
                        "\"TribIss\") VALUES (?, 3, ?, ?, ?)"),
         {d, valor, valor, valor});
    // Two interstate rows and, below, two municipal shares, one with a null município. With the
    // declaration, month, entry and exit rows this makes eight rows per declaration.
    exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\", "
                        "\"ValorContábil_1\", \"Imposto\") VALUES (?, 3, 0, '11', ?, ?), (?, 3, 1, '12', ?, ?)"),
         {d, valor, valor, d, valor, valor});
    exec(QStringLiteral("INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", \"Valor\") "
                        "VALUES (?, '1.1', '11001', ?), (?, '3.7', NULL, ?)"),
         {d, valor, d, valor});
    return d;
}

// Exports through the real window and then empties the current database of declarations, so a test
// can import them back. Declarations that were there before the call are exported and deleted too.
QString ExchangeWindow::exchangeFile(const QString& name, const QString& ie, std::initializer_list<int> years)
{
    for (int year : years) {
        filled(ie, year);
    }
    const QString path = env.path(name);
    open(QStringLiteral("Exportar"));
    window->LV->selectAll();
    // The choice is queued first, because the click itself asks for the file.
    dialogs.chooseNextFile(path);
    window->butImportar->click();
    window.reset();
    exec(QStringLiteral("DELETE FROM \"tblDeclaração\""));
    // Drops the export's messages and requests, so a test counts just its own.
    dialogs.clear();
    return path;
}

QStringList ExchangeWindow::listed() const
{
    QStringList rows;
    for (int i = 0; i < window->LV->topLevelItemCount(); ++i) {
        // Column 0 is the IE and column 2 the year; the company name in column 1 is left out.
        rows << window->LV->topLevelItem(i)->text(0) + u' ' + window->LV->topLevelItem(i)->text(2);
    }
    return rows;
}

QStringList ExchangeWindow::contentOf(const QString& path)
{
    Marsolt::MantemDB mantem;
    // Asked before opening, since afterwards the file is open either way. A file that the test
    // already had open stays open; one opened here is closed again.
    const bool aberto = mantem.qvDB(path) != nullptr;
    mantem.Db_Open(path);
    QStringList linhas = conteudo(*mantem.qvDB(path));
    if (!aberto) {
        mantem.Db_close(path);
    }
    return linhas;
}

QStringList ExchangeWindow::scratchIn(const QString& folder) const
{
    // Names with a leading dot are hidden on Unix, and QDir leaves them out unless the Hidden flag
    // is given.
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

QByteArray ExchangeWindow::bytes(const QString& path) const
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like a file of no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types the name as a user would and ends with Return, which makes the window read the file;
// changing the box's text alone leaves the list as it was.
void ExchangeWindow::enter(const QString& name)
{
    window->txtNmArqImport->setFocus();
    window->txtNmArqImport->clear();
    typeText(window->txtNmArqImport, name);
    QTest::keyClick(window->txtNmArqImport, Qt::Key_Return);
}

} // namespace QvTela::test
