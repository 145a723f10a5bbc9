#pragma once

#include "platform/Value.h"
#include "prefile/import/ctlDlgPre.h"
#include "prefile/reader/tests/ReaderFixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

class QTreeWidget;

namespace Corvilt::test {

// The dialog over a current file of its own, which holds the taxpayer 100.000.020.117 ("Contribuinte Já
// Cadastrado") with its declaration of 02/2012, and the pre-formatted files it reads, with the shipped
// fixed tables and message boxes that answer from a script. Every event the dialog raises is logged.
class ImportacaoFixture : public ::testing::Test {
protected:
    ImportacaoFixture();
    ~ImportacaoFixture() override;

    static inline const QString IePresente = QStringLiteral("100.000.020.117");
    static inline const QString IeNovo = QStringLiteral("123.456.785.119");

    // A sound file of three declarations: 03/2012 of 100.000.020.117 in regime 02, its initial month
    // January, then the reader fixture's 03/2012 (with a row in every table) and 04/2012 of 123.456.785.119.
    static QByteArray tresDeclaracoes();

    // Chooses a file of those contents and reads it through the dialog's button.
    void le(const QByteArray& conteudo);
    // The list's rows: IE, company name, reference, and the hidden number.
    QList<QStringList> itens() const;
    // Selects the list's rows of those positions and clicks Importar.
    void importa(std::initializer_list<int> posicoes);

    // Every row of a query, each value as text ("<Null>" for Null).
    static QList<QStringList> consulta(const std::shared_ptr<platform::db::Database>& banco, const QString& sql,
                                       const QList<platform::Value>& parametros = {});
    // Every row of every declaration table of the current file, table by table in the order stored.
    QList<QStringList> retrato() const;
    // The taxpayer's row and every row of its declaration of the month `ref1` ("mm/yyyy") in one file, each
    // child told by its declaration (and a detail by its occurrence's sub-item and side) instead of the
    // numbers the file gave; the registration date is left out.
    static QList<QStringList> linhasDe(const std::shared_ptr<platform::db::Database>& banco, const QString& ie,
                                       const QString& ref1);

    QTreeWidget& lista() const;

    Grasko::test::ReaderFixture leitura;
    platform::test::ScriptedDialogs& dialogs = leitura.dialogs;
    std::shared_ptr<platform::db::Database> corrente;
    std::unique_ptr<ctlDlgPre> dialogo;
    QStringList eventos;
};

} // namespace Corvilt::test
