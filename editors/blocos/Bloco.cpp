/*
 * Gives the debit and credit blocks their common frame: name and size from the variant, a ledger
 * object of their own, and the path that leads to their database. A click on a group button opens
 * the sub-item list for the number held at that moment and then calls the derived block's
 * `grupoFechou`. The number must be set first, since it starts at -1 with an empty path.
 */
#include "editors/blocos/Bloco.h"

#include "data/database/MantemDB.h"
#include "data/objects/ICMS.h"
#include "editors/common/ApuracaoSubitem.h"
#include "editors/common/Pagina.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QPushButton>

namespace editors::blocos {

const Lado proprias{true, u"ICMS", u"Apuração do ICMS"};
const Lado substituicao{false, u"ST", u"Apuração do ICMS-ST"};

apuracao::Colunas colunasST()
{
    apuracao::Colunas colunas;
    colunas.item = 15;
    colunas.descricao = 585;
    colunas.campo = 4935;
    colunas.valor = 5505;
    colunas.botao = 7455;
    return colunas;
}

Bloco::Bloco(const Variante& variante, QWidget* parent)
    : QWidget(parent)
    , variante_(variante)
    , livro_(std::make_unique<Fenlow::ICMS>())
{
    setObjectName(variante_.nome.toString());
    setFixedSize(platform::twipsToPixels(variante_.larguraTwips),
                 platform::twipsToPixels(variante_.alturaTwips));
}

// Defined here because the header only declares ICMS, and the unique_ptr needs the full type to
// delete it.
Bloco::~Bloco() = default;

void Bloco::setNroQOR(std::int32_t numero)
{
    // The path is read once per call, so a later change of the setting has no effect until the
    // number is set again.
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    nroQor_ = numero;
}

std::shared_ptr<platform::db::Database> Bloco::banco() const
{
    return Fenlow::ObtemBancoAberto(caminho_);
}

std::array<QPushButton*, 2> Bloco::botoesDosGrupos(const std::array<Grupo, 2>& grupos,
                                                   const std::array<QRect, 2>& lugares)
{
    std::array<QPushButton*, 2> botoes{};
    for (std::size_t i = 0; i < botoes.size(); ++i) {
        const QByteArray nome = "butSubitem" + QByteArray::number(static_cast<int>(i) + 1);
        botoes[i] =
            editors::botaoDeFigura(this, nome.constData(), QStyle::SP_FileDialogDetailedView, lugares[i]);
    }
    for (std::size_t i = 0; i < botoes.size(); ++i) {
        // The group is copied into the handler, because `grupos` may be gone by the time of the
        // click.
        connect(botoes[i], &QPushButton::clicked, this,
                platform::guard([this, grupo = grupos[i]] { abreGrupo(grupo); }));
    }
    return botoes;
}

void Bloco::abreGrupo(const Grupo& grupo)
{
    apuracao::abreSubitem(this, nroQor_, grupo.codigo.toString(), lado().proprias, lado().tipo.toString(),
                          lado().janela.toString() + QStringLiteral(" - ") + grupo.legenda.toString());
    // Not reached when opening the list throws.
    grupoFechou(grupo);
}

} // namespace editors::blocos
