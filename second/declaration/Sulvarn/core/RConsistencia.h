#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"

#include <QString>

namespace Sulvarn {

// The rules that check one QV declaration (the run state's), in eight groups. Each group reads the
// current database again (QV/DB/DbAtual), adds nothing when that file is not open, and adds its header
// before its first finding. Every value reaches the queries bound; municipal-share codes are compared by
// equality. A Null amount counts as 0. Database errors are not caught: they end the run, and what was
// added before stays in the list.
//
// Group names and key letters: "Exercício" M, "Contribuinte" H and I, "Entradas" A, "Saídas" B,
// "Entradas Interestaduais" C, "Saídas Interestaduais" D, "TORLU" E and J, "Enquadramento" F.

// The fiscal year goes by the declaration's own row; QV/Exercicio/ExercicioAtual only when it has none.
int anoDaDeclaracao();

// The groups.
void ConsisteExercicio();
void ConsisteContribuinte();
// For years before 2001 stores DeAcordo 1 and adds nothing; the only rule that writes.
void ConsisteEnquadramento();
void ConsisteEntradas();
void ConsisteSaidas();
void ConsisteEntradasInterestaduais();
void ConsisteSaidasInterestaduais();
void ConsisteTORLU();

// The two runs; each empties the list first and gives the number of items.
// The screen's: Exercício, Contribuinte, Entradas, Saídas, from 2001 the interstate groups and TORLU, then
// Enquadramento.
qsizetype executaTela();
// The check without a screen: Contribuinte, both interstate groups, TORLU and Enquadramento, any year.
qsizetype executaVerificacao();

// Explanations, one per family.
QString TextoExercicio();
QString TextoContribuinte(const QString& letra);
QString TextoEnquadramento();
QString TextoEntradas(const QString& chave);
QString TextoSaidas(const QString& chave);
// `sufixo`: the key from its third character, the month number and the rule code ("3VC", "1225").
QString TextoEntradasInterestaduais(const QString& sufixo);
QString TextoSaidasInterestaduais(const QString& sufixo);
QString TextoDetalhesEntradas(const QString& mes);
QString TextoDetalhesSaidas(const QString& mes);
// `sufixo`: the key from its ninth character ("2.4 M=0", "1.X Y>X", "3.X").
QString TextoTORLU(const QString& sufixo);

// The explanation of a tree node by its key, by the first two characters; empty for a group node.
QString explicacao(const QString& chave);
// Whether a double click may accept (or open again) the finding of this key.
bool podeAlternar(const QString& chave);

// The month's interstate detail: totals of the declared value and whether a state row breaks its rule.
platform::Currency SomaDetalhesEntrada(const QString& mes);
platform::Currency SomaDetalhesSaida(const QString& mes);
bool DetalheEntradaInconsistente(const QString& mes);
bool DetalheSaidaInconsistente(const QString& mes);

// Municipal share by code ("1.1", without quotes).
platform::Currency SomaTORLU(const QString& codigo);
bool ExisteTORLUZerado(const QString& codigo);
bool ExisteTORLUDuplicado(const QString& codigo);

// Shared routines.
// Appends CR LF to a text that is not empty.
QString& AcrescentaQuebra(QString& texto);
// "Janeiro" to "Dezembro"; empty for any other number.
QString NomeDoMes(int mes);

inline const QString Quebra = QStringLiteral("\r\n");
// How a monthly item ends: the user may go on to the month.
inline const QString Convite = QStringLiteral(
    "Caso esta situação esteja correta, dê duplo clique sobre a Referência correspondente para prosseguir.");

} // namespace Sulvarn
