#pragma once

#include "platform/ui/PastaAbas.h"
#include "shell/EstadoShell.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>

class QScrollArea;
class QTabWidget;

namespace Fenlow {
class ICMS;
}
namespace Istrevan {
class ctl_TORLU;
}
namespace Nobrelt {
class ctl_ICMS;
}
namespace Quarvel {
class ctl_ICMSST;
}
namespace Orvanta {
class ctl_CFOPs;
}
namespace Restova {
class ctl_CFOPSaida;
}
namespace Sarnoth {
class ctl_RegistroExp;
}
namespace Ulmarek {
class ctl_CFOPEntrada;
}
namespace Vendrasc {
class ctl_Contribuinte;
}
namespace Yarrenx {
class ctl_ZFMALC;
}
namespace Wolvane {
class RefInterface;
}
namespace Pelmar {
class Relatorios;
}

namespace QOR {

class MenuArquivo;
class Menus;
class QuadroFixo;

// The main window and the program's run: its load sets the run up, its first activation shows the
// opening screen, closing it ends the run.
class FormMORV : public QMainWindow {
    Q_OBJECT

public:
    // When the single-file mode's database is opened at the first load: at once, or once the window has
    // painted itself on the screen (the program's own start, so that the window shows before the file is
    // repaired, its keys derived and it is opened). Until then the menus are off.
    enum class Partida { AbrirJa, AbrirAoMostrar };

    explicit FormMORV(QWidget* parent = nullptr, Partida partida = Partida::AbrirJa);
    ~FormMORV() override;

    static constexpr int NumeroAbas = 9;
    static constexpr int AbaICMS = 6;
    static constexpr int AbaICMSST = 7;
    static constexpr int AbaRegistroExp = 8;
    // The smallest screen the program supports; the window fits it.
    static constexpr QSize TamanhoMinimoTela{800, 600};

    EstadoShell& estado() { return estado_; }
    Menus& menus() { return *menus_; }
    QuadroFixo& quadro() { return *quadro_; }
    MenuArquivo& arquivo() { return *arquivo_; }
    Vendrasc::ctl_Contribuinte& ctl_Contribuinte() { return *ctl_Contribuinte_; }
    Orvanta::ctl_CFOPs& ctl_CFOPs() { return *ctl_CFOPs_; }
    Restova::ctl_CFOPSaida& ctl_CFOPSaida() { return *ctl_CFOPSaida_; }
    Ulmarek::ctl_CFOPEntrada& ctl_CFOPEntrada() { return *ctl_CFOPEntrada_; }
    Yarrenx::ctl_ZFMALC& ctl_ZFMALC() { return *ctl_ZFMALC_; }
    Istrevan::ctl_TORLU& ctl_TORLU() { return *ctl_TORLU_; }
    Sarnoth::ctl_RegistroExp& ctl_RegistroExp1() { return *ctl_RegistroExp1_; }
    Nobrelt::ctl_ICMS& ctl_ICMS() { return *ctl_ICMS_; }
    Quarvel::ctl_ICMSST& ctl_ICMSST() { return *ctl_ICMSST_; }
    // The reference interface, created at the first load and kept for the program's life.
    Wolvane::RefInterface& referencias() { return *referencias_; }
    // The assessment of the loaded declaration, created on first use.
    Fenlow::ICMS& ICMSAtual();

    // FormMORV.MarcaQorInconsistente: the loaded declaration is no longer consistent. A failure (no row, no
    // database) leaves the edit as it is and says nothing.
    void MarcaQorInconsistente();
    // The declaration-type commands: 1 normal, 2 substitutive, 3 coligida (after a confirmation).
    void MudarTipo(int tipo);
    QTabWidget& Pastas() { return *pastas_; }
    // The page hosting the editor of tab `aba` (0 to 8): an editor goes into its layout. The tab shows the
    // page through a scroll area.
    QWidget* pagina(int aba) const;
    // The export-registration tab (8), shown or left out: without it the strip has eight tabs. Its page
    // stays, with the editor it hosts.
    void mostrarAbaRegistroExp(bool mostrar);

    // The print command: the report catalogue for the loaded declaration, with the reports of the
    // current tab preselected.
    void Imprimir();
    // The catalogue's preselection for tab `aba`: bit i preselects catalogue row i; 0 outside the tabs.
    static std::int32_t MascaraImpressao(int aba);
    // The report catalogue, created at the first load and kept for the program's life; a test may put
    // its own in place.
    Pelmar::Relatorios& relatorios() { return *relatorios_; }
    void definirRelatorios(std::unique_ptr<Pelmar::Relatorios> relatorios);

    // The windows left open for the loaded declaration (its payments) closed: the declaration or its file
    // is going, and nothing of theirs may reach the next one.
    void fecharJanelasDaDeclaracao();

    // The load steps: run at start and again by the close-file command to return to the start state.
    void carregar();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ativar();
    void abrirAdiado();
    void descarregar();
    void mostrarTelaAbertura();
    void ligarMenus();
    void hospedarEditores();
    void Wolvane_MudouReferencia(bool* FoiCancelado);
    void focarEditorDaAba(int aba);

    EstadoShell estado_;
    Menus* menus_;
    QuadroFixo* quadro_;
    platform::PastaAbas* pastas_;
    std::array<QScrollArea*, NumeroAbas> paginas_{};
    std::unique_ptr<MenuArquivo> arquivo_;
    Vendrasc::ctl_Contribuinte* ctl_Contribuinte_ = nullptr;
    Orvanta::ctl_CFOPs* ctl_CFOPs_ = nullptr;
    Restova::ctl_CFOPSaida* ctl_CFOPSaida_ = nullptr;
    Ulmarek::ctl_CFOPEntrada* ctl_CFOPEntrada_ = nullptr;
    Yarrenx::ctl_ZFMALC* ctl_ZFMALC_ = nullptr;
    Istrevan::ctl_TORLU* ctl_TORLU_ = nullptr;
    Sarnoth::ctl_RegistroExp* ctl_RegistroExp1_ = nullptr;
    Nobrelt::ctl_ICMS* ctl_ICMS_ = nullptr;
    Quarvel::ctl_ICMSST* ctl_ICMSST_ = nullptr;
    Wolvane::RefInterface* referencias_ = nullptr;
    std::unique_ptr<Fenlow::ICMS> icms_;
    std::unique_ptr<Pelmar::Relatorios> relatorios_;
    bool telaAberturaMostrada_ = false;
    bool aberturaAdiada_ = false;
    bool aberturaAgendada_ = false;
    bool descarregado_ = false;
};

} // namespace QOR
