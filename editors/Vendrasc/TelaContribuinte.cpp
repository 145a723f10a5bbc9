#include "editors/Vendrasc/TelaContribuinte.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "editors/Vendrasc/DialogoContribuinte.h"
#include "editors/Vendrasc/FormularioContribuinte.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#if VENDRASC_QV
#include "utility/validation/Nurvalo.h"
#else
#include "editors/Vendrasc/GlobalContrib.h"
#include "platform/Texts.h"
#include "utility/validation/Pavrolt.h"
#endif

#include <QFocusEvent>
#include <QLineEdit>

namespace VENDRASC_NAMESPACE {

namespace {

// Where the two screens differ around their boxes. The first application checks the CNPJ and the CNAE
// only with a file open, with its own rules, gives the CNAE's digits alone and leaves the focus where the
// user sent it; the second checks them always, with the rules that want 1 in an IE's tenth and eleventh
// digits, gives the CNAE as shown and brings the focus back to a wrong CNAE.
#if VENDRASC_QV
using Validacao = Nurvalo::Classe;
constexpr bool CnaeErradoRetemFoco = true;

bool podeConferir()
{
    return true;
}

QString cnaeDoHospedeiro(const QString& texto)
{
    return texto;
}
#else
using Validacao = Pavrolt::Classe;
constexpr bool CnaeErradoRetemFoco = false;

bool podeConferir()
{
    return GlobalContrib::shared().bound();
}

// A CNAE may be stored with the mask's punctuation or without it (as "0000000" at creation): the
// reference rules get its digits either way.
QString cnaeDoHospedeiro(const QString& texto)
{
    return platform::digitsOnly(texto);
}
#endif

void avisaErrado(const QString& texto)
{
    platform::msgBox(texto, platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção!"));
}

} // namespace

TelaContribuinte::TelaContribuinte(const QString& nome, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(nome);
    campos_ = std::make_unique<FormularioContribuinte>(this);
}

TelaContribuinte::~TelaContribuinte() = default;

void TelaContribuinte::ligaCampos()
{
    campos_->ligaEscritas(
        this,
        [this](FormularioContribuinte::Field campo, const QString& texto) {
            gravaTexto(static_cast<int>(campo), texto);
        },
        [this](FormularioContribuinte::Field campo, const QString& texto) {
            gravaMascara(static_cast<int>(campo), texto);
        });
    connect(campos_->MaskEdBoxCNPJ, &FormularioContribuinte::Mascara::LostFocus, this,
            platform::guard([this] { confereCNPJ(); }));
    connect(campos_->MaskEdBoxCNAE, &FormularioContribuinte::Mascara::LostFocus, this, [this] {
        try {
            confereCNAE();
        } catch (const platform::Error&) {
            // The CNAE check only warns: when it cannot run, it says nothing.
        }
    });
}

void TelaContribuinte::confereCNPJ()
{
    if (podeConferir() && !Validacao().verifica_cgc(campos_->MaskEdBoxCNPJ->ClipText())) {
        avisaErrado(QStringLiteral("O CNPJ digitado está incorreto!"));
    }
}

void TelaContribuinte::confereCNAE()
{
    if (podeConferir() && !Validacao().Calc_CNAE(campos_->MaskEdBoxCNAE->ClipText())) {
        avisaErrado(QStringLiteral("O CNAE digitado está incorreto!"));
        if (CnaeErradoRetemFoco) {
            campos_->MaskEdBoxCNAE->setFocus(Qt::OtherFocusReason);
        }
    }
}

bool TelaContribuinte::Cancelado() const
{
    return DialogoContribuinte::cancelado();
}

void TelaContribuinte::setCancelado(bool cancelado)
{
    DialogoContribuinte::cancelado() = cancelado;
}

QString TelaContribuinte::IE() const
{
    return campos_->txtIE->text();
}

QString TelaContribuinte::RS() const
{
    return campos_->txtRS->text();
}

void TelaContribuinte::setRS(const QString& rs)
{
    campos_->txtRS->setText(rs);
}

QString TelaContribuinte::CNPJ() const
{
    return campos_->MaskEdBoxCNPJ->Text();
}

void TelaContribuinte::setCNPJ(const QString& cnpj)
{
    campos_->MaskEdBoxCNPJ->setText(cnpj);
    gravaMascara(static_cast<int>(FormularioContribuinte::Field::CNPJ), campos_->MaskEdBoxCNPJ->Text());
}

QString TelaContribuinte::CNAE() const
{
    return cnaeDoHospedeiro(campos_->MaskEdBoxCNAE->Text());
}

void TelaContribuinte::setCNAE(const QString& cnae)
{
    campos_->MaskEdBoxCNAE->setText(cnae);
    gravaMascara(static_cast<int>(FormularioContribuinte::Field::CNAE), campos_->MaskEdBoxCNAE->Text());
}

bool TelaContribuinte::eventFilter(QObject* watched, QEvent* event)
{
    if (FormularioContribuinte::éEnter(event)) {
        focusNextPrevChild(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TelaContribuinte::focusNextPrevChild(bool next)
{
    // Tab keeps to the screen: after the notes it comes back to the company name.
    return campos_->tabNaTela(next) || QWidget::focusNextPrevChild(next);
}

void TelaContribuinte::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    campos_->focoEntrou(event->reason());
}

} // namespace VENDRASC_NAMESPACE
