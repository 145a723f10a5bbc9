/*
 * Prepares a current file with one taxpayer and one declaration, opens the import dialog over it
 * and works the dialog through its own buttons, as a user would, while its signals are recorded by
 * name in order. A test first has a file read with le, which fills the list, and then calls
 * importa with list positions. Two readers turn the database into comparable text: retrato shows
 * the whole current file with its numbers, for before and after; linhasDe shows one declaration
 * without them, for comparing two files.
 */
#include "prefile/import/tests/ImportacaoFixture.h"

#include "data/database/MantemDB.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace Corvilt::test {

namespace {

// Null gets its own spelling, so that a null and an empty text do not compare as equal.
QString texto(const platform::Value& valor)
{
    return valor.isNull() ? QStringLiteral("<Null>") : valor.toText();
}

// The columns that each file numbers itself, or that only repeat such a number, and the taxpayer's
// registration date, which is the day of the import: what a copy does not keep.
bool propriaDoArquivo(const QString& coluna)
{
    return coluna == u"NroQOR" || coluna == u"Código" || coluna == u"PagtoID" || coluna == u"NroLançamento" ||
           coluna == u"DataCadastro";
}

// linhasDe joins each of these to its declaration by "NroQOR", so a table added here needs that
// column. Both lists also feed retrato, and the tests count on their total.
const char16_t* const FilhasDaDeclaracao[] = {u"tblPagamento",   u"tblDetalhesCFOPs", u"tblDetalhesInterUFs",
                                              u"tblZFM_ALC",     u"tblOcorrências",   u"tblTORLU",
                                              u"tblRegistroExportação"};
// These hang on an occurrence by "Código" and reach their declaration only through it.
const char16_t* const FilhasDaOcorrencia[] = {u"tblIEsRemetente", u"tblIESubstituido", u"tblIESubstituto",
                                              u"tblRecibosCredito"};

} // namespace

ImportacaoFixture::ImportacaoFixture()
{
    corrente = Fenlow::test::abreArquivoNovo(leitura.env.userDir() + QStringLiteral("/MorvDB.mdb"), IePresente);
    if (!corrente) {
        return;
    }
    // The name marks the row as the current file's own, so a test can tell whether an import
    // overwrote it.
    corrente->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = ?)"),
                      {QStringLiteral("Contribuinte Já Cadastrado")});
    // This declaration is of February, while the sample file brings March for the same taxpayer,
    // so importing that one raises no question. It also takes the first number, which keeps
    // imported numbers apart from the scratch file's.
    corrente->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1") VALUES (?, ?, ?, ?))"),
                      {IePresente, std::int16_t(1), QStringLiteral("01"), QDate(2012, 2, 20)});
    dialogo = std::make_unique<ctlDlgPre>();
    // The returned function keeps the pointer, not a copy of the text, so it must be given string
    // literals, which live as long as the program.
    const auto registra = [this](const char* evento) {
        return [this, evento] { eventos << QString::fromUtf8(evento); };
    };
    QObject::connect(dialogo.get(), &ctlDlgPre::Fechar, registra("Fechar"));
    QObject::connect(dialogo.get(), &ctlDlgPre::IniciouLeitura, registra("IniciouLeitura"));
    QObject::connect(dialogo.get(), &ctlDlgPre::NoMeio, registra("NoMeio"));
    QObject::connect(dialogo.get(), &ctlDlgPre::FinalizouLeitura, registra("FinalizouLeitura"));
    QObject::connect(dialogo.get(), &ctlDlgPre::IniciouImportacao, registra("IniciouImportacao"));
    QObject::connect(dialogo.get(), &ctlDlgPre::FinalizouImportacao, registra("FinalizouImportacao"));
}

ImportacaoFixture::~ImportacaoFixture()
{
    // The dialog goes first: it closes and removes its scratch file and may share the current
    // database, which the next line can then let go. The explicit resets fix this order whatever
    // the order of the members.
    dialogo.reset();
    corrente.reset();
}

