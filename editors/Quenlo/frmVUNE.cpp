/*
 * Asks for the extra values of a slip in a modal dialog. DialogoVUNE::pergunta builds the dialog,
 * fills in earlier values, runs it and reads the fields back, or returns nothing when flagCancelar
 * is still set. While it is open, two change handlers correct the input: reaplicaData restores a
 * fixed due date and RemoveÚltimaLinha trims the remarks. Inside the box the remarks break lines
 * with a bare line feed, while the values passed in and out use CR LF, so each crossing converts
 * them.
 */
#include "editors/Quenlo/frmVUNE.h"

#include "editors/Quenlo/DialogoVUNE.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Quenlo/Regras.h"
#include "editors/common/Pagina.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

namespace Quenlo {

namespace {

constexpr int LarguraRotulo = 4200;

// `indice` only completes the object name, such as Label1_5 for the due date; the position comes
// from `topo`, in twips.
QLabel* rotulo(QWidget* pai, int indice, const QString& texto, int topo, int largura = LarguraRotulo)
{
    return editors::rotulo(texto, QStringLiteral("Label1_%1").arg(indice),
                           platform::twipsRect(120, topo, largura, 285), pai);
}

} // namespace

frmVUNE::frmVUNE(QString dataVencimentoPagamento, QWidget* parent)
    : QDialog(parent)
    , dataFixa_(std::move(dataVencimentoPagamento))
    , referencia_(platform::Settings::read(platform::context::RefAtual))
{
    setObjectName(QStringLiteral("frmVUNE"));
    setWindowTitle(QStringLiteral("Valores Adicionais para Preenchimento da VUNE"));
    const QString rotulos[] = {QStringLiteral("10 - JUROS DE MORA"),
                               QStringLiteral("11 - MULTA DE MORA OU POR INFRAÇÃO (Nominal ou Corrigida)"),
                               QStringLiteral("12 - ACRÉSCIMO FINANCEIRO"),
                               QStringLiteral("13 - HONORÁRIOS ADVOCATÍCIOS")};
    // The boxes move right as far as the longest caption needs, and the window grows with them.
    int largura = LarguraRotulo;
    for (const QString& texto : rotulos) {
        largura = std::max(largura, platform::pixelsToTwips(fontMetrics().horizontalAdvance(texto) + 4));
    }
    // If the longest caption needs 4800 twips, `aMais` is 600: the boxes start at 5040 instead of
    // 4440, the remarks are 6600 wide and the window at least 6840. With short captions it is 0,
    // since `largura` never falls below LarguraRotulo.
    const int aMais = largura - LarguraRotulo;
    rotulo(this, 5, QStringLiteral(" Data de Vencimento:"), 120, largura);
    dataVencimento_ = platform::place(new Calvetro::ctl_MASK(this), QStringLiteral("DataVencimento"),
                                      platform::twipsRect(4440 + aMais, 120, 1680, 315));
    dataVencimento_->setMask(QStringLiteral("##/##/####"));
    dataVencimento_->setFormat(QStringLiteral("dd/mm/yyyy"));
    dataVencimento_->setAlignment(1);
    dataVencimento_->setText(QString::fromUtf16(DataVazia));
    for (int i = 0; i < 4; ++i) {
        // The rows fall at 540, 960, 1380 and 1800, so the remarks caption at 2220 continues the
        // same step of 420.
        const int topo = 540 + i * 420;
        rotulo(this, i, rotulos[i], topo, largura);
        campos_[i] = platform::place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("Campo1%1").arg(i),
                                     platform::twipsRect(4440 + aMais, topo, 1680, 315));
        campos_[i]->setMaxLenOKT(15);
    }
    rotulo(this, 4, QStringLiteral("OBSERVAÇÕES"), 2220);
    txtObs_ = platform::place(new QPlainTextEdit(this), QStringLiteral("txtObs"),
                              platform::twipsRect(120, 2520, 6000 + aMais, 1800));
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setPointSizeF(8.25);
    txtObs_->setFont(fixa);
    butOK_ = platform::place(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("butOK"),
                             platform::twipsRect(1800, 4440, 1200, 375));
    cancelar_ = platform::place(new QPushButton(QStringLiteral("Cancelar"), this), QStringLiteral("Cancelar"),
                                platform::twipsRect(3120, 4440, 1200, 375));
    // The title can be wider than the fields, so the larger of the two widths is used to keep it
    // readable.
    setFixedSize(std::max(platform::twipsToPixels(6240 + aMais), platform::titleBarWidth(windowTitle())),
                 platform::twipsToPixels(4935));
    QWidget::setTabOrder(dataVencimento_, campos_[0]);
    for (int i = 0; i < 3; ++i) {
        QWidget::setTabOrder(campos_[i], campos_[i + 1]);
    }
    QWidget::setTabOrder(campos_[3], txtObs_);
    QWidget::setTabOrder(txtObs_, butOK_);
    QWidget::setTabOrder(butOK_, cancelar_);

