#pragma once

#include "reports/Compartilhado.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

class QListWidget;
class QPushButton;

namespace RELATORIOS_NAMESPACE {

// The modal selection window of the report catalogue, "Impressão de Relatórios": the offered reports in a
// multi-selection list, and the choice to preview or to print the selected ones.
class frmImpressaoRelatorios : public QDialog {
    Q_OBJECT

public:
    enum : std::int16_t { Nada = 0, Visualizar = 1, ImprimirSelecionados = 2 };

    explicit frmImpressaoRelatorios(QWidget* parent = nullptr);

    // What the user chose; Nada when the window was closed otherwise.
    std::int16_t Acao = Nada;

    // Adds a row for the catalogue's row `linha`, titled `titulo`.
    void adicionar(int linha, const QString& titulo, bool selecionada);
    // The catalogue rows of the selected list rows, in list order.
    QList<int> selecionadas() const;

    QListWidget& lstSelecao() { return *lstSelecao_; }
    QPushButton& cmdVisualizar() { return *cmdVisualizar_; }
    QPushButton& cmdImprimir() { return *cmdImprimir_; }
    QPushButton& cmdSelecionarTodos() { return *cmdSelecionarTodos_; }

private:
    void escolher(std::int16_t acao);
    void cmdSelecionarTodos_Click();

    QListWidget* lstSelecao_;
    QPushButton* cmdVisualizar_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdSelecionarTodos_;
};

} // namespace RELATORIOS_NAMESPACE
