/*
 * Loads the old taxpayer table into memory as text and converts single values for the list and for
 * storage. ler resolves the columns first, then copies the rows, sorts them and hands back a
 * finished object or throws. The conversion functions share no state with it. Since cnpj returns
 * unchanged what it cannot format, a caller that stores its result has to ask cgcCopiado and
 * cgcValido first.
 */
#include "editors/Rondeval/ArquivoQOR40.h"

#include "platform/DbaseTable.h"
#include "platform/Error.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace Rondeval {

namespace {

// The order here must match the members of Linha, because ler fills them by position.
constexpr std::array<const char16_t*, 6> campos = {u"IE",  u"NMCONTR", u"ENDCONTR",
                                                   u"CGC", u"NMMUNIC", u"CEP"};

bool soDigitos(const QString& texto)
{
    return !texto.isEmpty() &&
           std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A number field as the old engine turned it into text: no padding, no leading zeros, no zero decimals.
QString numero(const QString& texto)
{
    // The greedy 0* gives back one digit when the number is all zeros. So "000123.00" becomes
    // "123" and "-0.00" becomes "0", while "12.50" does not match and stays as it is.
    static const QRegularExpression inteiro(QStringLiteral(R"(^([+-]?)0*(\d+?)(?:\.0*)?$)"));
    const QRegularExpressionMatch partes = inteiro.match(texto);
    if (!partes.hasMatch()) {
        return texto;
    }
    const QString digitos = partes.captured(2);
    return digitos == u"0" ? digitos : partes.captured(1).remove(u'+') + digitos;
}

} // namespace

ArquivoQOR40 ArquivoQOR40::ler(const QString& caminho)
{
    const platform::DbaseTable tabela = platform::DbaseTable::read(caminho);
    std::array<int, campos.size()> indices{};
    // Missing names are gathered over the whole loop, so that one message lists them together.
    QStringList ausentes;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        indices[i] = tabela.fieldIndex(QString::fromUtf16(campos[i]));
        if (indices[i] < 0) {
            ausentes << QString::fromUtf16(campos[i]);
        }
    }
    if (!ausentes.isEmpty()) {
        throw platform::Error(CampoAusente, QStringLiteral("Rondeval"),
                              QStringLiteral("O arquivo %1 não tem os campos %2, que a importação lê.")
                                  .arg(caminho, ausentes.join(QStringLiteral(", "))));
    }

    ArquivoQOR40 arquivo;
    for (int linha = 0; linha < tabela.rowCount(); ++linha) {
        if (tabela.isDeleted(linha)) {
            continue;
        }
        std::array<QString, campos.size()> valores;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const QString texto = tabela.text(linha, indices[i]);
            valores[i] = tabela.isNumeric(indices[i]) ? numero(texto) : texto;
        }
        arquivo.linhas_.push_back({valores[0], valores[1], valores[2], valores[3], valores[4], valores[5]});
    }
    if (arquivo.linhas_.empty()) {
        throw platform::Error(SemLinhas, QStringLiteral("Rondeval"),
                              QStringLiteral("O arquivo %1 está vazio.").arg(caminho));
    }
    // Being stable, the sort turns endings 9, 1, 9 into 1, 9, 9 with both nines in file order. An
    // empty IE sorts first.
    std::stable_sort(arquivo.linhas_.begin(), arquivo.linhas_.end(),
                     [](const Linha& a, const Linha& b) { return a.IE.right(1) < b.IE.right(1); });
    return arquivo;
}

QString ArquivoQOR40::ieListado(const QString& ie)
{
    static const QString padrao = QStringLiteral("@@@.@@@.@@@.@@@");
    QString listado;
    qsizetype proximo = ie.size() - 1;
    // Walks the pattern backwards: "12345" gives "   .   . 12.345", and thirteen digits
    // "9123456785119" give "9123.456.785.119".
    for (qsizetype i = padrao.size() - 1; i >= 0; --i) {
        if (padrao[i] == u'@') {
            listado.prepend(proximo >= 0 ? ie[proximo--] : QChar(u' '));
        } else {
            listado.prepend(padrao[i]);
        }
    }
    // Characters beyond the pattern's places go before it.
    return ie.left(proximo + 1) + listado;
}

QString ArquivoQOR40::ieGravado(const QString& ie)
{
    if (ie.size() != 12 || !soDigitos(ie)) {
        return {};
    }
    return ie.mid(0, 3) + u'.' + ie.mid(3, 3) + u'.' + ie.mid(6, 3) + u'.' + ie.mid(9, 3);
}

QString ArquivoQOR40::cnpj(const QString& cgc)
{
    if (!soDigitos(cgc) || cgc.size() > 14) {
        return cgc;
    }
    // "1234567000189" is padded to "01234567000189" and becomes "01.234.567/0001-89".
    const QString d = cgc.rightJustified(14, u'0');
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

bool ArquivoQOR40::cgcCopiado(const QString& cgc)
{
    bool numerico = false;
    // A fraction such as "12.5" counts as copied here though cgcValido rejects it; an empty text
    // fails the conversion.
    const double valor = cgc.toDouble(&numerico);
    return numerico && valor > 0;
}

bool ArquivoQOR40::cgcValido(const QString& cgc)
{
    return soDigitos(cgc) && cgc.size() <= 14;
}

} // namespace Rondeval
