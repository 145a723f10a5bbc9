/*
 * Takes a typed year, checks it and stores a new declaration for the current taxpayer. OK runs the
 * checks in order and stops at the first message, leaving the dialog open for another try. When
 * none fails, the declaration shared through Global is cleared, filled and created, and its year,
 * number and type go to the settings before the dialog closes.
 */
#include "second/shell/Ezrawin/frmCriar.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "second/shell/Ezrawin/Global.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Ezrawin {

namespace {

using F = Marsolt::declaracao::Field;

// The current taxpayer has a declaration of that year.
bool ExisteDeclaracao(int ano)
{
    // Uses a local object, so the check leaves the declaration shared through Global as it was.
    Marsolt::declaracao existente;
    existente.DBIndex(Global::shared().caminho());
    existente.Fetch(platform::Settings::read(platform::context::QvIEAtual), ano);
    const platform::Value numero = existente.get(F::Declaração);
    // Finding no declaration shows as a null, empty or zero number after Fetch.
    return !numero.isNull() && !numero.isEmpty() && numero.toLong() != 0;
}

} // namespace

frmCriar::frmCriar(QWidget* parent)
    : DialogoExercicio(QStringLiteral("Criar Novo Exercício"), parent)
    , txtMes_(new QLineEdit)
{
    setObjectName(QStringLiteral("frmCriar"));
    txtMes_->setObjectName(QStringLiteral("txtMes"));
    txtMes_->setAlignment(Qt::AlignHCenter);
    auto* quadro = new QGroupBox(QStringLiteral("Exercício"));
    auto* linha = new QHBoxLayout(quadro);
    linha->addWidget(new QLabel(QStringLiteral("Ano")));
    linha->addWidget(txtMes_);
    conteudo().addWidget(quadro);
    setTabOrder(txtMes_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancelar_);
    // Lets eventFilter see the field's keys before the field does.
    txtMes_->installEventFilter(this);
    // A full year moves the focus on, as the user would with Tab.
    connect(txtMes_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // textEdited fires for the user's edits and not for setText, so filling the field from
        // code does not move the focus.
        if (texto.size() == 4) {
            platform::sendTab(txtMes_);
        }
    });
    txtMes_->setFocus(Qt::OtherFocusReason);
}

bool frmCriar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMes_ && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            platform::sendTab(txtMes_);
            // Swallows the key, so Enter in the year field moves on like Tab and does not also
            // press the default button.
            return true;
        }
    }
    return DialogoExercicio::eventFilter(watched, event);
}

QString frmCriar::ValidarExercicio() const
{
    const QString texto = txtMes_->text();
    if (texto.isEmpty()) {
        return QStringLiteral("Preencha o Ano!");
    }
    bool número = false;
    // The digit test catches signed text: "+199" has four characters and converts to 199, but is
    // refused as invalid here and not as too early a year.
    const int ano = texto.toInt(&número);
    // Four characters that are no number are no year either.
    if (texto.size() != 4 || !número || !texto.front().isDigit()) {
        return QStringLiteral("Exercício Inválido!");
    }
    if (ano < 1999) {
        return QStringLiteral("Exercício deve ser superior ao ano de 1998!");
    }
    // Comes last because it reads the database and needs a year that has passed the other rules.
    if (ExisteDeclaracao(ano)) {
        return QStringLiteral("A Declaração indicada já existe!");
    }
    return QString();
}

void frmCriar::cmdOK_Click()
{
    if (const QString mensagem = ValidarExercicio(); !mensagem.isEmpty()) {
        platform::msgBox(mensagem, platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Atenção!"));
        return;
    }
    Global& global = Global::shared();
    Marsolt::declaracao& nova = global.declaracao();
    nova.DBIndex(global.caminho());
    // Drops the values of the declaration held before, so that none carries over into the new row.
    nova.Clear();
    const QString ie = platform::Settings::read(platform::context::QvIEAtual);
    nova.set(F::IE, ie);
    // The narrowing cannot overflow: validation limits the text to four characters, so 9999 is the
    // largest year.
    nova.set(F::Exercício, static_cast<std::int16_t>(txtMes_->text().toInt()));
    nova.set(F::DeAcordo, -1);
    nova.set(F::Tipo, 1);
    nova.set(F::Transmitida, false);
    nova.set(F::Consistente, false);
    nova.set(F::OrigemPreDig, 1);
    nova.set(F::OrigemSoftware, QStringLiteral("******QV******"));
    nova.Create();
    platform::Settings::write(platform::context::QvExercicioAtual, txtMes_->text());
    // The number is read after Create because nothing here sets it beforehand.
    platform::Settings::write(platform::context::QvDeclaracaoAtual,
                              QString::number(nova.get(F::Declaração).toLong()));
    platform::Settings::write(platform::context::QvTipoAtual, QStringLiteral("Normal"));
    global.ExercicioCancelado = false;
    fecha();
}

} // namespace Ezrawin
