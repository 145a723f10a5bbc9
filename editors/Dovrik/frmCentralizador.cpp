#include "editors/Dovrik/frmCentralizador.h"

#include "editors/Dovrik/ArmazemIE.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

namespace Dovrik {

namespace {

FormaDetalheIE forma()
{
    FormaDetalheIE f;
    // The centralised establishments' sub-items name them so; every other code names the centralising one.
    const QString subitem = platform::Settings::read(platform::context::SubItemAtual);
    const bool centralizado = subitem == u"007.30" || subitem == u"002.19" || subitem == u"007.48";
    f.tituloIE = centralizado ? QStringLiteral("       IE do Centralizado ")
                              : QStringLiteral("     IE do Centralizador ");
    f.rotuloIE =
        centralizado ? QStringLiteral(" IE do Centralizado ") : QStringLiteral(" IE do Centralizador ");
    f.tituloValor = QStringLiteral(" Val. da Transferência");
    f.rotuloValor = QStringLiteral("Valor da Transferência");
    f.pergunta = QStringLiteral("Deseja realmente remover este IE do Remetente: ");
    f.recusaProprioIE = true;
    f.ordem = FormaDetalheIE::Ordem::Inserir;
    f.umaLinhaCentralizador = true;
    f.focoEmInserirSemLinhas = true;
    f.largura = 6165;
    f.altura = 2385;
    f.esquerdaLista = 2580;
    f.larguraLista = 3360;
    f.larguraLarga = 3616;
    f.alturaLista = 915;
    f.colunaIE = 1670;
    f.colunaValor = 1630;
    return f;
}

} // namespace

frmCentralizador::frmCentralizador(const platform::Value& código, QWidget* pai)
    : DetalheIE(código, forma(), ArmazemIE::remetentes(), pai)
{}

} // namespace Dovrik
