#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// moc cannot read the C++20 library headers behind platform/Currency.h; the members need the full type.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#include "platform/Value.h"
#endif

class QLabel;
class QPushButton;

namespace Dovrik {

// What every detail dialog of the sub-item list does alike: it sees the keys before its controls
// (TeclasDetalhe), keeps the focus inside through its two end traps, is left only where its `Sair` could
// leave it (so neither Esc nor the close box bypasses a disabled `Sair`), and hands back to the list, on
// every way out, the sum of the rows it has stored. `DetalheAberto` is False once it is gone. As it is shown,
// each caption that its leading blanks would cut short shows its text whole (`detalhe::encaixa`).
class DialogoDetalhe : public QDialog {
public:
    ~DialogoDetalhe() override;

    void done(int result) override;
    void reject() override;

    // The occurrence (`tblOcorrências.Código`) whose rows the dialog lists; -1 is ignored and nothing is
    // reloaded.
    platform::Value Código() const { return código_; }
    void setCódigo(const platform::Value& código);

protected:
    explicit DialogoDetalhe(QWidget* pai);

    // No occurrence set yet: nothing is read or written.
    bool semCódigo() const;

    // The controls the frame watches, once they are built; every child's keys and focus are then seen,
    // and the Tab key visits `ordem` in turn.
    struct Controles {
        QPushButton* sair;
        QPushButton* remover;
        QPushButton* inserir;
        QWidget* focoInic;
        QWidget* focoFim;
        QLabel* observacao;
    };
    void vigia(const Controles& controles, const std::vector<QWidget*>& ordem);

    // State 3, removing: on an empty list state 0; otherwise `apaga` takes the selected row out, and then
    // state 0 with `caixas` locked and `Inserir` free once no row is left, else state 1.
    void removeSelecionada(const std::function<void()>& apaga, std::initializer_list<QWidget*> caixas);

    virtual void setEstado(std::uint8_t estado) = 0;
    virtual std::uint8_t estadoAtual() const = 0;
    virtual bool listaVazia() const = 0;
    // A click on `Inserir` while it is enabled, and one on `Remover`.
    virtual void insere() = 0;
    virtual void remove() = 0;
    // Where a focus trap sends the focus.
    virtual void passaFoco() = 0;
    // Reads the stored rows again, at each display.
    virtual void recarrega() = 0;
    virtual platform::Currency somaGravada() = 0;
    // A control of the dialog got the focus, or lost it to another control of the dialog.
    virtual void focoEntrou(QObject* controle) { (void)controle; }
    virtual void focoSaiu(QObject* controle) { (void)controle; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    platform::Value código_;

private:
    QPushButton* sair_ = nullptr;
    QPushButton* remover_ = nullptr;
    QPushButton* inserir_ = nullptr;
    QWidget* focoInic_ = nullptr;
    QWidget* focoFim_ = nullptr;
};

} // namespace Dovrik
