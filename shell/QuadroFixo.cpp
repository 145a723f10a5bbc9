/*
 * Fills a header box with five captioned value labels and paints them all in the colours of the
 * declaration type. The labels are public, so their texts can be set from outside, while the
 * type's text, colours and menu check marks are changed together in one call. Clearing resets the
 * texts and the background but leaves the type and the check marks as they were.
 */
#include "shell/QuadroFixo.h"

#include "platform/ui/Ui.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>

namespace QOR {

namespace {

// 0xFFFFFF reads the same in BGR and RGB order. It serves both as the cleared background and as
// the lettering of the third type.
constexpr int Branco = 16777215;

QLabel* valor(QGridLayout* grade, int linha, int coluna, const QString& legenda, const char* nome)
{
    grade->addWidget(new QLabel(legenda), linha, coluna);
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(nome));
    // A label paints no background of its own by default; without this the Window colour set in
    // its palette would not show.
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(120);
    // A line of text high whether empty or filled, so the header keeps its height.
    label->setMinimumHeight(label->fontMetrics().height() + 2 * label->frameWidth());
    grade->addWidget(label, linha + 1, coluna);
    return label;
}

} // namespace

QuadroFixo::QuadroFixo(QAction* normal, QAction* substitutiva, QAction* coligida, QWidget* parent)
    : QGroupBox(QStringLiteral("QOR Selecionada"), parent)
    , normal_(normal)
    , substitutiva_(substitutiva)
    , coligida_(coligida)
{
    setObjectName(QStringLiteral("QORSelecionada"));
    auto* grade = new QGridLayout(this);
    // Thin margins: the tab pages below take the rest of the smallest screen.
    grade->setContentsMargins(6, 2, 6, 4);
    grade->setVerticalSpacing(1);
    IESel = valor(grade, 0, 0, QStringLiteral("Inscrição Estadual"), "IESel");
    RSSel = valor(grade, 0, 1, QStringLiteral("Razão Social"), "RSSel");
    RefSel = valor(grade, 0, 2, QStringLiteral("Referência"), "RefSel");
    RTSel = valor(grade, 0, 3, QStringLiteral("Regime Tributário"), "RTSel");
    TGSel = valor(grade, 0, 4, QStringLiteral("Tipo QOR"), "TGSel");
    grade->setColumnStretch(1, 1);
}

void QuadroFixo::MostrarTipo(int tipo, bool mostrarTexto)
{
    struct Aparencia {
        const char16_t* texto;
        int fundo;
        int letra;
        QAction* item;
    };
    const Aparencia tipos[] = {
        {u"Normal", 65535, 16711680, normal_},
        {u"Substitutiva", 8438015, 16711680, substitutiva_},
        {u"Coligida", 0, Branco, coligida_},
    };
    if (tipo < 1 || tipo > 3) {
        return;
    }
    tipo_ = tipo;
    // Type 2, for example, takes tipos[1], the Substitutiva entry; the range check above keeps the
    // index within 0 to 2.
    const Aparencia& aparencia = tipos[tipo - 1];
    if (mostrarTexto) {
        TGSel->setText(QString::fromUtf16(aparencia.texto));
    }
    for (const Aparencia& outro : tipos) {
        // Comparing addresses ticks exactly one item and unticks the other two.
        outro.item->setChecked(&outro == &aparencia);
    }
    colorir(aparencia.fundo, aparencia.letra);
}

void QuadroFixo::LimparQuadro(bool limparContribuinte)
{
    if (limparContribuinte) {
        RSSel->clear();
        IESel->clear();
    }
    TGSel->clear();
    RefSel->clear();
    RTSel->clear();
    for (QLabel* label : {RSSel, IESel, TGSel, RefSel, RTSel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, platform::colorFromBgr(Branco));
        label->setPalette(palette);
    }
}

QString QuadroFixo::textoRegime(const QString& regTrib)
{
    bool numero = false;
    // toInt yields 0 for empty or non-numeric text, which falls to the default; "02" and " 2 "
    // both give 2 and so RES.
    switch (regTrib.trimmed().toInt(&numero)) {
    case 1:
        return QStringLiteral("RPA");
    case 2:
        return QStringLiteral("RES");
    case 3:
        return QStringLiteral("Dispensado");
    case 4:
        return QStringLiteral("Vardeno-ST");
    default:
        return {};
    }
}

void QuadroFixo::colorir(int fundoBgr, int textoBgr)
{
    for (QLabel* label : {IESel, RSSel, RTSel, RefSel, TGSel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, platform::colorFromBgr(fundoBgr));
        palette.setColor(QPalette::WindowText, platform::colorFromBgr(textoBgr));
        label->setPalette(palette);
    }
}

} // namespace QOR
