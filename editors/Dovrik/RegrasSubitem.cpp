/*
 * Answers from fixed code lists, without changing any state, whether a reference month allows a
 * sub-item code, which codes exclude it and which editor opens for it. EscolheEditor joins the
 * lists: it asks Parceiros to recognise mutually exclusive codes, and the Detalhe it returns is
 * the index with which abertura finds the dialog's name and placing. Codes are compared as whole
 * strings. A code that no rule names is not refused, has no partners and gets the plain value box.
 */
#include "editors/Dovrik/RegrasSubitem.h"

#include <array>
#include <vector>

namespace Dovrik::RegrasSubitem {

namespace {

using Codigos = std::vector<const char16_t*>;

bool umDe(const QString& codigo, const Codigos& codigos)
{
    for (const char16_t* c : codigos) {
        if (codigo == QString::fromUtf16(c)) {
            return true;
        }
    }
    return false;
}

// A period rule: the codes, the first day of the limit month, and whether the codes end (refused on or
// after the limit) or begin (refused before it) there.
struct Periodo {
    Codigos codigos;
    // The first refused month when `ate` is true, otherwise the first accepted one; "até 04/2010"
    // therefore has the limit 2010-05-01.
    QDate limite;
    bool ate;
    const char16_t* mensagem;
};

const char16_t* const Ate042010 = u"Ocorrência válida somente para referências até 04/2010";
const char16_t* const Ate122011 = u"Ocorrência válida somente para referências até 12/2011";
const char16_t* const De042010 = u"Ocorrência válida somente para referências a partir de 04/2010";
const char16_t* const De012010 = u"Ocorrência válida somente para referências a partir de 01/2010";
const char16_t* const De012012 = u"Ocorrência válida somente para referências a partir de 01/2012";
const char16_t* const De112011 = u"Ocorrência válida somente para referências a partir de 11/2011";
const char16_t* const De012013 = u"Ocorrência válida somente para referências a partir de 01/2013";

// RecusaPorPeriodo stops at the first entry that lists the code, so a code put in two entries
// would obey only the upper one.
const std::array<Periodo, 14>& periodos()
{
    static const std::array<Periodo, 14> tabela{{
        {{u"007.02", u"007.03", u"007.04", u"007.05", u"007.06", u"007.07"},
         QDate(2010, 5, 1),
         true,
         Ate042010},
        {{u"002.01", u"002.03", u"002.04"}, QDate(2010, 5, 1), true, Ate042010},
        {{u"002.20", u"002.21"}, QDate(2010, 4, 1), false, De042010},
        {{u"007.40", u"007.41"}, QDate(2010, 4, 1), false, De042010},
        {{u"007.42"}, QDate(2010, 1, 1), false, De012010},
        {{u"002.23"}, QDate(2012, 1, 1), false, De012012},
        {{u"007.44", u"007.45"}, QDate(2012, 1, 1), false, De012012},
        {{u"007.15"}, QDate(2012, 1, 1), true, Ate122011},
        {{u"002.24", u"007.46"}, QDate(2011, 11, 1), false, De112011},
        {{u"002.25", u"007.47"}, QDate(2012, 1, 1), false, De012012},
        {{u"002.05"}, QDate(2012, 1, 1), true, Ate122011},
        {{u"007.01"}, QDate(2012, 1, 1), true, Ate122011},
        {{u"002.26"}, QDate(2013, 1, 1), false, De012013},
        {{u"007.48"}, QDate(2013, 1, 1), false, De012013},
    }};
    return tabela;
}

// Indexed by the numeric value of Detalhe, so the rows must keep the enum's order and a new
// enumerator needs its row at the same position: frmCentralizador has the value 6 and finds
// aberturas[6].
const std::array<Abertura, 8> aberturas{{
    {u"frmIER", true, 1030},
    {u"frmIED", true, 1030},
    {u"frmSubstituidoNroNF", true, 830},
    {u"frmSubstituido", true, 830},
    {u"frmSubstitutoVNF", false, 830},
    {u"frmSubstitutoVR", false, 830},
    {u"frmCentralizador", true, 270},
    {u"frmAutorização", true, 270},
}};

// Must name the same groups as CodigoOutrasHipoteses: a code built there but absent here would get
// the value box instead of the other-hypothesis editor.
bool outraHipotese(const QString& codigo)
{
    return umDe(codigo, {u"002.99", u"003.99", u"007.99", u"008.99", u"014.99"});
}

Escolha dialogo(Detalhe detalhe, bool exclusividade = false)
{
    return {Editor::Dialogo, detalhe, exclusividade};
}

} // namespace

QString CodigoOutrasHipoteses(const QString& grupo)
{
    return umDe(grupo, {u"002", u"003", u"007", u"008", u"014"}) ? grupo + QStringLiteral(".99") : QString();
}

std::optional<QString> RecusaPorPeriodo(const QString& codigo, QDate referencia)
{
    for (const Periodo& periodo : periodos()) {
        if (!umDe(codigo, periodo.codigos)) {
            continue;
        }
        // For 007.02, limit 2010-05-01, a reference of 2010-04-01 passes and 2010-05-01 is
        // refused. For 002.20, limit 2010-04-01, 2010-03-01 is refused and 2010-04-01 passes.
        const bool recusa = periodo.ate ? referencia >= periodo.limite : referencia < periodo.limite;
        if (recusa) {
            return QString::fromUtf16(periodo.mensagem);
        }
        return std::nullopt; // a code belongs to one rule only
    }
    return std::nullopt;
}

QStringList Parceiros(const QString& codigo)
{
    struct Regra {
        const char16_t* codigo;
        Codigos parceiros;
    };
    // Exclusion is written on both sides: where one code lists another, the other lists it back,
    // and a change must keep that. It does not carry over between partners: 002.19 and 007.30 both
    // exclude 002.18 but not each other.
    static const Regra regras[] = {
        {u"002.18", {u"002.19", u"007.29", u"007.30"}},
        {u"002.19", {u"002.18", u"007.29"}},
        {u"007.29", {u"002.18", u"002.19", u"007.30"}},
        {u"007.30", {u"002.18", u"007.29"}},
        {u"002.26", {u"007.48"}},
        {u"007.48", {u"002.26"}},
    };
    for (const Regra& regra : regras) {
        if (codigo == QString::fromUtf16(regra.codigo)) {
            QStringList parceiros;
            for (const char16_t* p : regra.parceiros) {
                parceiros << QString::fromUtf16(p);
            }
            return parceiros;
        }
    }
    return {};
}

QString MensagemExclusividade(const QStringList& resultados)
{
    return QStringLiteral("Existe valor lançado no subítem: ") + resultados.join(u' ');
}

// 007.01 and 007.02 are the tax-substitution codes for which EscolheEditor looks at `refData`;
// another one that does so there must be added here too.
bool EscolhaDependeDaReferencia(const QString& codigo, bool opProprias)
{
    return opProprias || umDe(codigo, {u"007.01", u"007.02"});
}

// The order of the tests matters. Other-hypothesis codes are settled first, for both kinds of list
// and whatever the reference. After that an earlier reference never opens a dialog: on an
// own-operations list 007.04 gives Editor::IER with `refData` 1 and the frmIER dialog with another
// value.
Escolha EscolheEditor(const QString& codigo, bool opProprias, std::int16_t refData)
{
    const bool antesDoCorte = refData == 1;
    if (outraHipotese(codigo)) {
        return {Editor::OutHip};
    }
    if (!opProprias) {
        if (codigo == u"007.01") {
            return antesDoCorte ? Escolha{} : dialogo(Detalhe::frmSubstituidoNroNF);
        }
        if (codigo == u"007.02") {
            return antesDoCorte ? Escolha{} : dialogo(Detalhe::frmSubstituido);
        }
        return {};
    }
    const bool remetentes = umDe(codigo, {u"007.04", u"007.05", u"007.06", u"007.07"});
    if (antesDoCorte) {
        return remetentes ? Escolha{Editor::IER} : Escolha{};
    }
    if (remetentes || codigo == u"007.47") {
        return dialogo(Detalhe::frmIER);
    }
    if (codigo == u"002.25") {
        return dialogo(Detalhe::frmIED);
    }
    if (codigo == u"002.10") {
        return dialogo(Detalhe::frmSubstitutoVNF);
    }
    if (codigo == u"002.11") {
        return dialogo(Detalhe::frmSubstitutoVR);
    }
    // The table that names the partners also selects the dialog, so a code added to Parceiros
    // opens frmCentralizador with the look-up, unless a test above has already taken it.
    if (!Parceiros(codigo).isEmpty()) {
        return dialogo(Detalhe::frmCentralizador, true);
    }
    if (umDe(codigo, {u"002.20", u"002.21", u"002.23", u"007.40", u"007.41", u"007.44", u"007.45"})) {
        return dialogo(Detalhe::frmAutorizacao);
    }
    return {};
}

const Abertura& abertura(Detalhe detalhe)
{
    return aberturas[static_cast<std::size_t>(detalhe)];
}

} // namespace Dovrik::RegrasSubitem
