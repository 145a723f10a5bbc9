#include "checks/core/tests/DeclaracaoFixture.h"

#include "certify/Rastovel/Rastovel.h"
#include "checks/core/Contexto.h"
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Installation.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "prefile/writer/GeraPrf.h"

#include <QFile>
#include <gtest/gtest.h>

namespace Hulvane::test {

DeclaracaoFixture::DeclaracaoFixture()
{
    Fenlow::MantemDB::resetForTests();
    Contexto::resetForTests();
    ambiente.setInstallationValue(platform::Installation::AuthenticationKey.toString(),
                                  QString::fromLatin1(ChaveDepois2002));
    ambiente.setInstallationValue(platform::Installation::AuthenticationKeyUpTo2002.toString(),
                                  QString::fromLatin1(ChaveAte2002));
    Fenlow::MantemDB mantem;
    caminho_ = ambiente.userDir() + QStringLiteral("/Declarações.mdb");
    if (!QFile::rename(mantem.NovoArquivo(), caminho_)) {
        ADD_FAILURE() << "the new declaration file could not be moved";
    }
    mantem.Db_Open(caminho_);
    platform::Settings::write(platform::context::DbAtual, caminho_);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    banco = mantem.morvDB(caminho_);
    if (!banco) {
        ADD_FAILURE() << "the declaration file did not open";
    }
}

DeclaracaoFixture::~DeclaracaoFixture()
{
    banco.reset();
    Contexto::resetForTests();
    Fenlow::MantemDB::resetForTests();
}

void DeclaracaoFixture::contribuinte(const QString& ie, const platform::Value& cnpj,
                                     const platform::Value& cnae)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ", "CNAE", "UF")
                                     VALUES (?, ?, ?, ?, ?))"),
                   {ie, QStringLiteral("Comércio de Teste Ltda."), cnpj, cnae, QStringLiteral("KQ")});
}

std::int32_t DeclaracaoFixture::declaracao(const QString& ie, const QString& regime, QDate ref1)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "OrigemPrefDig",
                          "Autenticação", "Consistente", "Movimento") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                   {ie, std::int32_t(1), regime, ref1, QStringLiteral("0"), QString(32, u'A'), false, false});
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

platform::Value DeclaracaoFixture::coluna(std::int32_t nroQor, const QString& nome) const
{
    const auto linha = platform::db::Recordset::matching(banco, QStringLiteral("tblQOR"),
                                                         {{QStringLiteral("NroQOR"), nroQor}});
    return linha.eof() ? platform::Value() : linha.field(nome);
}

QByteArray DeclaracaoFixture::codigoEsperado(const QString& ie, QDate ref1, const char* chave) const
{
    const QString arquivo = ambiente.path(QStringLiteral("esperado.prf"));
    QFile::remove(arquivo);
    {
        Ivrandel::GeraPrf escritor;
        escritor.GravaRegistroMestre(arquivo, 1, true);
        escritor.GravaDocFiscal(ie, ref1, true);
    }
    EXPECT_EQ(Rastovel::f_genik_qor(QFile::encodeName(arquivo).constData(), chave), 0);
    QFile lido(arquivo);
    EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
    return lido.readAll().right(32);
}

} // namespace Hulvane::test
