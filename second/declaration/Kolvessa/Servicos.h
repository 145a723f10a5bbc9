#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>

namespace Kolvessa {

// The declaration file writer as the generation uses it: the master record with the number of declarations
// announced, one call per declaration, and `close`, after which (and only after which) the file is whole at
// its name. Every failure raises.
class GravadorPrf {
public:
    virtual ~GravadorPrf() = default;
    virtual void GravaCR01(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação) = 0;
    virtual void GravaCR55(std::int32_t prmDeclaração, bool Autenticação) = 0;
    virtual void close() = 0;
};

// The certification of a declaration file: 0 when the header and the container were written beside it.
class Certificador {
public:
    virtual ~Certificador() = default;
    virtual int certifica(const QString& caminho, const QString& chave) = 0;
};

// What the generation takes from outside the screen, so that tests put their own in its place: the clock
// (the name's month, the date of the marking and of the file), the writer, the certification library and
// the opening of the portal in the browser.
struct Servicos {
    std::function<QDateTime()> relogio;
    // A new writer whose file carries the date and time of `relogio`.
    std::function<std::unique_ptr<GravadorPrf>(const std::function<QDateTime()>& relogio)> novoGravador;
    std::shared_ptr<Certificador> certificador;
    std::function<bool(const QUrl&)> abreEndereco;

    // The system's clock, the QV writer, the library Lumbrin and the desktop's browser.
    static Servicos padrao();
};

// The installation's certification key the generation passes on (the one the QV consistency check
// certifies with); raises when the installation lacks it.
QString chaveDeCertificacao();

} // namespace Kolvessa
