/*
 * Builds the taxpayer form inside a host widget and carries its values both ways. The constructor
 * makes the boxes, lays them out and sets the tab order; `ligaEscritas` then reports edits to the
 * host's callbacks as a field and its text, while `mostraValores` and `esvazia` fill or empty the
 * boxes. Filling and emptying raise the same change signals as typing, so once connected they
 * reach the callbacks too. The key and focus helpers serve the host's own event handling. One
 * source builds for two applications, told apart by `VENDRASC_QV`.
 */
#include "editors/Vendrasc/FormularioContribuinte.h"

#include "controls/Calvetro/CaixaComMascara.h"
#include "editors/Vendrasc/MascarasContribuinte.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#if !VENDRASC_QV
#include "editors/Vendrasc/TituloAzul.h"
#endif

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace VENDRASC_NAMESPACE {

namespace {

using CALVETRO_NAMESPACE::caixaComMascara;
using CALVETRO_NAMESPACE::semMascara;
using CampoFormulario = FormularioContribuinte::Field;

// Where the two screens' boxes differ. The first application's captions and notice are dark blue, its
// CNAE is kept for the reference dialogs but not shown, its state box is written for a taxpayer whose IE
// begins with "8", and Shift+Tab stays on its company name (tabNaTela); the second shows the CNAE, fixes
// the state, and its notice names its own office.
#if VENDRASC_QV
constexpr bool LegendasAzuis = false;
constexpr bool CnaeNaTela = true;
// When this is false the state box is disabled, left out of the tab order and the Enter list, and
// not connected for writing.
constexpr bool UFEditavel = false;
const QString Orgao = QStringLiteral("na ROVA.");
#else
constexpr bool LegendasAzuis = true;
// The CNAE box is hidden here but still filled, emptied and connected like the others, so its
// value goes through the form unseen.
constexpr bool CnaeNaTela = false;
constexpr bool UFEditavel = true;
const QString Orgao = QStringLiteral("no PELUNO.");
#endif

// A limit of 0 leaves Qt's own maximum length. The box has no parent yet; the layout that takes it
// gives it one.
QLineEdit* campoTexto(const QString& nome, int limite)
{
    auto* campo = new QLineEdit;
    campo->setObjectName(nome);
    if (limite > 0) {
        campo->setMaxLength(limite);
    }
    return campo;
}

// `negrito` counts only in the first application, where the caption style is applied.
QGroupBox* quadro(const QString& título, const char* nome, [[maybe_unused]] bool negrito)
{
    auto* moldura = new QGroupBox(título);
    moldura->setObjectName(QString::fromLatin1(nome));
#if !VENDRASC_QV // the second application builds without the first one's caption style
    tituloAzul(moldura, negrito);
#endif
    return moldura;
}

// Notes are kept with the line breaks of the old files.
QString paraTela(const QString& notas)
{
    // `a\r\nb` in the file becomes `a\nb` in the box; `paraArquivo` turns it back.
    return QString(notas).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
QString paraArquivo(const QString& notas)
{
    // Expects bare line feeds, as `toPlainText` gives them. A text that already has `\r\n` would
    // get a second carriage return.
    return QString(notas).replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

// The limits cap what can be typed, and 0 stands for none. The boxes start without a parent and
// pass to `tela` through the layouts below, so the widget tree owns them.
FormularioContribuinte::FormularioContribuinte(QWidget* tela)
    : txtRS(campoTexto(QStringLiteral("txtRS"), 73))
    , txtIE(campoTexto(QStringLiteral("txtIE"), 0))
    , MaskEdBoxCNPJ(caixaComMascara("MaskEdBoxCNPJ", MascaraCNPJ))
    , MaskEdBoxCNAE(caixaComMascara("MaskEdBoxCNAE", MascaraCNAE))
    , txtLocalização(campoTexto(QStringLiteral("txtLocalização"), 100))
    , txtNúmero(campoTexto(QStringLiteral("txtNúmero"), 10))
    , txtComplemento(campoTexto(QStringLiteral("txtComplemento"), 50))
    , txtBairro(campoTexto(QStringLiteral("txtBairro"), 50))
    , MaskEdBoxCEP(caixaComMascara("MaskEdBoxCEP", MascaraCEP))
    , ComboMunicípio(new QComboBox)
    // The column holds two characters: a longer state could never be stored.
    , txtUF(campoTexto(QStringLiteral("txtUF"), 2))
    , txtTelefone(campoTexto(QStringLiteral("txtTelefone"), 20))
    , txtHomePage(campoTexto(QStringLiteral("txtHomePage"), 100))
    , txtFAX(campoTexto(QStringLiteral("txtFAX"), 20))
    , txtContato(campoTexto(QStringLiteral("txtContato"), 50))
    , txtEmail(campoTexto(QStringLiteral("txtEmail"), 0))
    , txtObservação(new QPlainTextEdit)
{
    ComboMunicípio->setObjectName(QStringLiteral("ComboMunicípio"));
    ComboMunicípio->setEditable(true);
    // Otherwise Enter would add a typed name to the list of municipalities.
    ComboMunicípio->setInsertPolicy(QComboBox::NoInsert);
    // The line edit exists only once the combo is editable, so this has to follow `setEditable`.
    ComboMunicípio->lineEdit()->setMaxLength(50);
    txtObservação->setObjectName(QStringLiteral("txtObservação"));
    // Tab moves on from the notes instead of being written into them, which `tabNaTela` relies on
    // to wrap round.
    txtObservação->setTabChangesFocus(true);
    for (QLineEdit* fixo : {txtIE, txtUF}) {
        fixo->setAlignment(Qt::AlignHCenter);
        // The state registration is fixed in both applications, the state box only where it may
        // not be edited.
        if (fixo == txtIE || !UFEditavel) {
            fixo->setEnabled(false);
            fixo->setFocusPolicy(Qt::NoFocus);
        }
    }

    auto* aviso =
        new QLabel(QStringLiteral("As informações de contribuinte contidas ") +
                   QStringLiteral("neste formulário servem apenas para auxiliar o declarante. ") +
                   QStringLiteral("Assim, estas informações são armazenadas localmente, não sendo ") +
                   QStringLiteral("consideradas como informações de atualização ") + Orgao);
    aviso->setObjectName(QStringLiteral("MensagemContribuinte"));
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    if (LegendasAzuis) {
        aviso->setStyleSheet(QStringLiteral("color: #000080;"));
    }

    auto* identificação = quadro(QStringLiteral("Identificação"), "fraIdentificacao", true);
    // Each caption beside its box, and the address beside the notes: the page fits the smallest screen.
    auto* ident = new QGridLayout(identificação);
    ident->setVerticalSpacing(2);
    ident->addWidget(new QLabel(QStringLiteral("Razão Social")), 0, 0);
    // The company name spans the five columns beside its caption; the row below fits three pairs
    // of caption and box into the same six columns.
    ident->addWidget(txtRS, 0, 1, 1, 5);
    ident->addWidget(new QLabel(QStringLiteral("Inscrição Estadual")), 1, 0);
    ident->addWidget(txtIE, 1, 1);
    ident->addWidget(new QLabel(QStringLiteral("CNPJ")), 1, 2);
    ident->addWidget(MaskEdBoxCNPJ, 1, 3);
    auto* lblCNAE = new QLabel(QStringLiteral("CNAE"));
    ident->addWidget(lblCNAE, 1, 4);
    ident->addWidget(MaskEdBoxCNAE, 1, 5);
    ident->setColumnStretch(1, 1);
    lblCNAE->setVisible(CnaeNaTela);
    // Visibility is set after the box has joined the layout, since making a widget without a
    // parent visible would open it as a window of its own.
    MaskEdBoxCNAE->setVisible(CnaeNaTela);

    auto* endereço = quadro(QStringLiteral(" Endereço"), "fraEndereco", true);
    auto* end = new QFormLayout(endereço);
    end->setVerticalSpacing(2);
    end->addRow(QStringLiteral("Rua, Avenida, Praça, etc..."), txtLocalização);
    end->addRow(QStringLiteral("Número"), txtNúmero);
    end->addRow(QStringLiteral("Complemento"), txtComplemento);
    end->addRow(QStringLiteral("Bairro/Distrito"), txtBairro);
    end->addRow(QStringLiteral("CEP"), MaskEdBoxCEP);
    end->addRow(QStringLiteral("Município"), ComboMunicípio);
    end->addRow(QStringLiteral("UF"), txtUF);
    end->addRow(QStringLiteral("Telefone"), txtTelefone);
    end->addRow(QStringLiteral("Endereço da Home Page"), txtHomePage);
    end->addRow(QStringLiteral("FAX"), txtFAX);
    end->addRow(QStringLiteral("Contato"), txtContato);
    end->addRow(QStringLiteral("Correio Eletrônico"), txtEmail);

    auto* moldura = quadro(QString(), "fraMensagem", false);
    (new QVBoxLayout(moldura))->addWidget(aviso);
    auto* observação = quadro(QStringLiteral("Observação"), "fraObservacao", false);
    (new QVBoxLayout(observação))->addWidget(txtObservação);

    auto* layout = new QGridLayout(tela);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The identification runs across both columns. Below it the address fills two rows on the
    // left, with the notice above the notes on the right, at widths of 3 to 2.
    layout->addWidget(identificação, 0, 0, 1, 2);
    layout->addWidget(endereço, 1, 0, 2, 1);
    layout->addWidget(moldura, 1, 1);
    layout->addWidget(observação, 2, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    // The host itself can take the focus by Tab; `focoEntrou` is there to pass it to a box.
    tela->setFocusPolicy(Qt::TabFocus);
    QList<QWidget*> ordem{txtRS,          MaskEdBoxCNPJ, MaskEdBoxCNAE, txtLocalização, txtNúmero,
                          txtComplemento, txtBairro,     MaskEdBoxCEP,  ComboMunicípio};
    // Enter moves on from every box but the notes, where it starts a new line; the masked boxes do it
    // themselves.
    QList<QWidget*> comEnter{txtRS,
                             txtLocalização,
                             txtNúmero,
                             txtComplemento,
                             txtBairro,
                             ComboMunicípio,
                             ComboMunicípio->lineEdit()};
    if (UFEditavel) {
        ordem << txtUF;
        comEnter << txtUF;
    }
    // The notes join the tab order but not the Enter list, so Enter can still break a line there.
    ordem << txtTelefone << txtHomePage << txtFAX << txtContato << txtEmail << txtObservação;
    comEnter << txtTelefone << txtHomePage << txtFAX << txtContato << txtEmail;
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        // The order is chained pair by pair, and Qt needs both widgets in the same window, so the
        // layouts must be complete by now. A hidden box in the chain is skipped by Tab.
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    }
    for (QWidget* campo : comEnter) {
        // The filter is the host, so its `eventFilter` decides what Enter does.
        campo->installEventFilter(tela);
    }
}

// Connects the plain boxes to `texto` and the masked ones to `mascara`. The state registration is
// not connected, as it cannot be edited. `tela` is the context of the connections, so they end
// with it.
void FormularioContribuinte::ligaEscritas(QWidget* tela, const Escrita& texto, const Escrita& mascara)
{
    const auto caixa = [&](QLineEdit* campo, CampoFormulario propriedade) {
        QObject::connect(
            campo, &QLineEdit::textChanged, tela,
            platform::guard([texto, propriedade](const QString& valor) { texto(propriedade, valor); }));
    };
    caixa(txtRS, CampoFormulario::RS);
    caixa(txtLocalização, CampoFormulario::Localização);
    caixa(txtNúmero, CampoFormulario::Número);
    caixa(txtComplemento, CampoFormulario::Complemento);
    caixa(txtBairro, CampoFormulario::Bairro);
    if (UFEditavel) {
        caixa(txtUF, CampoFormulario::UF);
    }
    caixa(txtTelefone, CampoFormulario::Telefone);
    caixa(txtHomePage, CampoFormulario::HomePage);
    caixa(txtFAX, CampoFormulario::FAX);
    caixa(txtContato, CampoFormulario::Contato);
    caixa(txtEmail, CampoFormulario::Email);
    QObject::connect(
        ComboMunicípio, &QComboBox::editTextChanged, tela,
        platform::guard([texto](const QString& valor) { texto(CampoFormulario::Município, valor); }));
    // This signal carries no text, so the notes are read back and given the file's line breaks.
    // The lambda keeps `this`, so the form must live as long as these connections.
    QObject::connect(txtObservação, &QPlainTextEdit::textChanged, tela, platform::guard([this, texto] {
                         texto(CampoFormulario::Observação, paraArquivo(txtObservação->toPlainText()));
                     }));
    const auto mascarada = [&](Mascara* campo, CampoFormulario propriedade) {
        QObject::connect(campo, &Mascara::Change, tela, platform::guard([mascara, campo, propriedade] {
                             // Passes on what `Text()` gives when the change arrives.
                             mascara(propriedade, campo->Text());
                         }));
    };
    mascarada(MaskEdBoxCNPJ, CampoFormulario::CNPJ);
    mascarada(MaskEdBoxCNAE, CampoFormulario::CNAE);
    mascarada(MaskEdBoxCEP, CampoFormulario::CEP);
}

// Asks `valor` for one field at a time and writes it at once, so with the callbacks connected a
// changed box reports before the next field is asked for. The state box is not written here.
void FormularioContribuinte::mostraValores(const std::function<QString(Field)>& valor)
{
    txtRS->setText(valor(CampoFormulario::RS));
    txtIE->setText(valor(CampoFormulario::IE));
    MaskEdBoxCNPJ->setText(valor(CampoFormulario::CNPJ));
    MaskEdBoxCNAE->setText(valor(CampoFormulario::CNAE));
    txtLocalização->setText(valor(CampoFormulario::Localização));
    txtNúmero->setText(valor(CampoFormulario::Número));
    txtComplemento->setText(valor(CampoFormulario::Complemento));
    txtBairro->setText(valor(CampoFormulario::Bairro));
    MaskEdBoxCEP->setText(valor(CampoFormulario::CEP));
    // Sets only the edit text, so a municipality missing from the list, or shown before the list
    // is loaded, still appears.
    ComboMunicípio->setEditText(valor(CampoFormulario::Município));
    txtTelefone->setText(valor(CampoFormulario::Telefone));
    txtHomePage->setText(valor(CampoFormulario::HomePage));
    txtFAX->setText(valor(CampoFormulario::FAX));
    txtContato->setText(valor(CampoFormulario::Contato));
    txtEmail->setText(valor(CampoFormulario::Email));
    txtObservação->setPlainText(paraTela(valor(CampoFormulario::Observação)));
}

// Leaves the state box and the list of municipalities as they are.
void FormularioContribuinte::esvazia()
{
    for (QLineEdit* campo : {txtRS, txtIE, txtLocalização, txtNúmero, txtComplemento, txtBairro, txtTelefone,
                             txtHomePage, txtFAX, txtContato, txtEmail}) {
        campo->clear();
    }
    ComboMunicípio->setEditText(QString());
    txtObservação->clear();
    // The masked boxes get the empty value that belongs to their mask rather than an empty string.
    MaskEdBoxCNPJ->setText(semMascara(MascaraCNPJ));
    MaskEdBoxCNAE->setText(semMascara(MascaraCNAE));
    MaskEdBoxCEP->setText(semMascara(MascaraCEP));
}

void FormularioContribuinte::carregaMunicipios(const std::shared_ptr<platform::db::Database>& banco)
{
    // The list is filled once and then kept. If the table gave no rows, the next call reads it
    // again.
    if (ComboMunicípio->count() > 0) {
        return;
    }
    QStringList nomes;
    platform::db::Recordset municípios = platform::db::Recordset::snapshot(
        banco, QStringLiteral("SELECT \"Município\" FROM \"tblMunicípios\""));
    for (; !municípios.eof(); municípios.moveNext()) {
        nomes << municípios.field(0).textOrEmpty();
    }
    // Filling the list is no change of the taxpayer's municipality.
    const QSignalBlocker bloqueio(ComboMunicípio);
    // Adding items to an empty combo selects the first one and puts it into the box, so the text
    // there is saved and written back.
    const QString digitado = ComboMunicípio->currentText();
    ComboMunicípio->addItems(nomes);
    ComboMunicípio->setEditText(digitado);
}

// A count of zero or less shows the message and gives false, so a caller can stop its command on
// the result alone.
bool FormularioContribuinte::háContribuintes(qsizetype quantos)
{
    if (quantos > 0) {
        return true;
    }
    platform::msgBox(QStringLiteral("Não existe nenhum contribuinte cadastrado!\r\n"
                                    "Por favor, cadastre ao menos um contribuinte antes de executar esta "
                                    "operação."),
                     platform::Buttons::Ok, platform::Icon::None, QStringLiteral("Atenção!"));
    return false;
}

bool FormularioContribuinte::éEnter(const QEvent* event)
{
    // The type is checked first, since the cast below is valid only for a key event.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int tecla = static_cast<const QKeyEvent*>(event)->key();
    // Qt tells the main key, Return, from the keypad's Enter; both count.
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// Gives true when Tab has been dealt with and the focus must not move further, false to let the
// usual order apply.
bool FormularioContribuinte::tabNaTela(bool next)
{
    const QWidget* atual = QApplication::focusWidget();
    // The notes are the last box, so Tab there goes round to the company name instead of leaving
    // the screen.
    if (next && atual == txtObservação) {
        txtRS->setFocus(Qt::TabFocusReason);
        return true;
    }
    // In the first application Shift+Tab stays on the company name; the second lets it leave the screen.
    return !VENDRASC_QV && !next && atual == txtRS;
}

// Focus that reaches the screen goes to the street box, not to the first one, keeping the reason
// it came with. Nothing happens while that box is not visible.
void FormularioContribuinte::focoEntrou(Qt::FocusReason motivo)
{
    if (txtLocalização->isVisible()) {
        txtLocalização->setFocus(motivo);
    }
}

} // namespace VENDRASC_NAMESPACE
