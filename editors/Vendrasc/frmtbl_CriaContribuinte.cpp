#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"

#include "controls/Calvetro/CaixaComMascara.h"
#include "data/objects/EstadoSede.h"
#include "editors/Vendrasc/MascarasContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Titulos.h"
#if VENDRASC_QV
#include "second/editors/Dulmeno/Global.h"
#include "utility/validation/Nurvalo.h"
#else
#include "data/objects/Contribuinte.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/TituloAzul.h"
#include "utility/validation/Pavrolt.h"
#endif

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace VENDRASC_NAMESPACE {

namespace {

using CALVETRO_NAMESPACE::caixaComMascara;

using platform::atencao;
const QString IEEmBranco = QStringLiteral("___.___.___.___");

void avisa(const QString& texto)
{
    platform::msgBox(texto, platform::Buttons::Ok, platform::Icon::Exclamation, atencao());
}

// The new row, in the order of the old form: bound, cleared, filled, created and read back.
template <typename Contribuinte>
void cria(Contribuinte& novo, const QString& caminho, const QString& uf, const QString& ie, const QString& rs,
          const QString& cnpj, const QString& cnae)
{
    using F = typename Contribuinte::Field;
    novo.DBIndex(caminho);
    novo.Clear();
    novo.set(F::UF, uf);
    novo.set(F::IE, ie);
    novo.set(F::RS, rs);
    novo.set(F::CNPJ, cnpj);
    novo.set(F::CNAE, cnae);
    novo.set(F::DataCadastro, QDate::currentDate());
    novo.Create();
    novo.Fetch(ie);
}

// Where the two applications' dialogs differ. The first one's frame caption is bold and dark blue; it does
// not ask for the CNAE and stores a new taxpayer's as zeros, leaves the state empty for an IE beginning with
// "8", keeps what was typed when OK finds the IE stored, and builds the new taxpayer apart from the one held,
// so that a refused row leaves that one as it was. The second one asks for the CNAE and checks it first,
// refuses an IE beginning with "8", always stores the home state, empties a stored IE on OK as on leaving
// the box, fills the taxpayer held itself and keeps the CNAE among the current settings.
constexpr bool PedeCNAE = VENDRASC_QV;
constexpr bool RecusaIEDaSubstituicaoNacional = VENDRASC_QV;
constexpr bool EsvaziaIERepetidoNoOK = VENDRASC_QV;
#if VENDRASC_QV
using Entidade = Marsolt::Contribuinte;
using Validacao = Nurvalo::Classe;
const QString NomeDoQuadro = QStringLiteral("Contribuinte");

void estiliza(QGroupBox&) {}

const QString& caminhoDoBanco()
{
    return Global::shared().caminho();
}

QString cnaeDoNovo(const CALVETRO_NAMESPACE::CALVETRO_MASK& caixa)
{
    return caixa.Text();
}

void guarda(const QString& ie, const QString& rs, const QString& cnpj, const QString& cnae)
{
    Global& global = Global::shared();
    cria(global.contribuinte(), global.caminho(), Fenlow::UFSede, ie, rs, cnpj, cnae);
    global.Cancelado = false;
    platform::Settings::write(platform::context::QvIEAtual, ie);
    platform::Settings::write(platform::context::QvCNAEAtual, cnae);
}
#else
using Entidade = Fenlow::Contribuinte;
using Validacao = Pavrolt::Classe;
const QString NomeDoQuadro = QStringLiteral("fraContribuinte");

void estiliza(QGroupBox& quadro)
{
    tituloAzul(&quadro, true);
}

const QString& caminhoDoBanco()
{
    return GlobalContrib::shared().CaminhoBancoAtual();
}

QString cnaeDoNovo(const CALVETRO_NAMESPACE::CALVETRO_MASK&)
{
    return QStringLiteral("0000000");
}

void guarda(const QString& ie, const QString& rs, const QString& cnpj, const QString& cnae)
{
    GlobalContrib& global = GlobalContrib::shared();
    Entidade novo;
    cria(novo, global.CaminhoBancoAtual(), Fenlow::semEstadoProprio(ie) ? QString() : Fenlow::UFSede, ie, rs,
         cnpj, cnae);
    global.ContribuinteAtual() = novo;
    global.FlagCancelado = false;
    platform::Settings::write(platform::context::IEAtual, ie);
}
#endif

} // namespace

frmtbl_CriaContribuinte::frmtbl_CriaContribuinte(QWidget* parent)
    : DialogoContribuinte(QStringLiteral("Cria novo Contribuinte"), parent)
    , MaskEdBoxIE_(caixaComMascara("MaskEdBoxIE", MascaraIE))
    , txtRS_(new QLineEdit)
    , MaskEdBoxCNPJ_(caixaComMascara("MaskEdBoxCNPJ", MascaraCNPJ))
    , MaskEdBoxCNAE_(caixaComMascara("MaskEdBoxCNAE", MascaraCNAE))
{
    setObjectName(QStringLiteral("frmtbl_CriaContribuinte"));
    txtRS_->setObjectName(QStringLiteral("txtRS"));
    txtRS_->setMaxLength(73);
    // Room in the dialog's font for a company name as it is usually written; a longer one scrolls.
    txtRS_->setMinimumWidth(txtRS_->fontMetrics().averageCharWidth() * 55);

    auto* quadro = new QGroupBox(QStringLiteral(" Contribuinte "));
    quadro->setObjectName(NomeDoQuadro);
    estiliza(*quadro);
    auto* campos = new QFormLayout(quadro);
    campos->addRow(QStringLiteral("Inscrição Estadual"), MaskEdBoxIE_);
    campos->addRow(QStringLiteral("Razão Social"), txtRS_);
    campos->addRow(QStringLiteral("CNPJ"), MaskEdBoxCNPJ_);
    campos->addRow(QStringLiteral("CNAE"), MaskEdBoxCNAE_);
    campos->setRowVisible(MaskEdBoxCNAE_, PedeCNAE);
    setConteudo(quadro);

    // A hidden CNAE box is left out of the chain by itself.
    setTabOrder(MaskEdBoxIE_, txtRS_);
    setTabOrder(txtRS_, MaskEdBoxCNPJ_);
    setTabOrder(MaskEdBoxCNPJ_, MaskEdBoxCNAE_);
    setTabOrder(MaskEdBoxCNAE_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancelar_);

    connect(MaskEdBoxIE_, &CALVETRO_NAMESPACE::CALVETRO_MASK::LostFocus, this,
            [this] { platform::guarded([this] { MaskEdBoxIE_LostFocus(); }); });
    // The dialog sees each key before its fields, so that Enter in any of them acts as OK.
    for (QWidget* campo : findChildren<QWidget*>()) {
        campo->installEventFilter(this);
    }
    MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
}

bool frmtbl_CriaContribuinte::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            platform::guarded([this] { cmdOK_Click(); });
            return true;
        }
    }
    return DialogoContribuinte::eventFilter(watched, event);
}

