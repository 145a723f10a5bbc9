/*
 * Asks for printer, copies and page range, and keeps the answers for the caller. The constructor
 * fills the printer box from its own copy of the list, so that a row number in the box is also an
 * index into impressoras_. OK runs cmdOK_Click, which checks the boxes one after another and
 * stores the results just before it closes the dialog. On a refusal or a cancel the result fields
 * stay as they were, so the caller should look at Confirmado() first.
 */
#include "reports/engine/frmOpcoesImpressao.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace Pradlin {

namespace {

// A box for up to four digits, as the old masked boxes took.
QLineEdit* caixaNumerica(const QString& nome, QWidget* parent)
{
    auto* caixa = new QLineEdit(parent);
    caixa->setObjectName(nome);
    caixa->setMaxLength(4);
    // With digits alone let in, toInt in valorDe gets at most 9999 and has no sign to deal with.
    // The pattern admits an empty box, so the user can clear it while typing. The validator
    // belongs to the box and goes with it.
    caixa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), caixa));
    caixa->setMaximumWidth(60);
    return caixa;
}

// The number in a box, -1 when it is empty.
int valorDe(const QLineEdit* caixa)
{
    // The -1 keeps an empty box apart from a typed zero: an empty page box leaves that end of the
    // range open, while "0" is refused.
    const QString texto = caixa->text().trimmed();
    return texto.isEmpty() ? -1 : texto.toInt();
}

} // namespace

frmOpcoesImpressao::frmOpcoesImpressao(const QList<ImpressoraInstalada>& impressoras,
                                       const QString& impressoraAtual, QWidget* parent)
    : QDialog(parent)
    , impressoras_(impressoras)
    , cboImpressora_(new QComboBox(this))
    , lblPorta_(new QLabel(this))
    , mskNumeroCopias_(caixaNumerica(QStringLiteral("mskNumeroCopias"), this))
    , optIntervaloImpressaoTudo_(new QRadioButton(QStringLiteral("&Tudo"), this))
    , optIntervaloImpressaoPaginas_(new QRadioButton(QStringLiteral("Pá&ginas:"), this))
    , mskIntervaloImpressaoPaginasDe_(caixaNumerica(QStringLiteral("mskIntervaloImpressaoPaginasDe"), this))
    , mskIntervaloImpressaoPaginasAte_(caixaNumerica(QStringLiteral("mskIntervaloImpressaoPaginasAte"), this))
{
    setWindowTitle(QStringLiteral("Imprimir"));
    cboImpressora_->setObjectName(QStringLiteral("cboImpressora"));
    lblPorta_->setObjectName(QStringLiteral("lblPorta"));
    optIntervaloImpressaoTudo_->setObjectName(QStringLiteral("optIntervaloImpressaoTudo"));
    optIntervaloImpressaoPaginas_->setObjectName(QStringLiteral("optIntervaloImpressaoPaginas"));

    auto* fmeImpressora = new QGroupBox(QStringLiteral("Impressora"), this);
    fmeImpressora->setObjectName(QStringLiteral("fmeImpressora"));
    auto* impressora = new QFormLayout(fmeImpressora);
    impressora->addRow(QStringLiteral("Nome:"), cboImpressora_);
    impressora->addRow(QStringLiteral("Porta:"), lblPorta_);

    auto* fmeCopias = new QGroupBox(QStringLiteral("Cópias"), this);
    fmeCopias->setObjectName(QStringLiteral("fmeCopias"));
    auto* copias = new QFormLayout(fmeCopias);
    copias->addRow(QStringLiteral("Número de cópias:"), mskNumeroCopias_);

    auto* fmeIntervaloImpressao = new QGroupBox(QStringLiteral("Intervalo de impressão"), this);
    fmeIntervaloImpressao->setObjectName(QStringLiteral("fmeIntervaloImpressao"));
    auto* intervalo = new QGridLayout(fmeIntervaloImpressao);
    // Spans the five columns that the page row below needs for its button, two labels and two
    // boxes.
    intervalo->addWidget(optIntervaloImpressaoTudo_, 0, 0, 1, 5);
    intervalo->addWidget(optIntervaloImpressaoPaginas_, 1, 0);
    intervalo->addWidget(new QLabel(QStringLiteral("de:"), fmeIntervaloImpressao), 1, 1);
    intervalo->addWidget(mskIntervaloImpressaoPaginasDe_, 1, 2);
    intervalo->addWidget(new QLabel(QStringLiteral("até:"), fmeIntervaloImpressao), 1, 3);
    intervalo->addWidget(mskIntervaloImpressaoPaginasAte_, 1, 4);

    auto* botoes = new QDialogButtonBox(this);
    auto* cmdOK = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fmeImpressora);
    auto* meio = new QHBoxLayout;
    meio->addWidget(fmeCopias);
    meio->addWidget(fmeIntervaloImpressao);
    layout->addLayout(meio);
    layout->addWidget(botoes);

    // The row is -1 when nothing is selected, as with an empty printer list; the port is then
    // blank.
    connect(cboImpressora_, &QComboBox::currentIndexChanged, this, [this](int indice) {
        lblPorta_->setText(indice >= 0 && indice < impressoras_.size() ? impressoras_[indice].porta
                                                                       : QString());
    });
    // Typing a page number selects the page range for the user. textEdited reports typing and not
    // setText, so filling a box from code would leave the choice alone.
    for (QLineEdit* caixa : {mskIntervaloImpressaoPaginasDe_, mskIntervaloImpressaoPaginasAte_}) {
        connect(caixa, &QLineEdit::textEdited, optIntervaloImpressaoPaginas_,
                [this] { optIntervaloImpressaoPaginas_->setChecked(true); });
    }
    // OK leads to the checks and not straight to accept(), so that the dialog stays open while an
    // entry is wrong.
    connect(cmdOK, &QPushButton::clicked, this, platform::guard([this] { cmdOK_Click(); }));
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Row 0 stands when impressoraAtual is not in the list. The loop runs to its end, so of
    // several entries with that name the last one is selected.
    int selecionada = 0;
    for (qsizetype i = 0; i < impressoras_.size(); ++i) {
        cboImpressora_->addItem(impressoras_[i].nome);
        if (impressoras_[i].nome == impressoraAtual) {
            selecionada = static_cast<int>(i);
        }
    }
    // This must follow the filling of the box, because adding the first item to an empty box
    // selects it.
    cboImpressora_->setCurrentIndex(impressoras_.isEmpty() ? -1 : selecionada);
    // The box signals just a change of row, so the port is set here too and is right whether or
    // not the row moved.
    lblPorta_->setText(impressoras_.isEmpty() ? QString() : impressoras_[selecionada].porta);
    mskNumeroCopias_->setText(QStringLiteral("1"));
    optIntervaloImpressaoTudo_->setChecked(true);
}

