#pragma once

#include "platform/ui/PastaAbas.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;

namespace Dulmeno {
class qvCtlContribuinte;
}
namespace Pelrond {
class qvCtlEntradas;
}
namespace Jembrot {
class qvCtlSaidas;
}
namespace Abrelto {
class qvCtlEntradaInter;
}
namespace Zolbrin {
class qvCtlSaidasInter;
}
namespace Elvaskin {
class qvCtlTorluMain;
}

namespace QV {

class Declaracao;
class FrmImpPrf;
class MenuContribuinte;
class MenuExercicio;
class QuadroFixo;
class Relatorios;

// The QV program's main window: the menus, the header naming the current taxpayer, fiscal year and type,
// and the tab folder `Pastas`, whose pages host the entry screens and the framing declaration. It owns no
// business data: the screens write through themselves; the window shows and hides pages and keeps the
// loaded declaration's consistency flag, type and agreement answer up to date.
class FrmPrincipal : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmPrincipal(QWidget* parent = nullptr);
    ~FrmPrincipal() override;

    static constexpr int NumeroAbas = 7;

    QTabWidget& Pastas() { return *Pastas_; }
    Dulmeno::qvCtlContribuinte& ctlContribuinte() { return *qvCtlContribuinte_; }
    Pelrond::qvCtlEntradas& ctlEntradas() { return *qvCtlEntradas_; }
    Jembrot::qvCtlSaidas& ctlSaidas() { return *qvCtlSaidas_; }
    Abrelto::qvCtlEntradaInter& ctlEntradaInter() { return *qvCtlEntradaInter_; }
    Zolbrin::qvCtlSaidasInter& ctlSaidasInter() { return *qvCtlSaidasInter_; }
    Elvaskin::qvCtlTorluMain& ctlTorlu() { return *qvCtlTorlu_; }
    QuadroFixo& quadro() { return *quadro_; }
    Declaracao& declaracao() { return *declaracao_; }
    MenuContribuinte& menuContribuinte() { return *menuContribuinte_; }
    MenuExercicio& menuExercicio() { return *menuExercicio_; }

    // The header's value labels.
    QLabel* exercicioSel;
    QLabel* IESel;
    QLabel* RSSel;
    QLabel* TGSel;
    // "Sim" (0) and "Não" (1) of the framing declaration.
    std::array<QRadioButton*, 2> OptDeclaro{};

    QMenu* mnexercicio;
    // A menu item by its name (mnImprimir, mnnormal, ...).
    QAction* item(const QString& nome) const;

    // The print command: the report catalogue with the reports of the current tab preselected.
    void Imprimir();
    // Hides the declaration and the Exercício menu: the four file commands begin so.
    void OcultarTudo();
    // The check window on the loaded declaration, modal.
    void Consistir();
    // The pre-formatted import window, not modal: one at a time, since it has one scratch database.
    void ImportarPreFormatado();
    // The declaration import ("Importar") or export ("Exportar") window, modal.
    void ImportarExportar(const QString& modo);
    // The generate window, modal.
    void Gerar();
    // The About window, modal.
    void Sobre();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void montarCabecalho(QWidget* central);
    void montarPastas();
    QWidget* paginaEnquadramento();
    void montarMenus();
    void Form_Load();
    void ligarTelas();
    // Each monthly screen's event sets both interstate tabs: its own from the event, the other from the
    // sister screen; never before the fiscal year 2001.
    void PastaInterestadual(bool entradas, bool habilita);

    platform::PastaAbas* Pastas_;
    Dulmeno::qvCtlContribuinte* qvCtlContribuinte_;
    Pelrond::qvCtlEntradas* qvCtlEntradas_;
    Jembrot::qvCtlSaidas* qvCtlSaidas_;
    Abrelto::qvCtlEntradaInter* qvCtlEntradaInter_;
    Zolbrin::qvCtlSaidasInter* qvCtlSaidasInter_;
    Elvaskin::qvCtlTorluMain* qvCtlTorlu_;
    std::unique_ptr<QuadroFixo> quadro_;
    std::unique_ptr<Declaracao> declaracao_;
    std::unique_ptr<MenuContribuinte> menuContribuinte_;
    std::unique_ptr<MenuExercicio> menuExercicio_;
    std::unique_ptr<Relatorios> relatorios_;
    QPointer<FrmImpPrf> impPrf_;
};

} // namespace QV
