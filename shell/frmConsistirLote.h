#pragma once

#include <QDialog>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Hulvane {
class ctl_Consistir;
}
namespace platform::db {
class Database;
}

namespace QOR {

class FormMORV;

// The batch check: every declaration of the open file in two lists, not consistent and consistent. A row
// clicked goes to the consistency screen, which shows what the rules find in it; "Consistir" stamps the
// declaration handed to the screen when nothing is left open; a double click opens the row's declaration
// in the main window. Closing through the screen leads back to the transmission window.
class frmConsistirLote : public QDialog {
    Q_OBJECT

public:
    explicit frmConsistirLote(FormMORV& janela);
    ~frmConsistirLote() override;

    // The screen's close button closed the window: the transmission window comes next.
    bool voltarATransmissao() const { return voltarATransmissao_; }

    QTabWidget* SSTab1;
    QTreeWidget* LvNaoConsistidas;
    QTreeWidget* LvConsistidas;
    QPushButton* Consistir;
    Hulvane::ctl_Consistir* ctl_Consistir1;

    enum Coluna { ColIE, ColRazaoSocial, ColReferencia, ColNroQOR, ColCNAE, Colunas };

public slots:
    // Every way out switches the screen's batch mode on first: its close button then asks nothing.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ConfigurarListas();
    void ListarPorDigitoIE(bool consistente);
    void ListarPorAnoMes(bool consistente);
    void listar(bool consistente, bool porAnoMes);
    bool LerDeclaracaoSelecionada(bool consistente);
    void PassarDeclaracaoAoControle();
    void AbrirDeclaracaoSelecionada();
    void ColumnClick(bool consistente, int coluna);
    void ItemClick(bool consistente, QTreeWidgetItem* item);
    void GotFocus(bool consistente);
    void SSTab1_Click(int aba);
    void Consistir_Click();
    QTreeWidget* lista(bool consistente) const { return consistente ? LvConsistidas : LvNaoConsistidas; }

    FormMORV& janela_;
    std::shared_ptr<platform::db::Database> banco_;
    platform::Value IELote;
    platform::Value RefLote;
    platform::Value NroQORLote;
    platform::Value CNAELote;
    bool OrdemConsistidas = false;
    bool OrdemNaoConsistidas = false;
    bool voltarATransmissao_ = false;
};

} // namespace QOR
