#include "transmit/tests/TrocaFixture.h"

#include "data/database/MantemDB.h"
#include "platform/Currency.h"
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
    banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "ChaveInterna" = 'chave')"));
    banco->execute(QStringLiteral(R"(UPDATE "tblVersão" SET "Observação" = 'da origem')"));

    arquivo.linhaCFOP(junho, QStringLiteral("5.102"));
    arquivo.linhaCFOP(junho, QStringLiteral("6.101"));
    arquivo.detalheUF(junho, QStringLiteral("6.101"), QStringLiteral("04"));
    banco->execute(QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data", "Valor",
                                     "MunicípioDest") VALUES (?, '6.101', '04', '123', ?, 10, '20401'))"),
                   {junho, QDate(2003, 6, 2)});
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
                                     VALUES (?, '007.02', 5, 0))"),
        {junho});
    ocorrencia = static_cast<std::int32_t>(banco->lastInsertRowId());
    banco->execute(QStringLiteral(R"(INSERT INTO "tblIEsRemetente" VALUES (?, '111111111113', 1))"),
                   {ocorrencia});
    banco->execute(QStringLiteral(R"(INSERT INTO "tblIESubstituido" VALUES (?, '222222222221', '9', 2))"),
                   {ocorrencia});
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblIESubstituto" VALUES (?, '333333333332', '8', ?, ?, 3))"),
        {ocorrencia, QDate(2003, 1, 1), QDate(2003, 12, 31)});
    banco->execute(QStringLiteral(R"(INSERT INTO "tblRecibosCredito" VALUES (?, 'ABC', 4))"), {ocorrencia});
    arquivo.torlu(junho, QStringLiteral("2.3"), QStringLiteral("20401"), platform::Currency::fromUnits(7));
    banco->execute(QStringLiteral(R"(INSERT INTO "tblRegistroExportação" VALUES (?, '000000000000001'))"),
                   {junho});
    banco->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                     VALUES (?, -1, '10/06/2003', 8))"),
                   {junho});
}

void TrocaFixture::exporta(const QString& caminho, const QList<std::int32_t>& declaracoes) const
{
    QFile::remove(caminho);
    ASSERT_TRUE(QFile::rename(Fenlow::MantemDB().NovoArquivo(), caminho));
    const auto troca = platform::db::Database::open(caminho, Fenlow::MantemDB::databasePassword());
    Nestrel::ExportQOR copia;
    copia.ExportaVersao(arquivo.banco, troca);
    for (const std::int32_t nroQor : declaracoes) {
        copia.ExportaDeclaracao(nroQor);
    }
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
    emit lista.header()->sectionClicked(c);
}

QByteArray TrocaFixture::conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace transmit::test
