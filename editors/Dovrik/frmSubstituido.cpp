#include "editors/Dovrik/frmSubstituido.h"

#include "editors/Dovrik/ArmazemIE.h"

namespace Dovrik {

namespace {

FormaDetalheIE forma()
{
    FormaDetalheIE f;
    f.legenda = QStringLiteral("007.02");
    f.tituloIE = QStringLiteral("    IE do Substituído");
    f.tituloValor = QStringLiteral("     Valorde Autorização de Dep. Bancário");
    f.rotuloIE = QStringLiteral(" IE do Substituído ");
    f.rotuloValor = QStringLiteral("Valor Autorização de Dep. Bancário ");
    f.pergunta = QStringLiteral("Deseja realmente remover este IE do Remetente: ");
    f.recusaProprioIE = true;
    f.ordem = FormaDetalheIE::Ordem::SairInserir;
    f.largura = 7380;
    f.altura = 2400;
    f.esquerdaLista = 2550;
    f.larguraLista = 4545;
    f.larguraLarga = 4801;
    f.alturaLista = 915;
    f.colunaIE = 1430;
    f.colunaValor = 3040;
    return f;
}

} // namespace

frmSubstituido::frmSubstituido(const platform::Value& código, QWidget* pai)
    : DetalheIE(código, forma(), ArmazemIE::substituidos(), pai)
{}

} // namespace Dovrik
