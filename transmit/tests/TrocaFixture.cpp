/*
 * The constructor fills a current declaration file with two taxpayers and three declarations,
 * after inserting and deleting a few others so that low numbers are already spent. The exporta
 * method then runs the real export copy over that file and leaves a closed exchange file at the
 * path it is given. The static helpers let a test look at the results: a number from a query, a
 * column of a list, the bytes of a file.
 */
#include "transmit/tests/TrocaFixture.h"

#include "data/database/MantemDB.h"
#include "platform/db/Database.h"
#include "transmit/Nestrel/ExportQOR.h"

#include <QFile>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace transmit::test {

TrocaFixture::TrocaFixture()
{
    auto& banco = arquivo.banco;
    arquivo.contribuinte(IeA);
    arquivo.contribuinte(IeB);
    banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = ? WHERE "IE" = ?)"),
                   {QStringLiteral("Zeta Comércio"), IeA});
    banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = ? WHERE "IE" = ?)"),
                   {QStringLiteral("Alfa Indústria"), IeB});
    // Numbers and codes used up.
    for (int i = 0; i < 4; ++i) {
        // The occurrence is there to use up a code as well: deleting a declaration that never had
        // one would advance only the declaration numbers.
        const std::int32_t apagada = arquivo.declaracao(IeA, QStringLiteral("01"), mes(1, 2000));
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
                              VALUES (?, '002.00', 1, -1))"),
            {apagada});
        banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = ?)"), {apagada});
    }
    marco = arquivo.declaracao(IeA, QStringLiteral("01"), mes(3, 2003));
    junho = arquivo.declaracao(IeA, QStringLiteral("01"), mes(6, 2003));
    res = arquivo.declaracao(IeB, QStringLiteral("02"), mes(5, 2003));
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Ref2" = ? WHERE "NroQOR" = ?)"),
                   {mes(3, 2003), res});
    // No WHERE here: the key goes to the declarations that exist by now, so one added after this
    // line would have none.
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "ChaveInterna" = 'chave')"));
    banco->execute(QStringLiteral(R"(UPDATE "tblVersão" SET "Observação" = 'da origem')"));

    ocorrencia = arquivo.filhasDeTodoTipo(junho);
}

// A failed ASSERT_TRUE leaves only this method, not the calling test, which goes on without the
// exchange file unless it checks for a fatal failure.
void TrocaFixture::exporta(const QString& caminho, const QList<std::int32_t>& declaracoes) const
{
    // QFile::rename does not overwrite, so a file left by an earlier export to the same path has
    // to go first.
    QFile::remove(caminho);
    ASSERT_TRUE(QFile::rename(Fenlow::MantemDB().NovoArquivo(), caminho));
    const auto troca = platform::db::Database::open(caminho, Fenlow::MantemDB::databasePassword());
    Nestrel::ExportQOR copia;
    copia.ExportaVersao(arquivo.banco, troca);
    for (const std::int32_t nroQor : declaracoes) {
        copia.ExportaDeclaracao(nroQor);
    }
    // The copy is concluded before the file is closed, and the file is closed here so that the
    // caller can open it or read its bytes.
    copia.Conclui();
    troca->close();
}

std::int32_t TrocaFixture::numero(platform::db::Database& banco, const QString& sql,
                                  const QList<platform::Value>& parametros)
{
    return banco.scalar(sql, parametros, platform::db::FieldType::Long).toLong();
}

QStringList TrocaFixture::coluna(const QTreeWidget& lista, int c)
{
    QStringList textos;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        textos.append(lista.topLevelItem(i)->text(c));
    }
    return textos;
}

void TrocaFixture::clicaCabecalho(QTreeWidget& lista, int c)
{
    // Emits the header's signal directly, so the slots connected to it run without a mouse event
    // or a visible window.
    emit lista.header()->sectionClicked(c);
}

QByteArray TrocaFixture::conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace transmit::test
