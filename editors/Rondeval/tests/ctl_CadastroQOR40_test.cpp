/*
 * Drives the taxpayer import control against a new database and a freshly written D_CONTR.DBF,
 * with scripted dialogs in place of the user. A test queues the answers first, then chooses the
 * file with escolhe, selects list rows and clicks import; afterwards it compares the recorded
 * messages, the Fechar signal and the rows of tblContribuinte. Dialog answers are used in the
 * order queued, and messages pile up until dialogs.clear(), so both the queue order and the place
 * of each clear matter.
 */
#include "data/database/MantemDB.h"
#include "editors/Rondeval/ctl_CadastroQOR40.h"
#include "editors/Rondeval/tests/DbaseFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace Rondeval::test {

namespace {

using platform::Answer;

// Three taxpayers and a deleted row, in the file's order; texts in code page 850 ("é" 0x82, "ã" 0xC6).
const QList<QList<QByteArray>> linhasQOR40 = {
    {"123456785119", "Com\x82rcio Teste Ltda", "Rua das Flores, 10", "11222333000181", "Belo Horizonte",
     "30130-000"},
    {"100000020117", "Padaria S\xC6o Jo\xC6o", "Av. Brasil, 5", "0", "Contagem", "32000-000"},
    {"999999999999", "Apagado", "Rua Velha", "191", "Betim", "32600-000"},
    {"444555666778", "Terceira Ltda", "", "191", "Sabar\x81", ""},
};

// Members are built in the order declared and destroyed in reverse, so the environment outlives
// the control and the database handle. The control is already built when the constructor body
// writes DbAtual, so it cannot have taken this path during its own construction.
class ImportTaxpayers : public ::testing::Test {
protected:
    ImportTaxpayers()
    {
        // Reset before and after each test, so that no database opened through MantemDB carries
        // over to the next one.
        Fenlow::MantemDB::resetForTests();
        Fenlow::MantemDB mantem;
        path = env.userDir() + QStringLiteral("/MorvDB.mdb");
        // A fatal ASSERT cannot be used in a constructor, so a failed rename is recorded here and
        // the set-up goes on.
        EXPECT_TRUE(QFile::rename(mantem.NovoArquivo(), path));
        mantem.Db_Open(path);
        platform::Settings::write(platform::context::DbAtual, path);
        db = mantem.morvDB(path);
        arquivo = env.path(QStringLiteral("D_CONTR.DBF"));
        // Index 2 is the row with IE 999999999999, which leaves three live rows.
        escreveDbf(arquivo, camposQOR40(), linhasQOR40, {2});
    }
    ~ImportTaxpayers() override
    {
        // The fixture gives up its own reference to the database before MantemDB is reset.
        db.reset();
        Fenlow::MantemDB::resetForTests();
    }

    QTreeWidget* lista() { return control.findChild<QTreeWidget*>(QStringLiteral("ListViewQORs")); }
    // The path is queued before the click because the file dialog is answered inside that call.
    // Only one path is queued, so a refused file meets the second dialog with no choice prepared.
    void escolhe(const QString& caminho)
    {
        dialogs.chooseNextFile(caminho);
        control.butSelecionarArquivo_Click();
    }
    // Selects the list rows whose IE (as listed) is given, and no other.
    void seleciona(const QStringList& ies)
    {
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lista()->topLevelItem(i);
            // Passing false to the other rows clears whatever an earlier step had selected.
            item->setSelected(ies.contains(item->text(0)));
        }
    }
    // Goes through the real button, so the test also depends on it being enabled and connected.
    void importa()
    {
        QTest::mouseClick(control.findChild<QPushButton*>(QStringLiteral("cmd_recupera")), Qt::LeftButton);
    }

