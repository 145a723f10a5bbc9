#pragma once

#include "editors/Dovrik/DialogoDetalhe.h"

#include <QString>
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
class QTreeWidget;
class QTreeWidgetItem;

namespace Fenlow {
class OcorrenciasCredito;
}

namespace Kesmalt {
class ctl_CurrencyBox;
}

namespace Dovrik {

// The electronic authorisations of accumulated credit ("Visto Eletrônico") behind an occurrence of 002.20,
// 002.21, 002.23, 007.40, 007.41, 007.44 or 007.45: each a code and the value it covers. A row is stored
// once its code passes the check against the taxpayer, the sub-item and the value, in lower case whatever
// was typed; a code already stored for the occurrence is refused. A row whose code fails is red and keeps
// the dialog open (neither `Sair`, Esc nor the close box leaves it). What goes back to the list
// (`ValorRetornado`) is the sum of the codes stored when the dialog closes.
// No Q_OBJECT: moc reads class names in ASCII only, and the dialog needs no signal of its own.
class frmAutorização : public DialogoDetalhe {
public:
    explicit frmAutorização(const platform::Value& código, QWidget* pai = nullptr);
    ~frmAutorização() override;

    std::uint8_t Estado() const { return estado_; }
    void setEstado(std::uint8_t estado) override;
    void Atualiza_Lista_Autorizações();
    bool Validar_Cod_Autorizacao();
    void InsLinha();
    void DelLinhaSel(const QString& código);
    std::int16_t ExisteIER(const QString& código) const;

protected:
    std::uint8_t estadoAtual() const override { return estado_; }
    bool listaVazia() const override;
    void insere() override;
    void remove() override { Remover_Click(); }
    void passaFoco() override;
    void recarrega() override;
    platform::Currency somaGravada() override;
    void focoSaiu(QObject* controle) override;

private:
    void MontaLista();
    void mostraLinha();
    void MarcaLinhaSelecionada();
    void HabilitaSair();
    void AjustaTotal(const QString& novo, const QString& antigo);
    void Inserir_Click();
    void Remover_Click();
    void txtIER_Change();
    void txtIER_LostFocus();
    void txtValor_Change();
    void txtValor_LostFocus();
    // Stores the new row's code unless the occurrence already holds it; false when it did (the row goes).
    bool gravaNovo();
    void recusaRepetido();
    void poeCodigo(const QString& codigo, const QString& mascara);
    void poeValor(const QString& valor);
    QString codigo() const;
    QTreeWidgetItem* selecionada() const;
    Fenlow::OcorrenciasCredito& linha();
    bool guardado(const QString& codigo);

    QGroupBox* Frame1_;
    QLabel* lbl_OBS_;
    QTreeWidget* LV_;
    QLabel* LblValor_;
    QLineEdit* txtIER_;
    Kesmalt::ctl_CurrencyBox* txtValor_;
    QPushButton* Inserir_;
    QPushButton* Remover_;
    QPushButton* Sair_;
    QPushButton* focoInic_;
    QPushButton* focoFim_;

    std::uint8_t estado_ = 0;
    int ocupado_ = 0;
    bool limpandoMascara_ = false;
    bool saindo_ = false;
    QString caminho_;
    QString ie_;
    std::unique_ptr<Fenlow::OcorrenciasCredito> linha_;
};

} // namespace Dovrik
