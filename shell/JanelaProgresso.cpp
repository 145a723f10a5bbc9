#include "shell/JanelaProgresso.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace QOR {

JanelaProgresso::JanelaProgresso(QWidget* componente, const QString& nome, const QString& titulo, QWidget* parent)
    : QDialog(parent)
    , PrgLoad(new QProgressBar)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(componente);
    PrgLoad->setObjectName(QStringLiteral("PrgLoad"));
    PrgLoad->setTextVisible(false);
    PrgLoad->setRange(Minimo, Maximo);
    PrgLoad->setValue(Minimo);
    // Its place is kept while it is hidden, so that the window does not change size when it appears.
    QSizePolicy politica = PrgLoad->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    PrgLoad->setSizePolicy(politica);
    PrgLoad->setEnabled(false);
    PrgLoad->hide();
    layout->addWidget(PrgLoad);
}

void JanelaProgresso::IniProgressBar()
{
    ValorProgresso = 0;
    PrgLoad->show();
    PrgLoad->setEnabled(true);
}

void JanelaProgresso::AvancaProgressBar()
{
    ValorProgresso += Passo;
    if (ValorProgresso > Maximo) {
        ValorProgresso = 0;
    }
    PrgLoad->setValue(static_cast<int>(static_cast<float>(ValorProgresso)));
    // The work runs on this thread between the steps: the bar is drawn now or not at all.
    PrgLoad->repaint();
}

void JanelaProgresso::FimProgressBar()
{
    PrgLoad->setValue(0);
    PrgLoad->setEnabled(false);
}

} // namespace QOR