QByteArray ImportacaoFixture::tresDeclaracoes()
{
    QList<QByteArray> linhas = Grasko::test::validLines();
    // Four characters replace four, so everything after them in the line keeps its position.
    linhas[0].replace(26, 4, "0003");
    const QByteArray semestral = Grasko::test::header(QStringLiteral("201203"), 0, 1)
                                     .setText(u"IE", QStringLiteral("100000020117"))
                                     .setText(u"CNPJ", QStringLiteral("11444777000161"))
                                     .setText(u"RegTrib", QStringLiteral("02"))
                                     .setDate(u"RefInicial", QDate(2012, 1, 1))
                                     .setMoney(u"ICMSFixPer", platform::Currency::fromCents(50000))
                                     .line();
    // Copied out before the inserts below shift the list.
    const QByteArray linha = linhas.last();
    linhas.insert(1, linha);
    // Both inserts go to position 1, so the later one ends up in front: first line, this header,
    // the copied line, then the rest of the valid lines. This declaration therefore comes first in
    // the file.
    linhas.insert(1, semestral);
    return Grasko::test::joined(linhas);
}

void ImportacaoFixture::le(const QByteArray& conteudo)
{
    const QString caminho = leitura.env.path(QStringLiteral("declaracoes.prf"));
    QFile arquivo(caminho);
    // The path is the same in every call; truncating keeps the tail of a longer earlier file out
    // of a shorter one. A failed write is recorded as a test failure but does not stop the
    // function.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size()) {
        ADD_FAILURE() << "the file could not be written";
    }
    // Closing flushes the contents to disk before the dialog opens the file.
    arquivo.close();
    // Queued before the click, because the dialog asks for the file while it handles the click.
    dialogs.chooseNextFile(caminho);
    dialogo->findChild<QPushButton*>(QStringLiteral("butSelecionarArquivo"))->click();
}

QTreeWidget& ImportacaoFixture::lista() const
{
    // Widgets are found by object name, so renaming one in the dialog breaks the lookup here.
    return *dialogo->findChild<QTreeWidget*>(QStringLiteral("ListViewQORs"));
}

