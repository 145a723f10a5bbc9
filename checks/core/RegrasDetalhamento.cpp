/*
 * Builds texts of findings about the detail rows that hang from the sub-item occurrences of a
 * declaration. Each check first takes a snapshot of the run (open file, month, taxpayer), which
 * also decides whether it applies: the structure check has a variant for either side of the
 * cut-over month, the violation check runs only before it, the other two only from it on. The
 * checks then walk the occurrences, load the detail rows of each and append one line for each
 * finding. Nothing is kept between calls, so the explainers repeat the queries. The stop flag in
 * the shared context silences them all, so the rules that set it must run first.
 */
#include "checks/core/RegrasDetalhamento.h"

#include "checks/core/ComparaRefDataLimite.h"
#include "checks/core/Contexto.h"
#include "checks/core/RegrasComuns.h"
#include "data/objects/CFOPs.h"
#include "data/objects/IESubstituidos.h"
#include "data/objects/IESubstitutos.h"
#include "data/objects/IEsRemetentes.h"
#include "data/objects/Interestaduais.h"
#include "data/objects/Ocorrencias.h"
#include "data/objects/RegistroExps.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "utility/validation/Pavrolt.h"

#include <QHash>
#include <cmath>

namespace Hulvane {

namespace {

using platform::Value;
using OF = Fenlow::Ocorrência::Field;
using RF = Fenlow::IERemetente::Field;
using SF = Fenlow::IESubstituto::Field;
using DF = Fenlow::IESubstituido::Field;

// Codes that need sender rows on both sides of the cut-over month. Before it they are also the
// only own codes that may have such rows, so a change here alters both the structure check and the
// violation check.
const QStringList CodigosAnteriores{QStringLiteral("007.04"), QStringLiteral("007.05"),
                                    QStringLiteral("007.06"), QStringLiteral("007.07")};

// The findings of one check, one line each.
class Achados {
public:
    // The break is added after each finding, not between them, so the text is empty exactly when
    // nothing was found; callers depend on that.
    void linha(const QString& texto) { texto_ += texto + Quebra; }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// What a check needs of the run: the open file (collections are bound to it) and the declaration's month
// and taxpayer. nullopt while the stop flag is up or without an open file.
struct Execucao {
    QString caminho;
    QDate referencia;
    QString ie;
    // A result of 1 from the comparison means a month before the cut-over; any other result
    // selects the later rules.
    bool anterior() const { return ComparaRefDataLimite(referencia) == 1; }
};

std::optional<Execucao> execucao()
{
    Contexto& ctx = contexto();
    if (ctx.parar) {
        return std::nullopt;
    }
    const auto banco = ctx.leBanco();
    if (!banco) {
        return std::nullopt;
    }
    // Filled by position: the path and the IE are both strings, so swapping them would still
    // compile.
    return Execucao{ctx.caminhoBanco, referenciaParaExplicar(banco), ieParaExplicar(banco)};
}

// Visits every row of a fetched collection.
template <typename C, typename A> void percorre(C& colecao, A&& acao)
{
    if (colecao.Count() == 0) {
        return;
    }
    // Moves the collection's own cursor, so do not walk the same collection again from inside the
    // action. A return in the action only goes on to the next row; it cannot end the walk.
    for (auto item = colecao.MoveFirst(); item; item = colecao.MoveNext()) {
        acao(*item);
    }
}

// The occurrences of the declaration, own or ST, optionally of one code.
Fenlow::Ocorrências ocorrencias(const Execucao& e, const Value& numero, bool proprias,
                                const std::optional<Value>& codigo = std::nullopt)
{
    // The collection must be bound to the file before it fetches. The flag selects own occurrences
    // when true and ST ones when false.
    Fenlow::Ocorrências lista;
    lista.DBIndex(e.caminho);
    lista.Fetch(numero, proprias, codigo);
    return lista;
}

// The detail rows of one occurrence.
struct Detalhes {
    Fenlow::IEsRemetentes remetentes;
    Fenlow::IESubstitutos substitutos;
    Fenlow::IESubstituidos substituidos;

