#pragma once

#include "reports/engine/ImpressoraAtual.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Pradlin {

// The print options: printer, number of copies and page range. Its results stay readable after it closes.
class frmOpcoesImpressao : public QDialog {
    Q_OBJECT
public:
    frmOpcoesImpressao(const QList<ImpressoraInstalada>& impressoras, const QString& impressoraAtual,
                       QWidget* parent = nullptr);

    bool Confirmado() const { return confirmado_; }
    QString ImpressoraEscolhida() const { return impressoraEscolhida_; }
    bool ImprimirIntervalo() const { return imprimirIntervalo_; }
    // -1 when the box was left empty.
    int ImprimirIntervaloDe() const { return de_; }
    int ImprimirIntervaloAte() const { return ate_; }
    int Copias() const { return copias_; }

private:
    void cmdOK_Click();
    // At the first failing check: the message, and the focus in the box concerned.
    void recusar(const QString& mensagem, QLineEdit* caixa);

    QList<ImpressoraInstalada> impressoras_;
    QComboBox* cboImpressora_;
    QLabel* lblPorta_;
    QLineEdit* mskNumeroCopias_;
    QRadioButton* optIntervaloImpressaoTudo_;
    QRadioButton* optIntervaloImpressaoPaginas_;
    QLineEdit* mskIntervaloImpressaoPaginasDe_;
    QLineEdit* mskIntervaloImpressaoPaginasAte_;

    bool confirmado_ = false;
    QString impressoraEscolhida_;
    bool imprimirIntervalo_ = false;
    int de_ = -1;
    int ate_ = -1;
    int copias_ = 1;
};

} // namespace Pradlin
