#include "second/declaration/Kolvessa/Servicos.h"

#include "certify/Lumbrin/Lumbrin.h"
#include "platform/Installation.h"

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
        return ::Lumbrin::f_certifica(arquivo.constData(), digitos.constData());
    }
};

} // namespace

Servicos Servicos::padrao()
{
    Servicos servicos;
    servicos.relogio = &QDateTime::currentDateTime;
    servicos.certificador = std::make_shared<Lumbrin>();
    servicos.abreEndereco = &QDesktopServices::openUrl;
    return servicos;
}

QString chaveDeCertificacao()
{
    return platform::Installation::value(platform::Installation::QvCertificationKey);
}

QString enderecoDoPortal()
{
    return platform::Installation::value(platform::Installation::QvPortalAddress);
}

} // namespace Kolvessa
