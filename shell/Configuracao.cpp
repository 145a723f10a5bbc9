#include "shell/Configuracao.h"

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "shell/Version.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace QOR {

namespace {

constexpr qint64 TamanhoRegistro = 24;
constexpr int TamanhoTexto = 20;

[[noreturn]] void falha(const QString& caminho)
{
    throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("Configuracao"),
                          QStringLiteral("Não foi possível gravar o arquivo de configuração %1.")
                              .arg(QDir::toNativeSeparators(caminho)));
}

} // namespace

QString Configuracao::caminho()
{
    return platform::Paths::userFile(QStringLiteral("Morv.cfg"));
}

Configuracao::Registro Configuracao::LerRegistro(std::int16_t numero)
{
    QFile arquivo(caminho());
    Registro registro{0, QString(TamanhoTexto, QChar(0))};
    // The file is created empty by the first read, as random access opening did; a folder where it
    // cannot be created reads as the defaults. Reading asks for nothing more than reading, so a file the
    // user may not write is still read.
    QFile(caminho()).open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!arquivo.open(QIODevice::ReadOnly) || numero < 1 || !arquivo.seek((numero - 1) * TamanhoRegistro)) {
        return registro;
    }
    const QByteArray bytes = arquivo.read(TamanhoRegistro);
    if (bytes.size() < 4) {
        return registro;
    }
    registro.flag = qFromLittleEndian<qint16>(bytes.constData() + 2);
    registro.texto = platform::fromCp1252(bytes.mid(4, TamanhoTexto).leftJustified(TamanhoTexto, '\0'));
    return registro;
}

void Configuracao::GravarRegistro(std::int16_t numero, std::optional<std::int16_t> flag,
                                  std::optional<QString> texto)
{
    QByteArray bytes(TamanhoRegistro, '\0');
    qToLittleEndian<qint16>(numero, bytes.data());
    qToLittleEndian<qint16>(flag.value_or(0), bytes.data() + 2);
    if (texto) {
        bytes.replace(4, TamanhoTexto,
                      platform::toCp1252(texto->left(TamanhoTexto).leftJustified(TamanhoTexto)));
    }

    QFile arquivo(caminho());
    if (numero < 1 || !arquivo.open(QIODevice::ReadWrite)) {
        falha(caminho());
    }
    // A record past the end leaves the records between as zeros, as random access writing did.
    const qint64 posicao = (numero - 1) * TamanhoRegistro;
    if (arquivo.size() < posicao && !arquivo.resize(posicao)) {
        falha(caminho());
    }
    if (!arquivo.seek(posicao) || arquivo.write(bytes) != TamanhoRegistro || !arquivo.flush()) {
        falha(caminho());
    }
}

void Configuracao::GravarPadroes()
{
    const QString texto = QStringLiteral("Versão ") + versionText();
    GravarRegistro(RegistroArquivos, 0, texto);
    GravarRegistro(RegistroTelaAbertura, 1, texto);
}

} // namespace QOR
