#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Kolvessa {

class Geracao;

// The QV generation screen: on four tabs, the consistent declarations of the open database by type
// (normal, substitutive, coligida) and those not consistent, each list filtered by fiscal year and, on the
// first three, by whether the declaration was already generated. From a list the user opens one declaration
// in the main window (`AbreDeclaracao`, after the context is saved in the settings) or generates the
// transmission file of the selected ones (Geracao).
//
// Every time the focus comes into the screen from outside, the filters of all tabs are reset and the four
// lists read again. Enter moves on as Tab does, and the Tab key cycles inside the current tab.
class qvCtlGerar : public QWidget {
    Q_OBJECT

public:
    explicit qvCtlGerar(QWidget* parent = nullptr);
    ~qvCtlGerar() override;

    // What the generation takes from outside: tests put their own.
    Geracao& geracao() { return *geracao_; }

    QSize sizeHint() const override;

signals:
    // AbreDeclaração, spelled without its accents: the meta-object compiler reads identifiers as ASCII.
    void AbreDeclaracao();
    void Fechar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tabs are numbered from 1, as the declaration types they list.
    static constexpr int Abas = 4;

    void montaAba(int aba);
    void focoMudou(QWidget* agora);
    void Entrada();
    void ConfiguraLista(int aba);
    void CarregaLista(int aba);
    void txtExercicio_GotFocus(int aba);
    void txtExercicio_Change(int aba);
    void Chk_Click(int aba);
    void SSTab1_Click(int aba);
    // The tab order of the tab's controls, ending at `passaFoco`.
    void OrdemDeTab(int aba);
    void butEditar_Click(int aba);
    void LV_DblClick(int aba, QTreeWidgetItem* linha);
    void AbreLinha(const QTreeWidgetItem& linha);
    int abaAtual() const;

    QTabWidget* SSTab1_;
    std::array<QLineEdit*, Abas + 1> txtExercicio_{};
    std::array<QCheckBox*, Abas + 1> ChkGeradas_{};
    std::array<QCheckBox*, Abas + 1> ChkNãoGeradas_{};
    std::array<QTreeWidget*, Abas + 1> LV_{};
    std::array<QPushButton*, Abas + 1> butGerar_{};
    std::array<QPushButton*, Abas + 1> butEditar_{};
    std::array<QPushButton*, Abas + 1> butFechar_{};
    std::array<QPushButton*, Abas + 1> passaFoco_{};

    bool Carregando_ = false;
    std::array<bool, Abas + 1> Configurada_{};
    QString ExercicioAnterior_;
    bool Ordenada_ = false;
    bool focoDentro_ = false;
    std::unique_ptr<Geracao> geracao_;
};

} // namespace Kolvessa