    // Gives the column only when exactly one row has this IE, and a default Value otherwise.
    // Callers use isNull() for a column without a value and isEmpty() for a row that does not
    // exist.
    platform::Value stored(const QString& ie, const QString& column) const
    {
        const auto rows = platform::db::Recordset::matching(db, QStringLiteral("tblContribuinte"),
                                                            {{QStringLiteral("IE"), ie}});
        return rows.recordCount() == 1 ? rows.field(column) : platform::Value();
    }
    std::int32_t taxpayers() const
    {
        return db
            ->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblContribuinte")"), {},
                     platform::db::FieldType::Long)
            .toLong();
    }
    // UF is set to a value that the import never writes, so a later test can see that replacing a
    // taxpayer leaves that column alone.
    void addTaxpayer(const QString& ie, const QString& rs, const QString& cnpj)
    {
        db->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ", "UF")
                                      VALUES (?, ?, ?, ?))"),
                    {ie, rs, cnpj, QStringLiteral("KQ")});
    }

    platform::test::TestEnvironment env;
    platform::test::ScriptedDialogs dialogs;
    QString path;
    QString arquivo;
    std::shared_ptr<platform::db::Database> db;
    ctl_CadastroQOR40 control;
    // Declared after control, whose signal it records, so that it is also destroyed first.
    QSignalSpy fechar{&control, &ctl_CadastroQOR40::Fechar};
};

QStringList linhaDaLista(const QTreeWidgetItem* item)
{
    return {item->text(0), item->text(1), item->text(2)};
}

