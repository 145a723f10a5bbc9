#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace Dovrik {

// The kinds of detail dialog an occurrence can open, in the order the list tests them.
enum class Detalhe {
    frmIER,
    frmIED,
    frmSubstituidoNroNF,
    frmSubstituido,
    frmSubstitutoVNF,
    frmSubstitutoVR,
    frmCentralizador,
    frmAutorizacao,
};

// The rules of the sub-item list that need no window: which codes a reference month may declare, which
// codes exclude each other, and which editor each code opens.
namespace RegrasSubitem {

// The group's code of free other-hypothesis rows ("002.99"); empty for a group that has none.
QString CodigoOutrasHipoteses(const QString& grupo);

// The refusal of an own-operations code for the reference month (its first day); nothing when the code
// may be declared then or has no period rule.
std::optional<QString> RecusaPorPeriodo(const QString& codigo, QDate referencia);

// The codes that must hold no value while `codigo` gets one, in the order they are looked up; empty for
// a code without that rule.
QStringList Parceiros(const QString& codigo);
// The refusal that names the partners' look-up results, an empty result keeping its place.
QString MensagemExclusividade(const QStringList& resultados);

enum class Editor { Valor, IER, OutHip, Dialogo };

struct Escolha {
    Editor editor = Editor::Valor;
    Detalhe detalhe = Detalhe::frmIER; // with Editor::Dialogo
    bool exclusividade = false;        // the partners are looked up before the dialog opens
};

// The editor of a code on an own-operations list or a tax-substitution list, given `RefData` (1: the
// reference month is earlier than the cut-over month).
Escolha EscolheEditor(const QString& codigo, bool opProprias, std::int16_t refData);
// Whether a tax-substitution list needs the reference to choose the code's editor.
bool EscolhaDependeDaReferencia(const QString& codigo, bool opProprias);

struct Abertura {
    const char16_t* nome;
    bool gravaSubItemAtual; // the code is written to the context before the dialog loads
    int deslocamento;       // twips below the row
};
const Abertura& abertura(Detalhe detalhe);

} // namespace RegrasSubitem
} // namespace Dovrik
