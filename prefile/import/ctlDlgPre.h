#pragma once

#include "data/database/MantemDB.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class QDate;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace platform::db {
class Database;
}
namespace Grasko {
class ConsistePrefor;
}
namespace Calvetro {
class ctl_MASK;
}

namespace Corvilt {

// The import of declarations from a pre-formatted file: the user picks the file, the reader checks it and
// leaves its declarations in a scratch file, the dialog lists them (all, or those of the month typed in
// "Referência:") and copies the selected ones, with every row that hangs on them, into the current file,
// asking before it replaces a declaration of the same taxpayer and month.
//
// The host drives a progress bar from the events: IniciouLeitura, then NoMeio per step, then
// FinalizouLeitura around a reading; IniciouImportacao, NoMeio, FinalizouImportacao around an import (an
// import cancelled or failed raises no end). Fechar asks the host to close.
//
// A file on a network path ("\\servidor\...") is read from a local copy; the path box shows the chosen
// name. Each reading has its own scratch file, closed and removed when the next reading starts and when
// the dialog goes.
class ctlDlgPre : public QWidget {
    Q_OBJECT

public:
    explicit ctlDlgPre(QWidget* parent = nullptr);
    ~ctlDlgPre() override;

    // Widths of the list's columns, in twips; the last one, hidden, carries the scratch declaration number.
    static constexpr int LarguraIE = 1600;
    static constexpr int LarguraRazaoSocial = 6800;
    static constexpr int LarguraReferencia = 1700;

    void butSelecionarArquivo_Click();
    void butImportar_Click();
    void cmdFim_Click();
    void txtRef_Change();
    void txtRef_Click();

    // The scratch file of the last sound reading, open; null before one.
    std::shared_ptr<platform::db::Database> bancoTemporario() const { return BDTemporario; }

    // The semester label of a regime-02 declaration's initial month: "MAR/JUN", "AGO/DEZ".
    static QString RotuloSemestre(const QDate& data);

signals:
    // Qt's meta-object compiler reads ASCII names only: the import's two events go without their accents.
    void Fechar();
    void IniciouLeitura();
    void NoMeio();
    void FinalizouLeitura();
    void IniciouImportacao();
    void FinalizouImportacao();

private:
    void montaTela();
    QString EscolheArquivoPre();
    void LeArquivoPre();
    void MontaColunas();
    void ListaDeclaracoes();
    void desmarcaTodas();
    // Closes and removes the scratch file of the last reading.
    void descartaTemporario();

    QLabel* Label1_;
    QLineEdit* txtArqPre_;
    QPushButton* butSelecionarArquivo_;
    QLabel* LblReferencia_;
    Calvetro::ctl_MASK* txtRef_;
    QTreeWidget* ListViewQORs_;
    QPushButton* butImportar_;
    QPushButton* cmdFim_;

    QString CaminhoArquivoPre;
    std::unique_ptr<Grasko::ConsistePrefor> ConsPre;
    std::optional<Fenlow::MantemDB> BancoDlg;
    std::shared_ptr<platform::db::Database> BDTemporario;
    std::shared_ptr<platform::db::Database> BDCorrente;
    QString CaminhoDbAtual;
    QString FiltroRef;
    bool ColunasCriadas = false;
    // The taxpayer tried last by an import of this dialog, whose step the next declaration skips.
    QString UltimoIE;

    // The scratch file of the last reading and the local copy of a network file.
    QString caminhoTemporario_;
    QString copiaLocal_;
};

} // namespace Corvilt
