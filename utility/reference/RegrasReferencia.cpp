/*
 * Decides whether a typed month may receive a new declaration. A month is compared as the date of
 * its 20th day, which DataReferencia builds by putting "20/" before the typed text.
 * ValidaReferencia returns the first refusal that applies; its last test reads the database for
 * the taxpayer held in GlobalRef, so that taxpayer must be set beforehand.
 */
#include "utility/reference/RegrasReferencia.h"

#include "data/objects/Referencia.h"
#include "platform/Dates.h"
#include "utility/reference/GlobalRef.h"

namespace Wolvane {

namespace {

using F = Fenlow::Referencia::Field;

const QString& cnaeExcluido()
{
    static const QString lista =
        QStringLiteral("8011000,8012800,8021700,8022500,8030600,8091800,8092600,8093401,8093402,8093403,"
                       "8093499,8094200,8095000,8516203,8532401");
    return lista;
}

const QString& cnaeIncluido()
{
    static const QString lista =
        QStringLiteral("8013600,8014400,8015200,8020900,8031400,8032200,8033000,8096900,8515406");
    return lista;
}

// The number that the text's leading digits form (0 when it begins otherwise).
int leadingNumber(const QString& texto)
{
    int numero = 0;
    for (const QChar c : texto.trimmed()) {
        // The limit is tested before a digit is added: from 99999999 one more digit gives at most
        // 999999999, which fits an int, and the loop then stops.
        if (!c.isDigit() || numero > 99999999) {
            break;
        }
        numero = numero * 10 + c.digitValue();
    }
    return numero;
}

// Months before July 2000 belong to the previous program.
const QDate inicioJulho2000(2000, 7, 1);

} // namespace

bool RegrasReferencia::relacaoCnaeExcluido(const QString& strCnae)
{
    return cnaeExcluido().contains(strCnae);
}

bool RegrasReferencia::relacaoCnaeIncluido(const QString& strCnae)
{
    return cnaeIncluido().contains(strCnae);
}

std::optional<QDate> RegrasReferencia::DataReferencia(const QString& mesAno)
{
    return platform::parseDate(QStringLiteral("20/") + mesAno);
}

bool RegrasReferencia::MesValido(const QString& valor)
{
    const QString texto = valor.trimmed();
    bool numero = false;
    const int mes = texto.toInt(&numero);
    // toInt accepts a sign, so "+7" would pass as 7 without the two tests on the first character.
    return numero && !texto.startsWith(u'+') && !texto.startsWith(u'-') && mes >= 1 && mes <= 12;
}

int RegrasReferencia::SemestreDoMes(int mes)
{
    if (mes >= 1 && mes <= 6) {
        return 1;
    }
    return mes >= 7 && mes <= 12 ? 2 : 0;
}

int RegrasReferencia::AnoMes(const QString& mesAno)
{
    // "12/2005" becomes "200512" and so 200512, which sorts by year first; the untouched mask
    // begins with an underscore and gives 0.
    return leadingNumber(mesAno.right(4) + mesAno.left(2));
}

QString RegrasReferencia::ValidaReferencia(const QString& mesAno)
{
    if (mesAno == QStringLiteral("__/____")) {
        return QStringLiteral("Preencha o Mês/Ano!");
    }
    const auto data = DataReferencia(mesAno);
    if (!data) {
        return QStringLiteral("Referência Inválida!");
    }
    if (*data < inicioJulho2000) {
        return QStringLiteral("Referências anteriores a julho de 2000 devem ser preenchidas utilizando o "
                              "programa da QOR anterior!");
    }
    if (ReferenciaExiste(mesAno)) {
        return QStringLiteral("A Referência indicada já existe!");
    }
    return {};
}

bool RegrasReferencia::ReferenciaExiste(const QString& mesAno)
{
    auto& global = GlobalRef::instance();
    // The lookup fills a record of its own, so the current declaration, from which the taxpayer is
    // read, stays as it was.
    Fenlow::Referencia existente;
    existente.DBIndex(global.CaminhoBanco());
    existente.Fetch(global.ReferenciaAtual().get(F::IE), QStringLiteral("20/") + mesAno);
    return !existente.get(F::Ref1).textOrEmpty().isEmpty();
}

} // namespace Wolvane