QList<QStringList> ImportacaoFixture::itens() const
{
    QList<QStringList> linhas;
    for (int i = 0; i < lista().topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lista().topLevelItem(i);
        // The fourth text is the hidden column with the scratch declaration number.
        linhas.append({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    return linhas;
}

void ImportacaoFixture::importa(std::initializer_list<int> posicoes)
{
    // Without this, the selection of an earlier call would be imported again with the new one.
    lista().clearSelection();
    for (const int posicao : posicoes) {
        // Positions count from 0 in the list as shown and must exist in it.
        lista().topLevelItem(posicao)->setSelected(true);
    }
    dialogo->findChild<QPushButton*>(QStringLiteral("butImportar"))->click();
}

QList<QStringList> ImportacaoFixture::consulta(const std::shared_ptr<platform::db::Database>& banco,
                                               const QString& sql, const QList<platform::Value>& parametros)
{
    QList<QStringList> linhas;
    platform::db::Statement consulta(*banco, sql);
    consulta.bindAll(parametros);
    for (int c = 0; c < consulta.columnCount(); ++c) {
        // A computed column such as COUNT(*) belongs to no table field that could give its type,
        // so it is read as Long. Queries passed here may therefore compute whole numbers only.
        if (!consulta.columnField(c)) {
            consulta.setResultType(c, platform::db::FieldType::Long);
        }
    }
    while (consulta.step()) {
        QStringList linha;
        for (int c = 0; c < consulta.columnCount(); ++c) {
            linha.append(texto(consulta.value(c)));
        }
        linhas.append(linha);
    }
    return linhas;
}

// Rowid order makes the result depend on the contents alone, so two snapshots can be compared
// directly. Each row starts with its table's name, which keeps equal rows of different tables
// apart.
QList<QStringList> ImportacaoFixture::retrato() const
{
    QList<QStringList> linhas;
    QList<const char16_t*> tabelas{u"tblContribuinte", u"tblQOR"};
    for (const char16_t* tabela : FilhasDaDeclaracao) {
        tabelas.append(tabela);
    }
    for (const char16_t* tabela : FilhasDaOcorrencia) {
        tabelas.append(tabela);
    }
    for (const char16_t* tabela : tabelas) {
        const QString nome = QString::fromUtf16(tabela);
        for (QStringList linha :
             consulta(corrente, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(platform::db::quoted(nome)))) {
            linha.prepend(nome);
            linhas.append(linha);
        }
    }
    return linhas;
}

QList<QStringList> ImportacaoFixture::linhasDe(const std::shared_ptr<platform::db::Database>& banco,
                                               const QString& ie, const QString& ref1)
{
    // "03/2012" gives year 2012 from the last four characters and month 3 from the first two, with
    // day 20 as the tables store it.
    const platform::Value mes(QDate(ref1.right(4).toInt(), ref1.left(2).toInt(), 20));
    struct Consulta {
        QString tabela;
        QString sql;
        QList<platform::Value> parametros;
    };
    // The taxpayer's query stays first, because callers skip its row with mid(1).
    QList<Consulta> consultas{
        {QStringLiteral("tblContribuinte"), QStringLiteral(R"(SELECT t.* FROM "tblContribuinte" t WHERE t."IE" = ?)"),
         {ie}},
        {QStringLiteral("tblQOR"), QStringLiteral(R"(SELECT t.* FROM "tblQOR" t WHERE t."IE" = ? AND t."Ref1" = ?)"),
         {ie, mes}}};
    for (const char16_t* tabela : FilhasDaDeclaracao) {
        const QString nome = QString::fromUtf16(tabela);
        consultas.append({nome,
                          QStringLiteral(R"(SELECT t.* FROM %1 t JOIN "tblQOR" q ON t."NroQOR" = q."NroQOR" )"
                                         R"(WHERE q."IE" = ? AND q."Ref1" = ?)")
                              .arg(platform::db::quoted(nome)),
                          {ie, mes}});
    }
    for (const char16_t* tabela : FilhasDaOcorrencia) {
        const QString nome = QString::fromUtf16(tabela);
        // "Código" differs between files and is left out, so the occurrence's sub-item and
        // "OpPróprias" go in front to show which occurrence a row hangs on. A row copied under the
        // wrong one then compares as different.
        consultas.append({nome,
                          QStringLiteral(R"(SELECT o."CódSubItem", o."OpPróprias", t.* FROM %1 t )"
                                         R"(JOIN "tblOcorrências" o ON t."Código" = o."Código" )"
                                         R"(JOIN "tblQOR" q ON o."NroQOR" = q."NroQOR" WHERE q."IE" = ? AND q."Ref1" = ?)")
                              .arg(platform::db::quoted(nome)),
                          {ie, mes}});
    }
    QList<QStringList> linhas;
    for (const Consulta& c : consultas) {
        platform::db::Statement consulta(*banco, c.sql);
        consulta.bindAll(c.parametros);
        QList<QStringList> daTabela;
        while (consulta.step()) {
            QStringList linha{c.tabela};
            for (int coluna = 0; coluna < consulta.columnCount(); ++coluna) {
                if (propriaDoArquivo(consulta.columnName(coluna))) {
                    continue;
                }
                // The column name goes with the value, so a value that landed in another column
                // shows as a difference.
                linha.append(consulta.columnName(coluna) + u'=' + texto(consulta.value(coluna)));
            }
            daTabela.append(linha);
        }
        // The queries set no order and two files may return rows differently. Sorting within each
        // table removes that and keeps the tables in their fixed sequence.
        std::sort(daTabela.begin(), daTabela.end());
        linhas.append(daTabela);
    }
    return linhas;
}

} // namespace Corvilt::test