bool frmtbl_CriaContribuinte::jáCadastrado(const QString& ie) const
{
    Entidade existente;
    existente.DBIndex(caminhoDoBanco());
    existente.Fetch(ie);
    if (existente.get(Entidade::Field::IE).textOrEmpty().isEmpty()) {
        return false;
    }
    avisa(QStringLiteral("Contribuinte já cadastrado!\r\n"
                         "Para selecionar este contribuinte, cancele esta operação "
                         "e vá para a opção Selecionar do menu Contribuinte."
                         " Caso contrário, digite uma outra Inscrição Estadual ainda não cadastrada."));
    return true;
}

void frmtbl_CriaContribuinte::MaskEdBoxIE_LostFocus()
{
    if (jáCadastrado(MaskEdBoxIE_->Text())) {
        MaskEdBoxIE_->setText(IEEmBranco);
        MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
    }
}

QString frmtbl_CriaContribuinte::confere(QWidget*& campo) const
{
    const Validacao classe;
    QString mensagem;
    const auto falha = [&](const QString& texto, QWidget* caixa) {
        mensagem = texto;
        campo = caixa;
    };
    if (PedeCNAE) {
        if (const QString cnae = MaskEdBoxCNAE_->ClipText(); cnae.isEmpty()) {
            falha(QStringLiteral("Preencha o CNAE!"), MaskEdBoxCNAE_);
        } else if (!classe.Calc_CNAE(cnae)) {
            falha(QStringLiteral("O CNAE digitado não está correto!"), MaskEdBoxCNAE_);
        }
    }
    if (const QString cnpj = MaskEdBoxCNPJ_->ClipText(); cnpj.isEmpty()) {
        falha(QStringLiteral("Preencha o CNPJ!"), MaskEdBoxCNPJ_);
    } else if (!classe.verifica_cgc(cnpj)) {
        falha(QStringLiteral("O CNPJ digitado não está correto!"), MaskEdBoxCNPJ_);
    }
    if (txtRS_->text().isEmpty()) {
        falha(QStringLiteral("Preencha a Razão Social!"), txtRS_);
    }
    if (const QString ie = MaskEdBoxIE_->ClipText(); ie.isEmpty()) {
        falha(QStringLiteral("Preencha a Inscrição Estadual!"), MaskEdBoxIE_);
    } else if (!classe.calcula_dc_inscricao(ie)) {
        falha(QStringLiteral("A Inscrição Estadual não está correta!"), MaskEdBoxIE_);
    } else if (RecusaIEDaSubstituicaoNacional && ie.startsWith(u'8')) {
        falha(QStringLiteral("A Inscrição Estadual da QOR-ST-Nacional não é válida para este programa!"),
              MaskEdBoxIE_);
    }
    return mensagem;
}

void frmtbl_CriaContribuinte::cmdOK_Click()
{
    QWidget* campo = nullptr;
    if (const QString mensagem = confere(campo); !mensagem.isEmpty()) {
        avisa(mensagem);
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString ie = MaskEdBoxIE_->Text();
    // The IE may not have been left yet: a stored taxpayer is refused here too.
    if (jáCadastrado(ie)) {
        if (EsvaziaIERepetidoNoOK) {
            MaskEdBoxIE_->setText(IEEmBranco);
        }
        MaskEdBoxIE_->setFocus(Qt::OtherFocusReason);
        return;
    }
    guarda(ie, txtRS_->text(), MaskEdBoxCNPJ_->Text(), cnaeDoNovo(*MaskEdBoxCNAE_));
    fecha();
}

} // namespace VENDRASC_NAMESPACE
