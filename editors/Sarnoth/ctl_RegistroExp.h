#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Fenlow {
class RegistroExp;
}

namespace Sarnoth {

// The export registration numbers of one declaration ("##/##########", as the Receita Federal records
// them): a one-column list, the box in which a number is typed or changed, and the insert and remove
// buttons. Every accepted insertion, change and removal is stored at once and reported with `Alterou`.
//
// The host hands the page a declaration with `setNroQOR` (-1 leaves it as it was). Errors of the database
// reach the caller of `setNroQOR`; during a user's action they are shown in an "Atenção!" box.
class ctl_RegistroExp : public QWidget {
    Q_OBJECT

public:
    explicit ctl_RegistroExp(QWidget* parent = nullptr);
    ~ctl_RegistroExp() override;

    platform::Value NroQOR() const { return NroQOR_; }
    void setNroQOR(const platform::Value& vNewValue);
    // The host's design data: "NroQOR", -1 when missing.
    void readProperties(const QVariantMap& stored);

    // A number with every place typed and not all zeros.
    static bool ValidaRE(const QString& numero);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Alterou();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void montaTela();
    void ligaEventos();
    bool semDeclaracao() const;
    Fenlow::RegistroExp& registro();

    void MostraRE(const QString& numero);
    QString LeRE() const;
    void LimpaRE();
    bool ExisteRE(const QString& numero) const;
    QString numeroSelecionado() const;
    void CarregaLista();
    void MostraItem(int linha);
    void selecionaNumero(const QString& numero);
    void AjustaLargura();
    void estadoDaLista();

    void ListViewRE_Click();
    void txtRE_GotFocus();
    void txtRE_LostFocus();
    void Inserir_Click();
    void Remover_Click();
    void GravaAlteracao();
    void RemoveRE(const QString& numero);
    bool teclaDaPagina(int codigo);

    QGroupBox* FrameRE_;
    QLabel* lblRE_;
    QTreeWidget* ListViewRE_;
    QLineEdit* txtRE_;
    QPushButton* Inserir_;
    QPushButton* Remover_;
    QWidget* passaFoco_;
    QWidget* voltaFoco_;

    platform::Value NroQOR_;
    std::unique_ptr<Fenlow::RegistroExp> registro_;
    QString lembrado_;
    bool inserindo_ = false;
    bool removendo_ = false;
};

} // namespace Sarnoth
