/*
 * Builds the new-reference dialog and carries its input to a stored declaration. Picking a regime
 * shows the frame with that regime's month box. OK passes the choice through recusa, which names
 * the first refusal or yields the parsed dates, and then cria writes the record. The dialog has no
 * result of its own: it fills the shared record of GlobalRef, whose taxpayer must already be set,
 * and reports through the Cancelado flag there.
 */
#include "utility/reference/frmtbl_CriaReferencia.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "data/objects/Referencia.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Ui.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/RegrasReferencia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace Wolvane {

namespace {

using F = Fenlow::Referencia::Field;
using platform::twipsToPixels;

// Messages without a title of their own carry the component's name.
const QString& tituloComponente()
{
    static const QString titulo = QStringLiteral("Wolvane");
    return titulo;
}

void posiciona(QWidget* widget, int esquerda, int topo, int largura, int altura)
{
    widget->setGeometry(twipsToPixels(esquerda), twipsToPixels(topo), twipsToPixels(largura),
                        twipsToPixels(altura));
}

// The starting text must stay the exact "__/____" that ValidaReferencia compares with, or an
// untouched box would be reported as an invalid month instead of one still to be filled in.
Calvetro::ctl_MASK* caixaMesAno(const QString& nome, QWidget* frame)
{
    auto* caixa = new Calvetro::ctl_MASK(frame);
    caixa->setObjectName(nome);
    caixa->readProperties({{QStringLiteral("Mask"), QStringLiteral("##/####")},
                           {QStringLiteral("Format"), QStringLiteral("##/####")},
                           {QStringLiteral("Text"), QStringLiteral("__/____")}});
    auto* rotulo = new QLabel(QStringLiteral("Mês/Ano"), frame);
    posiciona(rotulo, 240, 360, 900, 255);
    posiciona(caixa, 1200, 300, 1215, 315);
    return caixa;
}

// The frame starts hidden, so no month can be typed until escolheRegime shows the one that belongs
// to the picked regime.
QGroupBox* frameRegime(const QString& nome, const QString& titulo, QWidget* parent)
{
    auto* frame = new QGroupBox(titulo, parent);
    frame->setObjectName(nome);
    frame->hide();
    return frame;
}

QRadioButton* opcao(const QString& nome, const QString& titulo, QWidget* parent)
{
    auto* botao = new QRadioButton(titulo, parent);
    botao->setObjectName(nome);
    return botao;
}

// References fall on the 20th, so 08/2003 itself equals this date and counts as from August on.
// The other limit is the last day of its month: 20/12/2000 lies before it and 20/01/2001 after it.
const QDate agosto2003(2003, 8, 20);
const QDate fim2000(2000, 12, 31);

} // namespace