    connect(butOK_, &QPushButton::clicked, this, platform::guard([this] { ok(); }));
    connect(cancelar_, &QPushButton::clicked, this, platform::guard([this] { cancela(); }));
    connect(txtObs_, &QPlainTextEdit::textChanged, this, platform::guard([this] { RemoveÚltimaLinha(); }));
    connect(dataVencimento_, &Calvetro::ctl_MASK::Change, this, platform::guard([this] { reaplicaData(); }));
    // The blank date was set before Change was connected, so a fixed date has to be applied here
    // once by hand.
    reaplicaData();
}

frmVUNE::~frmVUNE() = default;

// Puts the fixed date back whenever the field shows something else, which also covers a caller
// writing to the field. The equality test ends the recursion when setText itself raises Change.
// With no fixed date the field stays free and enabled.
void frmVUNE::reaplicaData()
{
    if (dataFixa_.isEmpty() || dataVencimento_->Text() == dataFixa_) {
        return;
    }
    dataVencimento_->setText(dataFixa_);
    dataVencimento_->setEnabled(false);
}

// The shared line rule looks for carriage returns, which toPlainText does not give, so the breaks
// are widened to CR LF before counting.
std::int16_t frmVUNE::ContaLinha() const
{
    return static_cast<std::int16_t>(Quenlo::ContaLinha(txtObs_->toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
}

// Runs after each change of the remarks and applies two limits in turn: first the number of lines,
// then LimiteObservacoes characters.
void frmVUNE::RemoveÚltimaLinha()
{
    // setPlainText below emits textChanged again; the flag keeps that nested call from trimming a
    // second time.
    if (aparando_) {
        return;
    }
    const QString texto = txtObs_->toPlainText();
    // The box keeps a bare line feed where the stored remarks hold CR LF: lines count alike.
    QString aparado = Quenlo::RemoveUltimaLinha(QString(texto).replace(u'\n', QStringLiteral("\r\n")));
    aparado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The length is measured after the breaks are back to a single line feed, so here a line break
    // counts as one character, not two.
    if (aparado.size() > LimiteObservacoes) {
        aparado.truncate(LimiteObservacoes);
    }
    // Replacing the text clears the undo history and moves the cursor, so text within the limits
    // must be left untouched.
    if (aparado == texto) {
        return;
    }
    const int posicao = txtObs_->textCursor().position();
    aparando_ = true;
    txtObs_->setPlainText(aparado);
    QTextCursor cursor = txtObs_->textCursor();
    // setPlainText leaves the cursor at the start. The old position is restored, but held to the
    // new length because the text may now be shorter: position 460 in a text cut to 448 becomes
    // 448.
    cursor.setPosition(std::min<int>(posicao, static_cast<int>(aparado.size())));
    txtObs_->setTextCursor(cursor);
    aparando_ = false;
}

void frmVUNE::ok()
{
    // A fixed date skips the check. A typed one that fails it is blanked and focused again, and
    // the dialog stays open with flagCancelar still true.
    if (dataFixa_.isEmpty() && !dataVencimentoValida(dataVencimento_->Text(), referencia_)) {
        platform::msgBox(QStringLiteral("Data inválida!"), platform::Buttons::Ok, platform::Icon::Critical,
                         QStringLiteral("Atenção!"));
        dataVencimento_->setText(QString::fromUtf16(DataVazia));
        dataVencimento_->setFocus();
        return;
    }
    flagCancelar = false;
    dataVencimento_->setEnabled(true);
    accept();
}

void frmVUNE::cancela()
{
    flagCancelar = true;
    reject();
}

// Returns the confirmed values, or nothing on cancel, in which case edits made in the dialog are
// dropped.
std::optional<ValoresAdicionais> DialogoVUNE::pergunta(const std::optional<ValoresAdicionais>& iniciais,
                                                       const QString& dataFixa)
{
    frmVUNE dialogo(dataFixa, janela_);
    if (iniciais) {
        // With a fixed date the constructor has already filled the field, so the earlier date is
        // not used.
        if (dataFixa.isEmpty()) {
            dialogo.DataVencimento().setText(iniciais->DataVencimento);
        }
        dialogo.Campo10().setText(iniciais->Campo10);
        dialogo.Campo11().setText(iniciais->Campo11);
        dialogo.Campo12().setText(iniciais->Campo12);
        dialogo.Campo13().setText(iniciais->Campo13);
        // Setting the remarks triggers the trimming handler too, so earlier remarks beyond the
        // limits are already cut when the dialog appears.
        dialogo.txtObs().setPlainText(QString(iniciais->Observacoes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    dialogo.exec();
    // The flag starts as true and only ok clears it, so closing the window or pressing Escape also
    // counts as cancelling, without passing through cancela.
    if (dialogo.flagCancelar) {
        return std::nullopt;
    }
    ValoresAdicionais valores;
    valores.DataVencimento = dialogo.DataVencimento().Text();
    valores.Campo10 = dialogo.Campo10().Text();
    valores.Campo11 = dialogo.Campo11().Text();
    valores.Campo12 = dialogo.Campo12().Text();
    valores.Campo13 = dialogo.Campo13().Text();
    valores.Observacoes = dialogo.txtObs().toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return valores;
}

} // namespace Quenlo
