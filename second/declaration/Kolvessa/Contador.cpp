/*
 * Works out the name of the next generated file from a counter file that holds the last name used.
 * A name is the code, the year and month, and a three-digit sequence that restarts each month.
 * Reading and saving are separate steps: leNomeSeguinte changes nothing, so the same name comes
 * out again until gravaContador stores it.
 */
#include "second/declaration/Kolvessa/Contador.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"

#include <QFile>

namespace Kolvessa {

namespace {

bool terminaEmTresAlgarismos(const QString& linha)
{
    if (linha.size() < 3) {
        return false;
    }
    // Compared with the plain digits, so digits of other scripts are refused.
    for (const QChar c : linha.right(3)) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

QString primeiraLinha(const QByteArray& conteudo)
{
    // Ends at whichever break comes first, or at the end of the content when there is none.
    qsizetype fim = conteudo.size();
    for (const char quebra : {'\r', '\n'}) {
        const qsizetype onde = conteudo.indexOf(quebra);
        if (onde >= 0 && onde < fim) {
            fim = onde;
        }
    }
    return platform::fromCp1252(conteudo.left(fim));
}

} // namespace

// Gives either a name or a message, with the other left empty.
NomeSeguinte nomeSeguinte(const QString& codigo, QDate hoje, const std::optional<QByteArray>& conteudo,
                          const QString& arquivo)
{
    const QString anoMes = hoje.toString(QStringLiteral("yyMM"));
    if (!conteudo) {
        return {codigo + anoMes + QStringLiteral("001"), {}};
    }
    const QString ultimo = primeiraLinha(*conteudo);
    if (!terminaEmTresAlgarismos(ultimo)) {
        return {{},
                QStringLiteral("O arquivo %1 não informa o nome do último arquivo gerado "
                               "(deveria terminar com três algarismos).\r\n\r\nNenhum arquivo foi gerado.")
                    .arg(arquivo)};
    }
    // The month is read from the third to the sixth character, which fits a code of two
    // characters.
    if (ultimo.mid(2, 4) != anoMes) {
        return {codigo + anoMes + QStringLiteral("001"), {}};
    }
    const int sequencia = ultimo.right(3).toInt() + 1;
    if (sequencia > 999) {
        return {
            {},
            QStringLiteral("Já foram gerados 999 arquivos deste tipo de declaração neste mês (%1).\r\n\r\n"
                           "Nenhum arquivo foi gerado.")
                .arg(arquivo)};
    }
    // Padded to three digits: after 007 comes 008.
    return {codigo + anoMes + QStringLiteral("%1").arg(sequencia, 3, 10, QLatin1Char('0')), {}};
}

NomeSeguinte leNomeSeguinte(const QString& codigo, QDate hoje, const QString& arquivo)
{
    QFile arq(arquivo);
    if (!arq.exists()) {
        return nomeSeguinte(codigo, hoje, std::nullopt, arquivo);
    }
    // An unreadable file must not pass for a missing one, or the sequence would restart at 001.
    if (!arq.open(QIODevice::ReadOnly)) {
        return {
            {},
            QStringLiteral("O arquivo %1 não pôde ser lido.\r\n\r\nNenhum arquivo foi gerado.").arg(arquivo)};
    }
    return nomeSeguinte(codigo, hoje, arq.readAll(), arquivo);
}

bool gravaContador(const QString& arquivo, const QString& nome)
{
    return platform::AtomicFile::writeWhole(arquivo, platform::toCp1252(nome));
}

} // namespace Kolvessa