// The initializers use earlier members as parents, and C++ runs them in the order in which the
// class declares the members. Moving a box above its frame in the header would hand it an
// uninitialized parent pointer.
frmtbl_CriaReferencia::frmtbl_CriaReferencia(QWidget* parent)
    : QDialog(parent)
    , frameReferencia_(new QGroupBox(QStringLiteral(" Referência"), this))
    , RegTrib_(new QGroupBox(QStringLiteral("Regime Tributário"), frameReferencia_))
    , OptButRPA_(opcao(QStringLiteral("OptButRPA"), QStringLiteral("RPA"), RegTrib_))
    , OptButRES_(opcao(QStringLiteral("OptButRES"), QStringLiteral("RES"), RegTrib_))
    , OptButDispensado_(opcao(QStringLiteral("OptButDispensado"), QStringLiteral("Dispensado"), RegTrib_))
    , OptButMEST_(opcao(QStringLiteral("OptButMEST"), QStringLiteral("Vardeno-ST"), RegTrib_))
    , frmRPA_(frameRegime(QStringLiteral("frmRPA"), QStringLiteral("RPA"), frameReferencia_))
    , frmRES_(frameRegime(QStringLiteral("frmRES"), QStringLiteral("RES"), frameReferencia_))
    , frmDispensado_(
          frameRegime(QStringLiteral("frmDispensado"), QStringLiteral("Dispensado"), frameReferencia_))
    , MEBMesAnoRPA_(caixaMesAno(QStringLiteral("MEBMêsAnoRPA"), frmRPA_))
    , MEBMesAnoRES_(caixaMesAno(QStringLiteral("MEBMêsAnoRES"), frmRES_))
    , MEBMesAnoDISPENSADO_(caixaMesAno(QStringLiteral("MEBMêsAnoDISPENSADO"), frmDispensado_))
    , txtMesInicial_(new QLineEdit(frmRES_))
    , cmdOK_(new QPushButton(QStringLiteral("&OK"), this))
    , cmdCancelar_(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setObjectName(QStringLiteral("frmtbl_CriaReferencia"));
    setWindowTitle(QStringLiteral("Cria nova Referência"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    frameReferencia_->setObjectName(QStringLiteral("frameReferencia"));
    RegTrib_->setObjectName(QStringLiteral("RegTrib"));
    txtMesInicial_->setObjectName(QStringLiteral("txtMêsInicial"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    // Enter moves the focus on in these boxes; it presses no button.
    cmdOK_->setAutoDefault(false);
    cmdCancelar_->setAutoDefault(false);

    auto* mesInicial = new QLabel(QStringLiteral("Mês Inicial"), frmRES_);
    mesInicial->setObjectName(QStringLiteral("lblMêsAnoFinal"));
    posiciona(mesInicial, 240, 780, 900, 255);
    posiciona(txtMesInicial_, 1200, 720, 495, 315);
    txtMesInicial_->installEventFilter(this);
    // The second character moves the focus on by itself, while a month typed with one digit needs
    // Tab or Enter. The focus test keeps text set by the program from moving it.
    connect(txtMesInicial_, &QLineEdit::textChanged, this, platform::guard([this](const QString& texto) {
                if (texto.size() >= 2 && txtMesInicial_->hasFocus()) {
                    platform::sendTab(txtMesInicial_);
                }
            }));

    // The four options in two columns, each as wide as its text in the font; the frame grows where they
    // would not fit in its drawn size.
    auto* opcoes = new QGridLayout(RegTrib_);
    opcoes->addWidget(OptButRPA_, 0, 0);
    opcoes->addWidget(OptButRES_, 0, 1);
    opcoes->addWidget(OptButDispensado_, 1, 0);
    opcoes->addWidget(OptButMEST_, 1, 1);
    posiciona(frameReferencia_, 120, 120, 3225, 3390);
    posiciona(RegTrib_, 240, 300, 2745, 1395);
    RegTrib_->resize(RegTrib_->size().expandedTo(RegTrib_->minimumSizeHint()));
    posiciona(cmdOK_, 3465, 240, 1215, 375);
    posiciona(cmdCancelar_, 3465, 735, 1215, 375);
    setFixedSize(twipsToPixels(4800), twipsToPixels(4080) - twipsToPixels(360));

    // The chain runs through the boxes of all three regime frames; Qt passes over those that are
    // hidden, so Tab goes from the options to the boxes of the visible frame.
    setTabOrder(OptButRPA_, OptButRES_);
    setTabOrder(OptButRES_, OptButDispensado_);
    setTabOrder(OptButDispensado_, OptButMEST_);
    setTabOrder(OptButMEST_, MEBMesAnoRPA_);
    setTabOrder(MEBMesAnoRPA_, MEBMesAnoRES_);
    setTabOrder(MEBMesAnoRES_, txtMesInicial_);
    setTabOrder(txtMesInicial_, MEBMesAnoDISPENSADO_);
    setTabOrder(MEBMesAnoDISPENSADO_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancelar_);

    // The clicked signal answers to the user and not to setChecked, so code that checks an option
    // must call escolheRegime itself to bring up the frame.
    for (const auto& [botao, regime] :
         {std::pair{OptButRPA_, Regime::RPA}, std::pair{OptButRES_, Regime::RES},
          std::pair{OptButDispensado_, Regime::Dispensado}, std::pair{OptButMEST_, Regime::VardenoST}}) {
        connect(botao, &QRadioButton::clicked, this,
                platform::guard([this, regime] { escolheRegime(regime); }));
    }
    connect(cmdOK_, &QPushButton::clicked, this, [this] { platform::guarded([this] { cmdOK_Click(); }); });
    connect(cmdCancelar_, &QPushButton::clicked, this, &frmtbl_CriaReferencia::reject);
}

// QDialog sends Escape and the closing of the window here as well, so the flag is set on each of
// these ways out. It is set before the base class ends the dialog, for whoever reads it next.
void frmtbl_CriaReferencia::reject()
{
    GlobalRef::instance().Cancelado = true;
    QDialog::reject();
}

bool frmtbl_CriaReferencia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMesInicial_ && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter acts as Tab in this box. Returning true ends the handling of the key, so
            // neither the box nor the dialog sees it as Enter too.
            platform::sendTab(txtMesInicial_);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// RPA and Vardeno-ST share one frame and one month box, with just the title changed, so a month
// typed for one is still there after switching to the other. The frames take the same place in the
// dialog, which is why the others are hidden first.
void frmtbl_CriaReferencia::escolheRegime(Regime regime)
{
    QGroupBox* const escolhido = regime == Regime::RES          ? frmRES_
                                 : regime == Regime::Dispensado ? frmDispensado_
                                                                : frmRPA_;
    for (QGroupBox* frame : {frmRPA_, frmRES_, frmDispensado_}) {
        if (frame != escolhido) {
            frame->hide();
        }
    }
    posiciona(escolhido, 240, 1890, 2745, 1245);
    frmRPA_->setTitle(regime == Regime::VardenoST ? QStringLiteral("Vardeno-ST") : QStringLiteral("RPA"));
    escolhido->show();
    Calvetro::ctl_MASK* const caixa = regime == Regime::RES          ? MEBMesAnoRES_
                                      : regime == Regime::Dispensado ? MEBMesAnoDISPENSADO_
                                                                     : MEBMesAnoRPA_;
    caixa->setFocus(Qt::OtherFocusReason);
}

// Radio buttons with the same parent exclude one another, so at most one test succeeds and their
// order has no effect. Nenhum is the answer until the user picks an option.
frmtbl_CriaReferencia::Regime frmtbl_CriaReferencia::regimeEscolhido() const
{
    if (OptButRPA_->isChecked()) {
        return Regime::RPA;
    }
    if (OptButRES_->isChecked()) {
        return Regime::RES;
    }
    if (OptButDispensado_->isChecked()) {
        return Regime::Dispensado;
    }
    return OptButMEST_->isChecked() ? Regime::VardenoST : Regime::Nenhum;
}

void frmtbl_CriaReferencia::cmdOK_Click()
{
    const Regime regime = regimeEscolhido();
    // This limit reads the raw text, before the month is validated: "01/2006" gives 200601 and is
    // refused, "12/2005" gives 200512 and goes on. An untouched box gives 0 and so reaches recusa,
    // which asks for the month.
    if (regime == Regime::VardenoST && RegrasReferencia::AnoMes(MEBMesAnoRPA_->Text()) >= 200601) {
        platform::msgBox(QStringLiteral("O Regime Vardeno-ST só pode receber referência inferior a 01/2006."),
                         platform::Buttons::Ok, platform::Icon::Critical, tituloComponente());
        return;
    }
    QWidget* foco = nullptr;
    QDate referencia;
    QDate inicial;
    const QString mensagem = recusa(regime, foco, referencia, inicial);
    if (!mensagem.isEmpty()) {
        // No box is named when no regime was picked, so the pointer can still be null here.
        if (foco) {
            foco->setFocus(Qt::OtherFocusReason);
        }
        platform::msgBox(mensagem, platform::Buttons::Ok, platform::Icon::Exclamation,
                         QStringLiteral("Atenção!"));
        return;
    }
    // The date is set by now, since recusa found nothing to refuse. For a taxpayer whose number
    // begins with 8, 12/2011 is refused and 01/2012 accepted. RES is left out of this rule because
    // its months end at 12/2000, so the rule would refuse every one of them.
    if (regime != Regime::RES && referencia.year() < 2012 &&
        platform::Settings::read(platform::context::IEAtual).startsWith(u'8')) {
        platform::msgBox(QStringLiteral("Só é permitida a criação de referências posteriores a 12/2011."),
                         platform::Buttons::Ok, platform::Icon::Critical, tituloComponente());
        return;
    }
    cria(regime, referencia, inicial);
}

// The output dates count only when the returned text is empty; on a refusal they may be unset or
// half filled. The box is named before its text is tested, so a refusal points at the box being
// tested at that moment.
QString frmtbl_CriaReferencia::recusa(Regime regime, QWidget*& foco, QDate& referencia, QDate& inicial) const
{
    switch (regime) {
    case Regime::Nenhum:
        return QStringLiteral("Escolha um Regime Tributário!");
    case Regime::RPA:
    case Regime::VardenoST:
    case Regime::Dispensado: {
        Calvetro::ctl_MASK* const caixa = regime == Regime::Dispensado ? MEBMesAnoDISPENSADO_ : MEBMesAnoRPA_;
        foco = caixa;
        if (QString mensagem = RegrasReferencia::ValidaReferencia(caixa->Text()); !mensagem.isEmpty()) {
            return mensagem;
        }
        // The empty message means that the text parsed as a date, so the optional holds a value;
        // this line must stay below that test.
        referencia = *RegrasReferencia::DataReferencia(caixa->Text());
        if (regime == Regime::Dispensado) {
            const QString& cnae = GlobalRef::instance().CnaeAtual;
            // The month decides which list applies. CNAE 8013600 is refused for 07/2003, as it
            // stands in the list for earlier months, but accepted for 08/2003, as the later list
            // lacks it.
            if (referencia >= agosto2003 ? RegrasReferencia::relacaoCnaeExcluido(cnae)
                                         : RegrasReferencia::relacaoCnaeIncluido(cnae)) {
                return QStringLiteral("CNAE inválido para a referência");
            }
        }
        return {};
    }
    case Regime::RES: {
        foco = MEBMesAnoRES_;
        if (QString mensagem = RegrasReferencia::ValidaReferencia(MEBMesAnoRES_->Text());
            !mensagem.isEmpty()) {
            return mensagem;
        }
        referencia = *RegrasReferencia::DataReferencia(MEBMesAnoRES_->Text());
        if (referencia > fim2000) {
            return QStringLiteral(
                "Para o Regime Tributário RES utilizar referências iguais ou menores que 12/2000!");
        }
        // The reference month has passed its tests, so later refusals send the user to the initial
        // month instead.
        foco = txtMesInicial_;
        if (!RegrasReferencia::MesValido(txtMesInicial_->text())) {
            return QStringLiteral(
                "Mês inicial deve ser um valor numérico menor ou igual ao mês de referência!");
        }
        const int mesInicial = txtMesInicial_->text().trimmed().toInt();
        inicial = QDate(referencia.year(), mesInicial, 20);
        // With reference 10/2000, initial month 8 passes and gives 20/08/2000. Month 6 is refused
        // here, being in semester 1 and not 2, and month 11 has the right semester but fails the
        // next test because it comes after October.
        if (RegrasReferencia::SemestreDoMes(referencia.month()) !=
            RegrasReferencia::SemestreDoMes(mesInicial)) {
            return QStringLiteral("O Mês Inicial deve estar no mesmo semestre que o Mês da Referência!");
        }
        if (referencia.month() < mesInicial) {
            return QStringLiteral("O Mês Inicial deve ser igual ou anterior ao Mês da Referência!");
        }
        return {};
    }
    }
    return {};
}

void frmtbl_CriaReferencia::cria(Regime regime, QDate referencia, QDate inicial)
{
    auto& global = GlobalRef::instance();
    // This is the shared record itself and not a copy, so the new declaration is the current one
    // as soon as it is filled.
    auto& nova = global.ReferenciaAtual();
    nova.DBIndex(global.CaminhoBanco());
    // A new declaration starts from cleared values, not from those of the declaration loaded before.
    const platform::Value ie = nova.get(F::IE);
    nova.Clear();
    // The taxpayer is read before the clearing and put back after it, because the new declaration
    // belongs to the same one.
    nova.set(F::IE, ie);
    const platform::Value zero(std::int16_t{0});
    nova.set(F::SaldoCredor, zero);
    nova.set(F::SaldoCredAntDig, zero);
    nova.set(F::SaldoCredAntDigST, zero);
    nova.set(F::Transmitida, zero);
    nova.set(F::OrigemPrefDig, QStringLiteral("0"));
    nova.set(F::Origem, QStringLiteral("** QOR 0800 **"));
    nova.set(F::Tipo, std::int16_t{1});
    // The last branch stands for Vardeno-ST alone, as recusa has already turned away a click on OK
    // without a regime.
    const QString codigo = regime == Regime::RPA          ? QStringLiteral("01")
                           : regime == Regime::RES        ? QStringLiteral("02")
                           : regime == Regime::Dispensado ? QStringLiteral("03")
                                                          : QStringLiteral("04");
    nova.set(F::RegTrib, codigo);
    nova.set(F::Ref1, referencia);
    // The initial month exists for RES alone; the other regimes store null here.
    nova.set(F::Ref2, regime == Regime::RES ? platform::Value(inicial) : platform::Value::null());
    nova.Create();

    // The flag and the context change after Create, so an exception thrown there leaves them as
    // they were. The context receives the bare month even for RES, whereas the selection dialog
    // writes the list text with its semester.
    global.Cancelado = false;
    platform::Settings::write(platform::context::RefAtual, platform::formatMonthYear(referencia));
    platform::Settings::write(platform::context::RegTribAtual, codigo);
    accept();
}

} // namespace Wolvane
