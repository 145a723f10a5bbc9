#pragma once

#include "transmit/troca/ListaTroca.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Calvetro {
class ctl_MASK;
}

namespace Falquor {

// The export of declarations: lists the declarations of the current database with their taxpayer, by the
// month typed in the reference box (none: every month), and copies the selected ones, with their taxpayer
// and child rows but no payments, into a new declaration file the user names.
//
// The set-up (list columns once, filter, fill, the focus in the box) runs when the control is shown and
// after each export, never on a repaint: a run's selection is read before its dialogs open. The new file
// is built beside the target and takes its place only when complete, so an existing file answered Yes is
// never lost before its replacement exists; a file open in the workspace (the current database among
// them) is refused as target. Database errors of a run go to the host's guard, the target untouched.
class ctl_ExportarQORs : public QWidget {
    Q_OBJECT

public:
    // The list's columns: the four of the exchange lists, then the reference as "yyyymm", by which the
    // reference column sorts.
    enum Coluna { ColIE, ColRazaoSocial, ColReferencia, ColNroQOR, ColRefOculta, Colunas };

    explicit ctl_ExportarQORs(QWidget* parent = nullptr);
    ~ctl_ExportarQORs() override;

    void Inicializa();

    QLabel* LblReferência;
    Calvetro::ctl_MASK* txtRef;
    QTreeWidget* ListViewQORs;
    QPushButton* butExportar;
    QPushButton* ButFechar;

signals:
    void Fechar();
    void InicioImportacao();
    void NoMeio();
    void FimImportacao();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ConfiguraLista();
    void AjustaColunaRazaoSocial();
    void PreencheLista();
    // The chosen path, or empty text when the dialog was cancelled.
    QString EscolheArquivo();
    void referenciaEntrou();
    void aplicaReferencia();
    void cabecalhoClicado(int coluna);
    void exporta();
    void gravaArquivo(const QString& alvo, const QList<std::optional<std::int32_t>>& linhas);

    Troca::FiltroReferencia filtro_;
    int chaveOrdem_ = 0;
    bool descendente_ = false;
};

} // namespace Falquor