void frmOpcoesImpressao::recusar(const QString& mensagem, QLineEdit* caixa)
{
    platform::msgBox(mensagem, platform::Buttons::Ok, platform::Icon::Exclamation, windowTitle());
    // The focus moves after the message has returned, to put the user in the box to correct.
    caixa->setFocus();
}

void frmOpcoesImpressao::cmdOK_Click()
{
    const bool intervalo = optIntervaloImpressaoPaginas_->isChecked();
    const int de = valorDe(mskIntervaloImpressaoPaginasDe_);
    const int ate = valorDe(mskIntervaloImpressaoPaginasAte_);
    // An empty box gives -1, raised to 0 here, so one test below refuses both an empty and a zero
    // count.
    const int copias = std::max(valorDe(mskNumeroCopias_), 0);
    // The page boxes count just when the range is chosen: a zero left in one of them does not stop
    // a print of everything.
    if (intervalo && de == 0) {
        recusar(QStringLiteral("A página inicial não pode ser zero."), mskIntervaloImpressaoPaginasDe_);
        return;
    }
    if (intervalo && ate == 0) {
        recusar(QStringLiteral("A página final não pode ser zero."), mskIntervaloImpressaoPaginasAte_);
        return;
    }
    // The order is compared only when both ends are filled. From 5 with an empty end gives ate as
    // -1, which is below 5 but means an open end and must pass.
    if (intervalo && de > 0 && ate > 0 && ate < de) {
        recusar(QStringLiteral("A página inicial não pode ser maior que a página final."),
                mskIntervaloImpressaoPaginasDe_);
        return;
    }
    if (copias <= 0) {
        recusar(QStringLiteral("O número de cópias não pode ser vazio ou zero."), mskNumeroCopias_);
        return;
    }
    // From here on every check has passed, so the results are stored together and belong to the
    // same click.
    confirmado_ = true;
    const int indice = cboImpressora_->currentIndex();
    // With no printer to select, the name is empty and the dialog can still be confirmed.
    impressoraEscolhida_ = indice >= 0 ? impressoras_[indice].nome : QString();
    imprimirIntervalo_ = intervalo;
    // Both ends are stored even when everything is to be printed, so they have a meaning for the
    // caller only if ImprimirIntervalo() is true.
    de_ = de;
    ate_ = ate;
    copias_ = copias;
    accept();
}

} // namespace Pradlin
