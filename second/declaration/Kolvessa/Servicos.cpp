/*
 * Supplies the real services behind the generation: thin adapters that fit the certification
 * library and the QV file writer to the interfaces, and the function that reads the certification
 * key.
 */
#include "second/declaration/Kolvessa/Servicos.h"

#include "certify/Lumbrin/Lumbrin.h"
#include "platform/Installation.h"
#include "second/prefile/writer/qvCtlGeraPrf.h"

#include <QDesktopServices>
#include <QFile>

namespace Kolvessa {

namespace {

class Lumbrin final : public Certificador {
public:
    int certifica(const QString& caminho, const QString& chave) override
    {
        // The library takes 8-bit texts: the path as the file system names it, the key as its digits.
        const QByteArray arquivo = QFile::encodeName(caminho);
        const QByteArray digitos = chave.toLatin1();
        // Both byte arrays are named locals so that the pointers passed here stay valid throughout
        // the call.
        return ::Lumbrin::f_certifica(arquivo.constData(), digitos.constData());
    }
};

// Forwards each call unchanged, so the order GravaCR01, GravaCR55, close remains the caller's
// duty.
class QvGeraPrf final : public GravadorPrf {
public:
    explicit QvGeraPrf(const std::function<QDateTime()>& relogio)
        : gravador_(relogio)
    {}

    void GravaCR01(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação) override
    {
        gravador_.GravaCR01(NomeArq, QtdDocFiscal, Autenticação);
    }
    void GravaCR55(std::int32_t prmDeclaração, bool Autenticação) override
    {
        gravador_.GravaCR55(prmDeclaração, Autenticação);
    }
    void close() override { gravador_.close(); }

private:
    Yeltrav::qvCtlGeraPrf gravador_;
};

} // namespace

Servicos Servicos::padrao()
{
    Servicos servicos;
    servicos.relogio = &QDateTime::currentDateTime;
    // Builds a new writer per call, so no state passes from one file to the next.
    servicos.novoGravador = [](const std::function<QDateTime()>& relogio) -> std::unique_ptr<GravadorPrf> {
        return std::make_unique<QvGeraPrf>(relogio);
    };
    servicos.certificador = std::make_shared<Lumbrin>();
    servicos.abreEndereco = &QDesktopServices::openUrl;
    return servicos;
}

// Read at each call, not kept, so a changed installation value counts from the next certification.
QString chaveDeCertificacao()
{
    return platform::Installation::value(platform::Installation::QvCertificationKey);
}

} // namespace Kolvessa
