/*
 * Paints the four value labels of the main window's header, fills or clears them, and keeps the
 * check marks of the type entries in step. The object holds nothing but a reference to the window,
 * so what is shown lives in the window's own labels and actions. The methods colour the labels
 * through one shared helper.
 */
#include "second/shell/QuadroFixo.h"

#include "platform/ui/Ui.h"
#include "second/shell/FrmPrincipal.h"

#include <QAction>
#include <QLabel>

namespace QV {

namespace {

// Without a text colour the label keeps the one in its palette.
void pinta(QLabel* label, const QColor& fundo, const std::optional<QColor>& texto)
{
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, fundo);
    if (texto) {
        cores.setColor(QPalette::WindowText, *texto);
    }
    // A QLabel does not fill its background by default; without this the new Window colour would
    // not show.
    label->setAutoFillBackground(true);
    label->setPalette(cores);
}

} // namespace

QuadroFixo::QuadroFixo(FrmPrincipal& janela)
    : janela_(janela)
{
}

void QuadroFixo::PintarQuadro()
{
    for (QLabel* label : {janela_.RSSel, janela_.IESel, janela_.TGSel, janela_.exercicioSel}) {
        pinta(label, Qt::white, QColor(Qt::black));
    }
}

void QuadroFixo::MostrarTipo(const QString& tipo, bool mostrar)
{
    struct Aparencia {
        const char16_t* nome;
        const char16_t* codigo;
        const char* item;
        QColor fundo;
        QColor texto;
    };
    // The hexadecimal colours run blue, green, red from the high byte down: 0x0080C0FF is red FF,
    // green C0, blue 80, a light orange.
    const Aparencia aparencias[] = {
        {u"Normal", u"1", "mnnormal", platform::colorFromBgr(0x0000FFFF),
         QPalette().color(QPalette::WindowText)},
        {u"Substitutiva", u"2", "mnsubstitutiva", platform::colorFromBgr(0x0080C0FF),
         platform::colorFromBgr(0x00FF0000)},
        {u"Coligida", u"3", "mncoligida", QColor(Qt::black), QColor(Qt::white)},
    };
    for (const Aparencia& aparencia : aparencias) {
        const QString nome = QString::fromUtf16(aparencia.nome);
        if (tipo != nome && tipo != QString::fromUtf16(aparencia.codigo)) {
            continue;
        }
        if (mostrar) {
            janela_.TGSel->setText(nome);
        }
        for (const Aparencia& outra : aparencias) {
            // Comparing addresses checks the matching entry and unchecks the other two.
            janela_.item(QString::fromLatin1(outra.item))->setChecked(&outra == &aparencia);
        }
        for (QLabel* label : {janela_.RSSel, janela_.IESel, janela_.TGSel, janela_.exercicioSel}) {
            pinta(label, aparencia.fundo, aparencia.texto);
        }
        return;
    }
}

void QuadroFixo::LimparQuadro(bool tudo)
{
    if (tudo) {
        janela_.RSSel->clear();
        janela_.IESel->clear();
    }
    janela_.TGSel->clear();
    janela_.exercicioSel->clear();
    for (QLabel* label : {janela_.RSSel, janela_.IESel, janela_.TGSel, janela_.exercicioSel}) {
        pinta(label, Qt::white, std::nullopt);
    }
}

} // namespace QV