// Follows one whole import: the file request, the list, a second choice of the same file, and the
// stored rows.
TEST_F(ImportTaxpayers, TheFileIsListedAndImportedIntoAnEmptyDatabase)
{
    escolhe(arquivo);
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    const platform::FileRequest& pedido = dialogs.fileRequests()[0];
    EXPECT_EQ(pedido.title, QStringLiteral("Seleção do arquivo D_CONTR.DBF"));
    EXPECT_EQ(pedido.fileName, QStringLiteral("D_CONTR.DBF"));
    EXPECT_EQ(pedido.filter, QStringLiteral("Todos os arquivos (*.*);;(*.dbf)"));
    EXPECT_EQ(pedido.selectedFilter, QStringLiteral("(*.dbf)"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    QTreeWidget* list = lista();
    ASSERT_EQ(list->columnCount(), 3);
    const QList<std::pair<QString, int>> colunas = {{QStringLiteral("Inscrição Estadual"), 1600},
                                                    {QStringLiteral("Razão Social"), 6600},
                                                    {QStringLiteral("CNPJ"), 1700}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->headerItem()->text(i), colunas[i].first);
        // The expected widths are in twips and go through the same conversion to pixels as the
        // screen.
        EXPECT_EQ(list->columnWidth(i), platform::twipsToPixels(colunas[i].second));
    }
    // Extended selection is what allows selectAll() below to take more than one row.
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // In the order of the IE's last digit; the deleted row is not there; CGC 0 shows the pattern of zeros.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The last digits here are 7, 8 and 9, while the live rows stand in the file as 9, 7 and 8.
    EXPECT_EQ(linhaDaLista(list->topLevelItem(0)),
              (QStringList{QStringLiteral("100.000.020.117"), QStringLiteral("Padaria São João"),
                           QStringLiteral("00.000.000/0000-00")}));
    EXPECT_EQ(linhaDaLista(list->topLevelItem(1)),
              (QStringList{QStringLiteral("444.555.666.778"), QStringLiteral("Terceira Ltda"),
                           QStringLiteral("00.000.000/0001-91")}));
    EXPECT_EQ(linhaDaLista(list->topLevelItem(2)),
              (QStringList{QStringLiteral("123.456.785.119"), QStringLiteral("Comércio Teste Ltda"),
                           QStringLiteral("11.222.333/0001-81")}));

    // Choosing the file again keeps the three columns and lists it once.
    escolhe(arquivo);
    // Setting the columns up again, or appending to the old rows, would give six in place of
    // three.
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->topLevelItemCount(), 3);

    list->selectAll();
    importa();
    // Nothing has been cleared since the test began, so this also shows that both choices of the
    // file passed without a message.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Atualização efetuada com sucesso.")});
    EXPECT_EQ(dialogs.messages().value(0).title, QStringLiteral("SUCESSO!"));
    EXPECT_EQ(dialogs.messages().value(0).icon, platform::Icon::Information);
    // A successful import asks for the page to be closed, once.
    EXPECT_EQ(fechar.count(), 1);

    EXPECT_EQ(taxpayers(), 3);
    const QString ie = QStringLiteral("123.456.785.119");
    EXPECT_EQ(stored(ie, QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Comércio Teste Ltda")));
    EXPECT_EQ(stored(ie, QStringLiteral("Localização")),
              platform::Value(QStringLiteral("Rua das Flores, 10")));
    EXPECT_EQ(stored(ie, QStringLiteral("CNPJ")), platform::Value(QStringLiteral("11.222.333/0001-81")));
    EXPECT_EQ(stored(ie, QStringLiteral("Município")), platform::Value(QStringLiteral("Belo Horizonte")));
    EXPECT_EQ(stored(ie, QStringLiteral("CEP")), platform::Value(QStringLiteral("30130-000")));
    // isNull() passes here only because the row exists; a missing row would give the default
    // Value.
    EXPECT_TRUE(stored(ie, QStringLiteral("CNAE")).isNull()) << "the other columns are not touched";
    EXPECT_TRUE(stored(ie, QStringLiteral("UF")).isNull());
    // CGC 0 writes no CNPJ; a short CGC is zero-padded; an empty text is no value.
    EXPECT_TRUE(stored(QStringLiteral("100.000.020.117"), QStringLiteral("CNPJ")).isNull());
    EXPECT_EQ(stored(QStringLiteral("100.000.020.117"), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Padaria São João")));
    EXPECT_EQ(stored(QStringLiteral("444.555.666.778"), QStringLiteral("CNPJ")),
              platform::Value(QStringLiteral("00.000.000/0001-91")));
    // Byte 0x81 is "ü" in code page 850, so the stored text shows that the conversion used that
    // page.
    EXPECT_EQ(stored(QStringLiteral("444.555.666.778"), QStringLiteral("Município")),
              platform::Value(QStringLiteral("Sabarü")));
    EXPECT_TRUE(stored(QStringLiteral("444.555.666.778"), QStringLiteral("Localização")).isNull());
    // The deleted row was never listed, so selectAll() could not pass it to the import and no row
    // is found.
    EXPECT_TRUE(stored(QStringLiteral("999.999.999.999"), QStringLiteral("IE")).isEmpty());
}

// Two of the three listed taxpayers exist beforehand. The first part answers No and Cancel, the
// second answers Yes to both questions.
TEST_F(ImportTaxpayers, ASecondImportAsksBeforeReplacing)
{
    addTaxpayer(QStringLiteral("444.555.666.778"), QStringLiteral("Antiga Terceira"),
                QStringLiteral("99.999.999/9999-99"));
    addTaxpayer(QStringLiteral("123.456.785.119"), QStringLiteral("Antigo Comércio"),
                QStringLiteral("88.888.888/8888-88"));
    escolhe(arquivo);
    lista()->selectAll();
    dialogs.answerNext(Answer::No);
    dialogs.answerNext(Answer::Cancel);
    importa();

    // Builds the whole expected question around an IE in its listed form; the blanks at both ends
    // belong to the text.
    const auto pergunta = [](const QString& ie) {
        return QStringLiteral("        I.E. = ") + ie +
               QStringLiteral(
                   "\r\njá existe no cadastro da QOR.\r\n\r\nA opção CANCELAR retorna ao menu.\r\n\r\n"
                   "Deseja substituir os dados? ");
    };
    // Two questions and the notice of cancellation; the new taxpayer adds none.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages()[0].text, pergunta(QStringLiteral("444.555.666.778")));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Question);
    // The third of Yes, No and Cancel is the default, so accepting the question without a choice
    // replaces nothing.
    EXPECT_EQ(dialogs.messages()[0].defaultButton, 3);
    EXPECT_EQ(dialogs.messages()[1].text, pergunta(QStringLiteral("123.456.785.119")));
    EXPECT_EQ(dialogs.messages()[2].text, QStringLiteral("Processo CANCELADO!"));
    EXPECT_EQ(dialogs.messages()[2].title, QStringLiteral("CANCELADO!"));
    // Cancelling closes the page just as success does.
    EXPECT_EQ(fechar.count(), 1);

    // The first row, written before the cancel, stays; No and Cancel leave their taxpayers as they were.
    EXPECT_EQ(taxpayers(), 3);
    EXPECT_EQ(stored(QStringLiteral("100.000.020.117"), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Padaria São João")));
    EXPECT_EQ(stored(QStringLiteral("444.555.666.778"), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Antiga Terceira")));
    EXPECT_EQ(stored(QStringLiteral("123.456.785.119"), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Antigo Comércio")));

    // Again, replacing: the row's columns are rewritten, but CGC 0 leaves the CNPJ the row has.
    addTaxpayer(QStringLiteral("999.000.000.117"), QStringLiteral("Outro"),
                QStringLiteral("77.777.777/7777-77"));
    // Both columns get values that differ from the file's, so the checks below can tell a
    // rewritten name from a CNPJ left in place.
    db->execute(
        QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = ?, "RazãoSocial" = ? WHERE "IE" = ?)"),
        {QStringLiteral("66.666.666/6666-66"), QStringLiteral("Padaria Velha"),
         QStringLiteral("100.000.020.117")});
    // Drops the earlier messages so that the indexes below start again at 0.
    dialogs.clear();
    seleciona({QStringLiteral("100.000.020.117"), QStringLiteral("123.456.785.119")});
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Yes);
    importa();
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages()[2].text, QStringLiteral("Atualização efetuada com sucesso."));
    EXPECT_EQ(stored(QStringLiteral("100.000.020.117"), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Padaria São João")));
    EXPECT_EQ(stored(QStringLiteral("100.000.020.117"), QStringLiteral("CNPJ")),
              platform::Value(QStringLiteral("66.666.666/6666-66")));
    EXPECT_EQ(stored(QStringLiteral("123.456.785.119"), QStringLiteral("CNPJ")),
              platform::Value(QStringLiteral("11.222.333/0001-81")));
    // UF still has the value from addTaxpayer, so the existing row was updated and not deleted and
    // inserted anew.
    EXPECT_EQ(stored(QStringLiteral("123.456.785.119"), QStringLiteral("UF")),
              platform::Value(QStringLiteral("KQ")));
}

// Two kinds of bad row are tried. The short IE is reported on its own and leaves nothing stored;
// the long address fails in the database after other rows were written. Neither import may leave a
// taxpayer behind or close the page.
TEST_F(ImportTaxpayers, WhatCannotBeStoredStopsTheWholeImport)
{
    // An IE of eleven digits, and an address longer than the table's column, each beside a good row.
    QList<QList<QByteArray>> curta = linhasQOR40;
    curta[0][0] = "12345678511";
    const QString comCurta = env.path(QStringLiteral("curta/D_CONTR.DBF"));
    QList<QList<QByteArray>> longa = linhasQOR40;
    // 101 characters still fit the 120 of the ENDCONTR field, so the file holds the whole address
    // and the failure comes from the table.
    longa[0][2] = QByteArray(101, 'x');
    const QString comLonga = env.path(QStringLiteral("longa/D_CONTR.DBF"));
    // The import goes by the file's name, so the two variants need a folder each rather than
    // different names.
    for (const QString& pasta : {QStringLiteral("curta"), QStringLiteral("longa")}) {
        ASSERT_TRUE(QDir(env.root()).mkdir(pasta));
    }
    // No rows are marked deleted this time, so 999999999999 is live and the list has four rows.
    escreveDbf(comCurta, camposQOR40(), curta);
    escreveDbf(comLonga, camposQOR40(), longa);

    escolhe(comCurta);
    ASSERT_EQ(lista()->topLevelItemCount(), 4);
    // Its last digit is 1, which places it ahead of those ending in 7, 8 and 9.
    EXPECT_EQ(lista()->topLevelItem(0)->text(0), QStringLiteral(" 12.345.678.511"));
    lista()->selectAll();
    importa();
    EXPECT_EQ(dialogs.texts(),
              QStringList{
                  QStringLiteral("A inscrição estadual 12.345.678.511 do arquivo não tem 12 dígitos.\r\n\r\n"
                                 "Nenhum contribuinte foi importado.")});
    EXPECT_EQ(taxpayers(), 0);
    // The page stays open, so the user can choose another file or other rows.
    EXPECT_EQ(fechar.count(), 0);

    dialogs.clear();
    escolhe(comLonga);
    lista()->selectAll();
    importa();
    // The long address belongs to an IE ending in 9, so the rows ending in 7 and 8 come before it.
    // Unlike a Cancel, which keeps what was written, this failure has to take them back.
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Erro nº 3163 - ")))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("ATENÇÃO ! ! !"));
    EXPECT_EQ(dialogs.messages()[1].text,
              QStringLiteral("A importação não foi concluída: nenhum contribuinte do arquivo foi gravado."));
    EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("Atualização efetuada com sucesso.")));
    EXPECT_EQ(taxpayers(), 0) << "the rows written before the failure went back with it";
    EXPECT_EQ(fechar.count(), 0);
    // A transaction left open would also hold back whatever is written next through this
    // connection.
    EXPECT_FALSE(db->inTransaction());
}

// Each case is one reason for refusing a file: not dBASE, fields missing, no live rows, another
// name, or no such file. After each refusal an import is tried on the empty list to show that
// nothing was kept.
TEST_F(ImportTaxpayers, AFileThatIsNoTaxpayerTableIsRefusedWithNothingStored)
{
    QDir(env.root()).mkpath(QStringLiteral("casos"));
    const auto caminho = [&](const QString& nome) {
        return env.path(QStringLiteral("casos/") + nome);
    };
    {
        QFile texto(caminho(QStringLiteral("texto/D_CONTR.DBF")));
        QDir(env.root()).mkpath(QStringLiteral("casos/texto"));
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        texto.write("IE;NMCONTR;ENDCONTR;CGC;NMMUNIC;CEP\r\n123456785119;Teste;Rua;0;BH;30130-000\r\n");
    }
    QDir(env.root()).mkpath(QStringLiteral("casos/campos"));
    // CGC and CEP are left out, and the message must name both in that order.
    escreveDbf(caminho(QStringLiteral("campos/D_CONTR.DBF")),
               {{"IE", 'N', 14}, {"NMCONTR", 'C', 40}, {"ENDCONTR", 'C', 40}, {"NMMUNIC", 'C', 20}},
               {{"123456785119", "Teste", "Rua", "BH"}});
    QDir(env.root()).mkpath(QStringLiteral("casos/vazio"));
    // Its only row is marked deleted, and a file without live rows counts as empty.
    escreveDbf(caminho(QStringLiteral("vazio/D_CONTR.DBF")), camposQOR40(), {linhasQOR40[0]}, {0});
    // The content is good and only the name differs, so the refusal rests on the name alone.
    escreveDbf(caminho(QStringLiteral("OUTRO.DBF")), camposQOR40(), linhasQOR40);

    const QString naoPode = QStringLiteral("O arquivo selecionado não pode ser importado!");
    struct Caso {
        QString arquivo;
        QStringList mensagens;
    };
    // Messages are compared in the order shown: the empty file gives its reason first and the
    // general refusal second, while the first two cases join both in one text.
    const QList<Caso> casos = {
        {caminho(QStringLiteral("texto/D_CONTR.DBF")),
         {naoPode + QStringLiteral("\r\n\r\nO arquivo ") + caminho(QStringLiteral("texto/D_CONTR.DBF")) +
          QStringLiteral(" não é uma tabela dBASE.")}},
        {caminho(QStringLiteral("campos/D_CONTR.DBF")),
         {naoPode + QStringLiteral("\r\n\r\nO arquivo ") + caminho(QStringLiteral("campos/D_CONTR.DBF")) +
          QStringLiteral(" não tem os campos CGC, CEP, que a importação lê.")}},
        {caminho(QStringLiteral("vazio/D_CONTR.DBF")),
         {QStringLiteral("O arquivo ") + caminho(QStringLiteral("vazio/D_CONTR.DBF")) +
              QStringLiteral(" está vazio."),
          naoPode}},
        {caminho(QStringLiteral("OUTRO.DBF")), {naoPode}},
        {caminho(QStringLiteral("NADA/D_CONTR.DBF")),
         {QStringLiteral("O nome do arquivo não existe!\r\n\r\nSelecione o arquivo D_CONTR.DBF da QOR40 para "
                         "a importação!")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo.toStdString());
        // Clearing for each case keeps the count of file requests at two per refusal.
        dialogs.clear();
        escolhe(caso.arquivo);
        EXPECT_EQ(dialogs.texts(), caso.mensagens);
        EXPECT_EQ(dialogs.fileRequests().size(), 2) << "the dialog opens again";
        EXPECT_EQ(lista()->topLevelItemCount(), 0);
        importa();
        // The refusal messages of the choice come first in the list, so only the last text belongs
        // to the import.
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Não foi selecionado nenhum Contribuinte para ser importado!"));
        EXPECT_EQ(taxpayers(), 0);
    }

    // A name in lower case is the same file.
    dialogs.clear();
    const QString minusculo = env.path(QStringLiteral("d_contr.dbf"));
    // This is the fixture's own file with its deleted row, hence three rows below.
    ASSERT_TRUE(QFile::rename(arquivo, minusculo));
    escolhe(minusculo);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(lista()->topLevelItemCount(), 3);
}

// Calls TRATA_ERROS directly with database errors and checks the message, its title and the code
// returned to the caller.
TEST_F(ImportTaxpayers, ErrorPolicy)
{
    struct Caso {
        int numero;
        Answer resposta;
        std::uint8_t esperada;
        QString texto;
        QString titulo;
    };
    // The messages for 3011 and 3021 take the file name from this box, so it is filled without
    // choosing a file.
    control.findChild<QLineEdit*>(QStringLiteral("txtNomeArquivo"))
        ->setText(QStringLiteral("C:/X/D_CONTR.DBF"));
    const QString erro = QStringLiteral("ATENÇÃO ! ! !");
    // 3197 appears twice because the answer decides the result there, Yes giving 6 and No giving
    // 7. 3043 has no text of its own and falls back to the number and the error's description.
    const QList<Caso> casos = {
        {3011, Answer::Ok, 3, QStringLiteral("O arquivo C:/X/D_CONTR.DBF,\r\n não foi encontrado."),
         QStringLiteral("ERRO!")},
        {3021, Answer::Ok, 3, QStringLiteral("O arquivo C:/X/D_CONTR.DBF está vazio."), erro},
        {3022, Answer::Ok, 3, QStringLiteral("Código já cadastrado."), erro},
        {3024, Answer::Ok, 1,
         QStringLiteral("O Banco de Dados não Foi Encontrado.O programa será encerrado."), erro},
        {3197, Answer::Yes, 6, QStringLiteral("Registro alterado por outro usuário."), erro},
        {3197, Answer::No, 7, QStringLiteral("Registro alterado por outro usuário."), erro},
        {3043, Answer::Ok, 3, QStringLiteral("Erro nº 3043 - Falha de disco."), erro},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        dialogs.clear();
        // The answer is queued before the call, since the message is shown and answered inside it.
        dialogs.answerNext(caso.resposta);
        EXPECT_EQ(control.TRATA_ERROS(platform::Error(caso.numero, {}, QStringLiteral("Falha de disco."))),
                  caso.esperada);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text, caso.texto);
        EXPECT_EQ(dialogs.messages()[0].title, caso.titulo);
    }

    // A lock is tried again quietly a few times, then the user decides.
    dialogs.clear();
    const platform::Error bloqueado(3356, {}, QStringLiteral("Arquivo em uso."));
    // The control counts the tries between calls: TentativasBloqueio calls return Repetir without
    // a message, and the next one asks. No case above uses 3356, so the count starts fresh.
    for (int i = 0; i < ctl_CadastroQOR40::TentativasBloqueio; ++i) {
        EXPECT_EQ(control.TRATA_ERROS(bloqueado), ctl_CadastroQOR40::Repetir);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    dialogs.answerNext(Answer::Cancel);
    // Giving up at the question makes the caller skip the step instead of repeating it.
    EXPECT_EQ(control.TRATA_ERROS(bloqueado), ctl_CadastroQOR40::Pular);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(
        dialogs.messages()[0].text,
        QStringLiteral("Banco de Dados ou registro bloqueado por outro usuário.\r\n\r\nTentar Novamente ?"));
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::Buttons::RetryCancel);
}

// Import with nothing selected gives the same message for an empty list and for a filled one, and
// does not close the page.
TEST_F(ImportTaxpayers, NothingSelectedAndTheCloseButton)
{
    importa();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Não foi selecionado nenhum Contribuinte para ser importado!")});
    escolhe(arquivo);
    // The list has three rows now, but choosing a file selects none of them.
    importa();
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(fechar.count(), 0);
    // The close button emits Fechar with no import done.
    QTest::mouseClick(control.findChild<QPushButton*>(QStringLiteral("cmd_voltar")), Qt::LeftButton);
    EXPECT_EQ(fechar.count(), 1);
}

} // namespace

} // namespace Rondeval::test
