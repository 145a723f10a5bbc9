/*
 * Builds a panel of five occurrence groups, for own operations or for substitution, and adds it to
 * an assessment page. Each row shows a group's code, description and field, with a button that
 * opens its sub-item list for the current declaration. That list is given a callback that marks
 * the declaration inconsistent.
 */
#include "shell/Ocorrencias.h"

#include "editors/Dovrik/frmSubitem.h"
#include "platform/Value.h"
#include "platform/ui/Guard.h"
#include "shell/FormMORV.h"
#include "utility/reference/RefInterface.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace QOR {

namespace {

struct Grupo {
    const char16_t* codigo;
    const char16_t* campo;
    const char16_t* descricao;
};

// The leading space of each description shows in the row label and is trimmed for the window
// caption, whose prefix already ends in a space.
const Grupo grupos[] = {
    {u"002", u"052", u" Outros débitos"},  {u"003", u"053", u" Estorno de créditos"},
    {u"007", u"057", u" Outros créditos"}, {u"008", u"058", u" Estorno de débitos"},
    {u"014", u"064", u" Deduções"},
};

} // namespace

void hospedaOcorrencias(FormMORV& janela, QWidget* pagina, bool opProprias)
{
    auto* quadro = new QWidget;
    quadro->setObjectName(opProprias ? QStringLiteral("OcorrenciasICMS") : QStringLiteral("OcorrenciasST"));
    auto* grade = new QGridLayout(quadro);
    int linha = 0;
    for (const Grupo& grupo : grupos) {
        const QString codigo = QString::fromUtf16(grupo.codigo);
        const QString descricao = QString::fromUtf16(grupo.descricao);
        grade->addWidget(new QLabel(codigo), linha, 0);
        grade->addWidget(new QLabel(descricao), linha, 1);
        grade->addWidget(new QLabel(QString::fromUtf16(grupo.campo)), linha, 2);
        auto* botao = new QPushButton(QStringLiteral("..."));
        // Both panels use the same button names, such as butSubitem014, so search inside
        // OcorrenciasICMS or OcorrenciasST to get the right one.
        botao->setObjectName(QStringLiteral("butSubitem") + codigo);
        grade->addWidget(botao, linha, 3);
        // The deductions belong to the assessment panel, whose list names no assessment.
        const QString apuracao =
            codigo == u"014" ? QString() : (opProprias ? QStringLiteral("ICMS") : QStringLiteral("ST"));
        const QString prefixo =
            opProprias ? QStringLiteral("Apuração do ICMS - ") : QStringLiteral("Apuração do ICMS-ST - ");
        // The declaration number and regime are read at the click, not when the panel is built, so
        // one panel serves each declaration loaded later. The row's values are copied because the
        // loop's locals are gone by then.
        QObject::connect(
            botao, &QPushButton::clicked, &janela,
            platform::guard([&janela, codigo, opProprias, apuracao, prefixo, descricao] {
                // The RES regime's own deductions are its "other" deductions.
                const bool res = janela.referencias().RegTrib().textOrEmpty().trimmed() == u"02";
                // Own operations, code 014 and regime "02" give "Apuração do ICMS - Outras"; other
                // regimes give "Apuração do ICMS - Deduções".
                const QString legenda =
                    prefixo +
                    (opProprias && codigo == u"014" && res ? QStringLiteral("Outras") : descricao.trimmed());
                Dovrik::AbreSubitem({janela.estado().NroQORAtual, codigo, opProprias, apuracao, legenda},
                                    &janela, [&janela] { janela.MarcaQorInconsistente(); });
            }));
        ++linha;
    }
    grade->setColumnStretch(4, 1);
    grade->setRowStretch(linha, 1);
    // The page must already have a layout, which is used unchecked; adding the panel to it also
    // gives the panel its parent and owner.
    pagina->layout()->addWidget(quadro);
}

} // namespace QOR
