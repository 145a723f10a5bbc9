#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Fenlow {
class IERemetente;
}

namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Oskavin {
class ctl_ListaGrid;
}

namespace Mizvandt {

// The senders' state registrations (IE) of one occurrence, each with the value received from it, and
// their running total. Every accepted change is stored at once in the sender table under the occurrence's
// code; the IE of a listed row is never edited, its value is. The list is read again when the control is
// shown and whenever the host sets `Código`.
class ctl_IER : public QWidget {
    Q_OBJECT

public:
    static constexpr std::int16_t AcaoEnter = 13;
    static constexpr std::int16_t AcaoCancela = 27;
    static constexpr std::int16_t AcaoInsere = 107;
    static constexpr std::int16_t AcaoRemove = 109;

    explicit ctl_IER(QWidget* parent = nullptr);
    ~ctl_IER() override;

    // The occurrence whose senders are listed; Empty until set.
    platform::Value Código() const { return código_; }
    // Reads the open database's path and loads the occurrence's senders; -1 is ignored. Database errors
    // reach the caller.
    void setCódigo(const platform::Value& código);
    // The sum of the listed values.
    platform::Currency ValorTotal() const { return total_; }

    // Puts an empty row at the top of the list and selects it.
    void InsIER();
    // Deletes the sender `IE` (as the mask shows it) of the occurrence and takes its row out of the list;
    // an empty IE only takes the empty row of an insertion out.
    void DelIERSel(const QString& IE);
    // Empties the IE box and locks it, and shows "0,00" in the value box.
    void InicializaCampos();
    // The first data row (1-based) whose IE equals `IE`, 0 when none does.
    std::int16_t ExisteIER(const QString& IE) const;

signals:
    // The total has changed: `ValorTotal` holds the new one.
    void msgValor();
    // The host's view of the focus: it has come into the control, or gone out of it to another control of
    // the window. A message box taking the focus for a while is neither.
    void GotFocus();
    void LostFocus();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CarregaLista();
    void FormataLista();
    void ZeraTotal();
    void LimpaPrimeiraLinha();
    void MudouLinha();
    void MostraLinha();
    void HabilitaCampos();
    void DesabilitaCampos();
    void AtualizaTotal(const QString& novo, const QString& antigo);
    void Inserir_Click();
    void Remover_Click();
    void ListaIER_KeyDown(std::int16_t keyCode);
    bool txtIER_KeyPress(QKeyEvent* event);
    void txtIER_LostFocus();
    void txtValor_Change();
    void CancelaInsercao();
    void SelecionaIE(const QString& IE);
    void setIEText(const QString& ie);
    void setValorText(const QString& valor);
    bool semCódigo() const;
    Fenlow::IERemetente& linha();
    void focoMudou(QWidget* now);

    QGroupBox* Frame1_;
    Oskavin::ctl_ListaGrid* ListaIER_;
    QLabel* LblValor1_;
    QLabel* LblValor_;
    QLabel* lblIERemetente_;
    QLineEdit* txtIER_;
    QLabel* Label1_;
    Kesmalt::ctl_CurrencyBox* txtValor_;
    QPushButton* Remover_;
    QPushButton* Inserir_;
    QWidget* PassaFoco_;

    platform::Value código_;
    platform::Currency total_;
    QString caminhoBanco_;
    std::unique_ptr<Fenlow::IERemetente> linha_;
    std::int16_t ultimaAcao_ = 0;
    std::int16_t estadoEdicao_ = 0;
    // Set while the control itself writes the value box: only the user's changes are checked and stored.
    bool mostrando_ = false;
    bool focoDentro_ = false;
};

} // namespace Mizvandt
