/*
 * Follows the application's focus and shows the declaration again on each entry into the page. On
 * an entry the blocks are filled first, the panel then closes the assessment from their texts, and
 * the 065 kept in impostoARecolher_ is the amount the slip button uses. The setters store their
 * value and pass it on through virtual hooks, so the derived page alone knows its blocks.
 */
#include "editors/pagina/PaginaApuracao.h"

#include "editors/Quenlo/DialogoVUNE.h"
#include "editors/Quenlo/GuiaVUNE.h"
#include "editors/common/ApuracaoPaginas.h"
#include "editors/saldos/PainelSaldos.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "utility/common/CurrentDatabase.h"

#include <QApplication>
#include <QPushButton>

namespace editors::pagina {

PaginaApuracao::PaginaApuracao(const QString& nome, const QRect& geometriaBotao, QWidget* parent)
    : QWidget(parent)
    , butVUNE_(platform::place(new QPushButton(QStringLiteral("Imprimir VUNE"), this),
                               QStringLiteral("butVUNE"), geometriaBotao))
{
    setObjectName(nome);
    pergunta_ = std::make_unique<Quenlo::DialogoVUNE>(this);
    exibeGuia_ = std::make_unique<Quenlo::ExibeGuia>();
    butVUNE_->setAutoDefault(false);
    connect(butVUNE_, &QPushButton::clicked, this, platform::guard([this] { ImprimeVUNE(); }));
    connect(qApp, &QApplication::focusChanged, this,
            platform::guard([this](QWidget*, QWidget* agora) { focoMudou(agora); }));
}

PaginaApuracao::~PaginaApuracao()
{
    // Destroying the children can still move the focus, and by then entrada_ and the derived
    // overrides are gone, so the application's signal is cut off first.
    disconnect(qApp, nullptr, this, nullptr);
}

std::int16_t PaginaApuracao::PrimeiroCrLf(const QString& texto)
{
    return static_cast<std::int16_t>(Quenlo::PrimeiroCrLf(texto));
}

void PaginaApuracao::setNroQOR(std::int32_t numero)
{
    nroQor_ = numero;
    // The next focus inside the page then counts as an entry, which is what brings the new
    // number's values onto the screen.
    entrada_.esquece();
    repassaNumero(numero);
}

void PaginaApuracao::setRegTrib(const QString& regime)
{
    regTrib_ = regime;
    regimeMudou();
}

void PaginaApuracao::ImprimeVUNE()
{
    if (Quenlo::imprimeDaPagina(nroQor_, guiaDeOpProprias(), impostoARecolher_, *pergunta_, *exibeGuia_,
                                exibir_) == Quenlo::Desfecho::ComPagamentos) {
        painelDosPagamentos().exibePagamento();
    }
}

void PaginaApuracao::setPergunta(std::unique_ptr<Quenlo::PerguntaVUNE> pergunta)
{
    pergunta_ = std::move(pergunta);
}

void PaginaApuracao::setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir)
{
    exibir_ = std::move(exibir);
}

void PaginaApuracao::RecebeFoco()
{
    // The blocks come first because recalculaApuracao takes 055 and 062 from the texts they show.
    mostraBlocos();
    recalculaApuracao();
    if (const auto banco = utility::CurrentDatabase::find()) {
        referencia_ = banco->scalar(QStringLiteral(R"(SELECT "Ref1" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                                    {nroQor_}, platform::db::FieldType::DateTime);
    }
}

void PaginaApuracao::focoMudou(QWidget* agora)
{
    if (entrada_.entrou(agora)) {
        RecebeFoco();
    }
}

} // namespace editors::pagina
