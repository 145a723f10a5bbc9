#include "editors/Dovrik/frmCentralizador.h"

#include "editors/Dovrik/ArmazemIE.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

namespace Dovrik {

namespace {

FormaDetalheIE formaCentralizador()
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
    f.selecionaIEAoEntrar = true;
    f.ordem = FormaDetalheIE::Ordem::Inserir;
    f.umaLinhaCentralizador = true;
    f.focoEmInserirSemLinhas = true;
    f.largura = 6165;
    f.altura = 2385;
    f.frame = QRect(30, 0, 2505, 2355);
    f.obs = QRect(120, 240, 2295, 1995);
    f.lista = QRect(2580, 240, 3360, 915);
    f.larguraLarga = 3616;
    f.colunaIE = 1670;
    f.colunaValor = 1630;
    f.topoTitulos = 0;
    // The value's caption has no blanks to give: it takes a little of the boxes' width, and the boxes keep
    // their right edge under the list's.
    f.esquerdaRotulos = 2580;
    f.esquerdaCampos = 4365;
    f.larguraCampos = 1560;
    f.topoTotal = 1155;
    f.topoIE = 1410;
    f.topoValor = 1665;
    f.sair = QRect(2610, 2040, 885, 300);
    f.remover = QRect(3495, 2040, 1200, 300);
    f.inserir = QRect(4680, 2040, 1230, 295);
    return f;
}

} // namespace

frmCentralizador::frmCentralizador(const platform::Value& código, QWidget* pai)
    : DetalheIE(código, formaCentralizador(), ArmazemIE::remetentes(), pai)
{}

} // namespace Dovrik