    // Runs three fetches each time, whichever kind of row the caller needs. Where the code of the
    // occurrence can rule it out, test the code first, as most callers do.
    Detalhes(const Execucao& e, const Value& codigo)
    {
        remetentes.DBIndex(e.caminho);
        remetentes.Fetch(codigo);
        substitutos.DBIndex(e.caminho);
        substitutos.Fetch(codigo);
        substituidos.DBIndex(e.caminho);
        substituidos.Fetch(codigo);
    }
};

bool ehZero(const Value& valor)
{
    return verdadeiro(igual(quantia(valor), platform::Currency()));
}

// Not written as the negation of ehZero: these are two separate comparisons, and each counts only
// when verdadeiro accepts it. Replacing one by the negation of the other would change what happens
// when neither is accepted.
bool naoZero(const Value& valor)
{
    return verdadeiro(difere(quantia(valor), platform::Currency()));
}

bool ieValida(const Value& ie)
{
    // The check digit routine gets a copy, so whatever it does to its argument does not reach the
    // value of the row.
    Value copia = ie;
    return Pavrolt::Classe().calcula_dc_inscricao(copia);
}

// "mm/yyyy" of a stored date; nullopt for a missing one.
std::optional<QString> mesDe(const Value& data)
{
    if (data.isNull() || data.isEmpty()) {
        return std::nullopt;
    }
    // The day is dropped here: 31/03/2004 becomes "03/2004", and the period checks then compare
    // months only.
    return platform::formatMonthYear(data.toDate());
}

// Works in two passes, because the rules on codes that exclude each other need to know which codes
// exist before the first occurrence is judged. The counts come from own occurrences only; ST
// occurrences are looked at last, and only from the cut-over month on.
QString estrutura(const Execucao& e)
{
    const Value numero = numeroDeclaracao();
    Achados achados;
    // How many own occurrences each code has, counted over one walk of them all (a walk that has passed
    // the last row does not start again: the checks below fetch them anew).
    QHash<QString, int> contagem;
    auto todas = ocorrencias(e, numero, true);
    percorre(todas, [&](const Fenlow::Ocorrência& o) { ++contagem[o.get(OF::CódSubItem).textOrEmpty()]; });
    // A code that does not occur counts as 0, without being added to the table.
    const auto quantos = [&](const char16_t* codigo) {
        return contagem.value(QString::fromUtf16(codigo));
    };
    const auto c00218 = quantos(u"002.18");
    const auto c00226 = quantos(u"002.26");
    const auto c00219 = quantos(u"002.19");
    const auto c00729 = quantos(u"007.29");
    const auto c00730 = quantos(u"007.30");
    const auto c00748 = quantos(u"007.48");
    const QString detalhe = QStringLiteral("Deve existir detalhamento para o código de subitem: ");
    const QString umDetalhe = QStringLiteral("Deve existir um detalhamento para o código de subitem: ");

    auto proprias = ocorrencias(e, numero, true);

    // Before the cut-over month only missing sender rows of the four older codes are told; the
    // exclusions and the ST occurrences are left out.
    if (e.anterior()) {
        percorre(proprias, [&](const Fenlow::Ocorrência& o) {
            const QString codigo = o.get(OF::CódSubItem).textOrEmpty();
            // The code is tested first so that the detail rows are fetched only for the four
            // codes.
            if (CodigosAnteriores.contains(codigo) &&
                Detalhes(e, o.get(OF::Código)).remetentes.Count() == 0) {
                achados.linha(detalhe + codigo);
            }
        });
        return achados.texto();
    }
    // Findings are told for each occurrence, and an exclusion from both sides: one 002.18 and one
    // 007.29, each with a single sender row, give two lines, one under each code.
    percorre(proprias, [&](const Fenlow::Ocorrência& o) {
        const QString codigo = o.get(OF::CódSubItem).textOrEmpty();
        const Detalhes d(e, o.get(OF::Código));
        const auto remetentes = d.remetentes.Count();
        // These two codes are detailed by substitutes, so their sender rows do not count.
        if (codigo == u"002.10" || codigo == u"002.11") {
            if (d.substitutos.Count() == 0) {
                achados.linha(detalhe + codigo + u' ');
            }
        } else if (codigo == u"002.18") {
            // Exactly one sender row is required here and under 007.29: none and two are both
            // told. Codes 002.19 and 007.30 below accept any number from one up.
            if (remetentes != 1) {
                achados.linha(umDetalhe + QStringLiteral("002.18 "));
            }
            if (c00219 > 0 || c00729 > 0 || c00730 > 0) {
                achados.linha(QStringLiteral(
                    "Se houve subitem 002.18, não pode haver subitem: 002.19, 007.29 ou 007.30 "));
            }
        } else if (codigo == u"002.26") {
            // This code and 007.48 are tested only against each other; neither has to have sender
            // rows here.
            if (c00748 > 0) {
                achados.linha(QStringLiteral("Se houve subitem 007.48, não pode haver subitem 002.26 "));
            }
        } else if (codigo == u"007.48") {
            if (c00226 > 0) {
                achados.linha(QStringLiteral("Se houve subitem 002.26, não pode haver subitem 007.48 "));
            }
        } else if (codigo == u"007.29") {
            if (remetentes != 1) {
                achados.linha(umDetalhe + QStringLiteral("007.29 "));
            }
            if (c00218 > 0 || c00219 > 0 || c00730 > 0) {
                achados.linha(QStringLiteral(
                    "Se houve subitem 007.29, não pode haver subitem: 002.18, 002.19 ou 007.30 "));
            }
        } else if (codigo == u"002.19" || codigo == u"007.30") {
            if (remetentes == 0) {
                achados.linha(detalhe + codigo + u' ');
            }
            // 002.19 and 007.30 may stand together: neither is tested against the other, only
            // against 002.18 and 007.29.
            if (c00218 > 0 || c00729 > 0) {
                achados.linha(QStringLiteral("Se houve subitem ") + codigo +
                              QStringLiteral(", não pode haver subitem: 002.18 ou 007.29 "));
            }
        } else if (CodigosAnteriores.contains(codigo)) {
            if (remetentes == 0) {
                achados.linha(detalhe + codigo);
            }
        }
    });
    // ST occurrences are judged by their substituted rows, and only two codes need them.
    auto st = ocorrencias(e, numero, false);
    percorre(st, [&](const Fenlow::Ocorrência& o) {
        const QString codigo = o.get(OF::CódSubItem).textOrEmpty();
        if ((codigo == u"007.01" || codigo == u"007.02") &&
            Detalhes(e, o.get(OF::Código)).substituidos.Count() == 0) {
            achados.linha(detalhe + codigo);
        }
    });
    return achados.texto();
}

// Looks at the sender rows that exist; a missing row is the structure check's matter. The two
// marks start anew with each occurrence, so each kind of finding is told at most once per
// occurrence, not per code.
QString detalhamento(const Execucao& e)
{
    static const QStringList codigos{QStringLiteral("002.18"), QStringLiteral("002.19"),
                                     QStringLiteral("007.29"), QStringLiteral("007.30"),
                                     QStringLiteral("007.04"), QStringLiteral("007.05"),
                                     QStringLiteral("007.06"), QStringLiteral("007.07"),
                                     QStringLiteral("002.26"), QStringLiteral("007.48")};
    Achados achados;
    auto proprias = ocorrencias(e, numeroDeclaracao(), true);
    percorre(proprias, [&](const Fenlow::Ocorrência& o) {
        const QString codigo = o.get(OF::CódSubItem).textOrEmpty();
        if (!codigos.contains(codigo)) {
            return;
        }
        Detalhes d(e, o.get(OF::Código));
        bool ieInvalida = false;
        bool valorZero = false;
        percorre(d.remetentes, [&](const Fenlow::IERemetente& r) {
            // A row gives at most one line. With one row that has both an invalid IE and a zero
            // amount, only the IE is told; if a second row is the same, the IE mark is already set
            // and that row gives the zero line.
            if (!ieValida(r.get(RF::IERemetente)) && !ieInvalida) {
                achados.linha(QStringLiteral("Existe IE inválida para o código de Subitem: ") + codigo +
                              u'.');
                ieInvalida = true;
            } else if (ehZero(r.get(RF::Valor)) && !valorZero) {
                achados.linha(QStringLiteral("Existe valor com zeros para o código de Subitem: ") + codigo +
                              u'.');
                valorZero = true;
            }
        });
    });
    return achados.texto();
}

// Goes through what a month before the cut-over cannot hold: detail rows under the occurrences,
// export registrations, tax on interstate lines and the two separate ST columns of the CFOP lines.
// The findings add up; no part ends the check early.
QString violacaoBanco(const Execucao& e, const Value& numero)
{
    Achados achados;
    const QString substituto = QStringLiteral("Existe registro IESubstituto inválido vinculado ao subitem: ");
    const QString substituido =
        QStringLiteral("Existe registro IESubstituídos inválido vinculado ao subitem: ");
    for (const bool proprias : {true, false}) {
        auto lista = ocorrencias(e, numero, proprias);
        percorre(lista, [&](const Fenlow::Ocorrência& o) {
            const QString codigo = o.get(OF::CódSubItem).textOrEmpty();
            const Detalhes d(e, o.get(OF::Código));
            if (d.remetentes.Count() > 0) {
                // Sender rows under an ST occurrence are told whatever the code; under an own
                // occurrence they are allowed for the four older codes and told for the rest.
                if (!proprias) {
                    achados.linha(QStringLiteral("Existe registro IEs inválido vinculado ao subitem: ") +
                                  codigo + u'.');
                } else if (!CodigosAnteriores.contains(codigo)) {
                    achados.linha(QStringLiteral("Existe detalhamento de subitem inválido: ") + codigo +
                                  u'.');
                }
            }
            // Substitute and substituted rows are told under any code, own or ST, with one line
            // per occurrence however many rows there are.
            if (d.substitutos.Count() > 0) {
                achados.linha(substituto + codigo + u'.');
            }
            if (d.substituidos.Count() > 0) {
                achados.linha(substituido + codigo + u'.');
            }
        });
    }

    Fenlow::RegistroExps registros;
    registros.DBIndex(e.caminho);
    registros.Fetch(numero);
    if (registros.Count() > 0) {
        achados.linha(QStringLiteral("Existe registro de exportação inválido vinculado à esta referência."));
    }

    Fenlow::Interestaduais interestaduais;
    interestaduais.DBIndex(e.caminho);
    interestaduais.Fetch(numero, QStringLiteral("*"));
    if (interestaduais.Count() > 0) {
        // Walked by hand and not with percorre, since the first amount other than zero is enough
        // and the loop must be able to break. The amount is read from the collection, not from the
        // row variable.
        for (auto linha = interestaduais.MoveFirst(); linha; linha = interestaduais.MoveNext()) {
            if (naoZero(interestaduais.Imposto())) {
                achados.linha(QStringLiteral("Existe campo Imposto em Interestaduais diferente de zero."));
                break;
            }
        }
    }

    Fenlow::CFOPs cfops;
    cfops.DBIndex(e.caminho);
    cfops.Fetch(numero);
    bool substituidoAchado = false;
    bool substitutoAchado = false;
    percorre(cfops, [&](const Fenlow::CFOP& linha) {
        // percorre cannot be stopped, so once both columns have been told the remaining rows are
        // passed over here.
        if (substituidoAchado && substitutoAchado) {
            return;
        }
        if (!substituidoAchado && naoZero(linha.get(Fenlow::CFOP::Field::ImpRetSubstituido))) {
            achados.linha(
                QStringLiteral("Existe campo ImpRetSubstituido em Detalhes CFOPs diferente de zero."));
            substituidoAchado = true;
        }
        if (!substitutoAchado && naoZero(linha.get(Fenlow::CFOP::Field::ImpRetSubstitutoST))) {
            achados.linha(
                QStringLiteral("Existe campo ImpRetSubstitutoST em Detalhes CFOPs diferente de zero."));
            substitutoAchado = true;
        }
    });
    return achados.texto();
}

// Own occurrences 002.10 and 002.11 are checked through their substitute rows, ST occurrences
// 007.01 and 007.02 through their substituted rows. In each pair only the first code has its
// invoice number checked. The marks start anew with each occurrence.
QString substitutos(const Execucao& e, const Value& numero)
{
    Achados achados;
    const QString ieInvalidaTexto = QStringLiteral("Existe IE inválida para o código de Subitem: ");
    const QString zeros = QStringLiteral("Existe valor com zeros para o código de Subitem: ");
    const QString propriaIE = QStringLiteral("IE deve ser diferente da atual para o código de Subitem:");

    auto proprias = ocorrencias(e, numero, true);
    percorre(proprias, [&](const Fenlow::Ocorrência& o) {
        const QString codigo = o.get(OF::CódSubItem).textOrEmpty();
        if (codigo != u"002.10" && codigo != u"002.11") {
            return;
        }
        const bool comNF = codigo == u"002.10";
        Detalhes d(e, o.get(OF::Código));
        bool marcaIE = false;
        bool marcaNF = false;
        bool marcaPeriodo = false;
        bool marcaZero = false;
        bool marcaPropria = false;
        percorre(d.substitutos, [&](const Fenlow::IESubstituto& s) {
            const auto inicio = mesDe(s.get(SF::DataInicio));
            const auto fim = mesDe(s.get(SF::DataFim));
            // Both dates must be present before they are read; a row that lacks either one has an
            // invalid period.
            const bool periodoValido =
                inicio && fim && ValidaMesInicio(*inicio, e.referencia) && ValidaMesFim(*fim, e.referencia);
            const bool zero = ehZero(s.get(SF::Valor));
            const bool propria = s.get(SF::IESubstituto).textOrEmpty() == e.ie;
            // The order of this chain decides what is told: a row gives one line at most, and a
            // kind already told lets the next row fall through to the later tests. Under 002.10,
            // two rows that both have an invalid IE and invoice number "0" give the IE line for
            // the first and the invoice line for the second.
            if (!ieValida(s.get(SF::IESubstituto)) && !marcaIE) {
                achados.linha(ieInvalidaTexto + codigo + u'.');
                marcaIE = true;
            } else if (comNF && FormataNF(s.get(SF::NF)) == u"0" && !marcaNF) {
                achados.linha(
                    QStringLiteral(
                        "Existe número de nota fiscal inválida para o seguinte código de Subitem: ") +
                    codigo + u'.');
                marcaNF = true;
            } else if (!periodoValido && !marcaPeriodo) {
                achados.linha(QStringLiteral("Período ou Data inválido para o código de Subitem: ") + codigo +
                              u'.');
                marcaPeriodo = true;
            } else if (comNF && zero) {
                // Under 002.10 every zero row is told.
                achados.linha(zeros + codigo + u'.');
                marcaZero = true;
            } else if (propria && !marcaPropria) {
                achados.linha(propriaIE + codigo + u'.');
                marcaPropria = true;
            } else if (!comNF && zero && !marcaZero) {
                // Under 002.11 the zero amount comes after the taxpayer's own IE: a row with both
                // gives the IE line, and the next such row gives this one. Under 002.10 the zero
                // amount is tested before the own IE.
                achados.linha(zeros + codigo + u'.');
                marcaZero = true;
            }
        });
    });

    auto st = ocorrencias(e, numero, false);
    percorre(st, [&](const Fenlow::Ocorrência& o) {
        const QString codigo = o.get(OF::CódSubItem).textOrEmpty();
        if (codigo != u"007.01" && codigo != u"007.02") {
            return;
        }
        const bool comNF = codigo == u"007.01";
        Detalhes d(e, o.get(OF::Código));
        bool marcaZero = false;
        bool marcaNF = false;
        bool marcaPropria = false;
        percorre(d.substituidos, [&](const Fenlow::IESubstituido& s) {
            // The order differs from the substitutes: zero amount, then invoice number, then own
            // IE, again one line per row at most. The ending "(ST-11)" sets these lines apart from
            // those of own occurrences.
            if (ehZero(s.get(DF::Valor)) && !marcaZero) {
                achados.linha(zeros + codigo + QStringLiteral(" (ST-11)."));
                marcaZero = true;
            } else if (comNF && FormataNF(s.get(DF::NF)) == u"0" && !marcaNF) {
                achados.linha(
                    QStringLiteral("Existe número de nota fiscal inválida para o código de Subitem: ") +
                    codigo + QStringLiteral(" (ST-11)."));
                marcaNF = true;
            } else if (s.get(DF::IESubstituido).textOrEmpty() == e.ie && !marcaPropria) {
                achados.linha(propriaIE + codigo + QStringLiteral(" (ST-11)."));
                marcaPropria = true;
            }
        });
    });
    return achados.texto();
}

} // namespace

// The only check that runs on both sides of the cut-over month; the variant is chosen inside
// estrutura.
QString VerificaEstrutura()
{
    const auto e = execucao();
    return e ? estrutura(*e) : QString();
}

QString VerificaDetalhamento()
{
    const auto e = execucao();
    return e && !e->anterior() ? detalhamento(*e) : QString();
}

// The number selects the rows only. The month that decides whether the check applies comes from
// execucao, which is not given the number, so pass the number of the run's own declaration.
QString VerificaViolacaoBanco(const Value& nroQor)
{
    const auto e = execucao();
    return e && e->anterior() ? violacaoBanco(*e, nroQor) : QString();
}

// As with the violation check, the number selects rows only: the month for the periods and the IE
// that a substitute must differ from are those of the run.
QString VerificaSubstitutos(const Value& nroQor)
{
    const auto e = execucao();
    return e && !e->anterior() ? substitutos(*e, nroQor) : QString();
}

QString ExplicaEstrutura()
{
    return VerificaEstrutura();
}

QString ExplicaDetalhamento()
{
    return VerificaDetalhamento();
}

// Takes the declaration's number itself, so unlike the check it cannot be pointed at another set
// of rows.
QString ExplicaSubstitutos()
{
    return VerificaSubstitutos(numeroDeclaracao());
}

// The preamble is returned even when the check gives the empty text, so an empty result cannot be
// used here to tell that nothing was found.
QString ExplicaViolacaoBanco()
{
    return QStringLiteral("Impossível Consistir. Existe grande possibilidade de que o banco ") +
           QStringLiteral("de dados tenha sido corrompido. Remova esta referência e refaça a digitação.") +
           QStringLiteral("Caso esta referência de QOR tenha sido importada de um arquivo pré-formatado ") +
           QStringLiteral("entre em contato com o fornecedor do sistema de informação contábil que gerou ") +
           QStringLiteral("o arquivo pré-formatado e informe o seguinte erro: ") + Quebra + Quebra +
           VerificaViolacaoBanco(numeroDeclaracao());
}

bool MesValido(const Value& mes)
{
    if (mes.isNull() || mes.isEmpty()) {
        return false;
    }
    // The 20th exists in every month, so only the month and year decide: "05/2004" is read as
    // "20/05/2004".
    return platform::parseDate(QStringLiteral("20/") + mes.textOrEmpty().trimmed()).has_value();
}

bool ValidaMesInicio(const QString& mes, QDate referencia)
{
    if (!MesValido(mes)) {
        return false;
    }
    // Safe to dereference only because MesValido has just parsed the same trimmed text; keep the
    // two expressions alike.
    const QDate inicio = *platform::parseDate(QStringLiteral("20/") + mes.trimmed());
    // The reference is moved to the 20th, so its own day has no effect. For a reference in
    // 05/2004, "05/2004" passes as equal and "06/2004" fails.
    return inicio <= QDate(referencia.year(), referencia.month(), 20);
}

bool ValidaMesFim(const QString& mes, QDate referencia)
{
    // The end of a period follows the same rule as its start: it may not lie after the reference
    // month. The two months are not compared with each other here.
    return ValidaMesInicio(mes, referencia);
}

QString FormataNF(const Value& nf)
{
    if (nf.isNull() || nf.isEmpty()) {
        return QStringLiteral("0");
    }
    bool numero = false;
    // Read with a point as decimal sign whatever the system's locale: " 00123 " gives 123, while
    // "12,5" is not a number and ends as "0".
    const double valor = nf.textOrEmpty().trimmed().toDouble(&numero);
    // Written as a negated comparison so that a value that is not a number is refused too;
    // infinity passes that test and is stopped by the last one.
    if (!numero || !(valor > 0) || !std::isfinite(valor)) {
        return QStringLiteral("0");
    }
    // Rounded to the nearest whole number: "123.6" gives "124", and "0.4", though above 0, gives
    // "0".
    return QString::number(std::llround(valor));
}

} // namespace Hulvane
