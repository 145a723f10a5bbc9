/*
 * Supplies what the rule groups share: bound queries, the two run sequences, and the way from a
 * finding's key back to its explanation. A query through consulta takes the current database
 * afresh and puts the declaration number before the caller's parameters. A run empties the shared
 * list, calls its groups in a fixed order and counts what they left. Afterwards explicacao and
 * podeAlternar work from the key text alone, so the keys built by the rules and the prefixes and
 * endings tested here must change together.
 */
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "second/declaration/Sulvarn/core/Consultas.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"

namespace Sulvarn {

namespace detalhe {

std::shared_ptr<platform::db::Database> banco()
{
    return estado().leBanco();
}

platform::Value declaracao()
{
    return estado().numeroDeclaracao();
}

// The first placeholder of sql must be the declaration; parametros fill the following ones in
// order. Callers must tell nullopt (no database) from an empty row set.
std::optional<platform::db::Recordset> consulta(const QString& sql, const QList<platform::Value>& parametros,
                                                const QHash<QString, platform::db::FieldType>& tipos)
{
    const auto aberto = banco();
    if (!aberto) {
        return std::nullopt;
    }
    return platform::db::Recordset::snapshot(aberto, sql, QList<platform::Value>{declaracao()} + parametros,
                                             tipos);
}

platform::Value mes(const QString& texto)
{
    bool ok = false;
    const int numero = texto.toInt(&ok);
    return ok ? platform::Value(static_cast<std::int32_t>(numero)) : platform::Value::null();
}

} // namespace detalhe

// A year that is Null or empty falls back to the setting, like a missing row. A setting that is no
// number gives 0, which counts as before 2001.
int anoDaDeclaracao()
{
    if (const auto linha = detalhe::consulta(
            QStringLiteral(R"(SELECT "Exercício" FROM "tblDeclaração" WHERE "Declaração" = ?)"));
        linha && !linha->eof()) {
        const platform::Value ano = linha->field(0);
        if (!ano.isNull() && !ano.isEmpty()) {
            return ano.toLong();
        }
    }
    return platform::Settings::read(platform::context::QvExercicioAtual).trimmed().toInt();
}

qsizetype executaTela()
{
    Inconsistencias& itens = estado().itens;
    itens.esvazia();
    const int ano = anoDaDeclaracao();
    ConsisteExercicio();
    ConsisteContribuinte();
    ConsisteEntradas();
    ConsisteSaidas();
    if (ano >= 2001) {
        ConsisteEntradasInterestaduais();
        ConsisteSaidasInterestaduais();
        ConsisteTORLU();
    }
    ConsisteEnquadramento();
    // Headers are items too, so one lone finding counts as 2.
    return itens.Count();
}

// There is no year test here, but ConsisteEnquadramento still applies its own for 2001.
qsizetype executaVerificacao()
{
    Inconsistencias& itens = estado().itens;
    itens.esvazia();
    ConsisteContribuinte();
    ConsisteEntradasInterestaduais();
    ConsisteSaidasInterestaduais();
    ConsisteTORLU();
    ConsisteEnquadramento();
    return itens.Count();
}

QString explicacao(const QString& chave)
{
    const QString inicio = chave.left(2);
    if (inicio == u"A:") {
        return TextoEntradas(chave);
    }
    if (inicio == u"B:") {
        return TextoSaidas(chave);
    }
    if (inicio == u"C:") {
        // Skips the two-character prefix: "C:12VC" gives "12VC" and "C:325" gives "325".
        return TextoEntradasInterestaduais(chave.mid(2, 4));
    }
    if (inicio == u"D:") {
        return TextoSaidasInterestaduais(chave.mid(2, 4));
    }
    if (inicio == u"E:" || inicio == u"J:") {
        // "E:TORLU " takes eight characters, so "E:TORLU 2.4 M=0" gives "2.4 M=0".
        return TextoTORLU(chave.mid(8));
    }
    if (inicio == u"F:") {
        return TextoEnquadramento();
    }
    if (inicio == u"H:") {
        return TextoContribuinte(QStringLiteral("H"));
    }
    if (inicio == u"I:") {
        return TextoContribuinte(QStringLiteral("I"));
    }
    if (inicio == u"M:") {
        return TextoExercicio();
    }
    return {};
}

bool podeAlternar(const QString& chave)
{
    const QChar letra = chave.isEmpty() ? QChar() : chave.front();
    if (letra == u'A') {
        return !chave.endsWith(u"ZER");
    }
    if (letra == u'B') {
        return !chave.endsWith(u"ZER") && !chave.endsWith(u"Imp");
    }
    if (letra == u'C' || letra == u'D') {
        return !chave.endsWith(u"VC");
    }
    if (letra == u'E' || letra == u'F' || letra == u'H' || letra == u'I' || letra == u'M') {
        return false;
    }
    // Letter J reaches this point, so the 3.X finding can be accepted although the E ones cannot.
    return true;
}

QString& AcrescentaQuebra(QString& texto)
{
    if (!texto.isEmpty()) {
        texto += Quebra;
    }
    return texto;
}

QString NomeDoMes(int mes)
{
    static const char16_t* const nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                            u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(nomes[mes - 1]) : QString();
}

} // namespace Sulvarn
