#pragma once

#include "transmit/Nestrel/GeracaoArquivo.h"

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Calvetro {
class ctl_MASK;
}
namespace Hulvane {
class ConsistirQOR;
}

namespace Nestrel {

class ListaDeclaracoes;

// The transmission window: four tabs, the consistent normal, substitutive and coligida declarations of the
// current database and the declarations not consistent yet. Each tab filters its list by a reference month
// typed in its box; the three first also by generation state ("Geradas", "Não Geradas"). From every tab one
// declaration can be opened for editing (AbreQOR); the last tab checks the selected declarations and leads
// to the batch check (VeficaConsistencia).
//
// The set-up (Inicializa) runs when the window is shown: the six boxes checked, every list of every month.
// A month box filters only by a valid month (01 to 12 of a four-digit year): an incomplete or impossible one
// leaves the list with its last valid filter. The handlers of the month boxes end silently on an error;
// the others leave theirs to the host's guard.
class ctl_Transmissao : public QWidget {
    Q_OBJECT

public:
    explicit ctl_Transmissao(QWidget* parent = nullptr);
    ~ctl_Transmissao() override;

    // The consistency check of the declarations not consistent, created by the first run.
    Hulvane::ConsistirQOR* ConsisTodas() const { return ConsisTodas_.get(); }
    void setConsisTodas(std::unique_ptr<Hulvane::ConsistirQOR> consistir);

    // Every box checked, every list rebuilt for every month, the focus in the normal tab's month box.
    void Inicializa();

    enum Aba { AbaNormais, AbaSubstitutivas, AbaColigidas, AbaInconsistentes, Abas };

    QTabWidget* SSTab1;
    std::array<QLabel*, Abas> rotulos{};
    Calvetro::ctl_MASK* txtRef;
    Calvetro::ctl_MASK* txtRefSubstitutivas;
    Calvetro::ctl_MASK* txtRefColigidas;
    Calvetro::ctl_MASK* txtRefInconsistentes;
    ListaDeclaracoes* ListViewTransmissão;
    ListaDeclaracoes* ListViewSubstitutivas;
    ListaDeclaracoes* ListViewColigidas;
    ListaDeclaracoes* ListViewInconsistentes;
    QCheckBox* ChkTransmitidas;
    QCheckBox* ChkNãoTransmitidas;
    QCheckBox* ChkGeradas;
    QCheckBox* ChkNãoGeradas;
    QCheckBox* ChkGeradasColigidas;
    QCheckBox* ChkNãoGeradasColigidas;
    QPushButton* butTransmitir;
    QPushButton* ButSubstitutiva;
    QPushButton* ButColigida;
    QPushButton* EditaNormais;
    QPushButton* cmdEditaSubstitutivas;
    QPushButton* cmdEditaColigidas;
    QPushButton* butEditar;
    QPushButton* ConsisteTodas;
    QPushButton* VerificaConsis;
    // By the old element index: 0 normal, 1 substitutive, 2 not consistent, 3 coligida.
    std::array<QPushButton*, 4> ButFechar{};

    // The generation of the transmission file of the rows selected in the type's list (GeracaoArquivo,
    // with this window's clock and the dialogs in use), after which every list is set up again.
    void butTransmitir_Click();
    void ButSubstitutiva_Click();
    void ButColigida_Click();
    // The clock of the file names and of the generation dates.
    void setRelogio(std::function<QDateTime()> relogio) { relogio_ = std::move(relogio); }

    // The rows of the last generation in writing order: IE with year and month, IE, "20/" and reference.
    QTreeWidget* Lord = nullptr;

    // A row of the not-consistent list was chosen by the user since the set-up or since its tab was entered.
    bool SelecionouInconsistentes() const { return selecionouInconsistentes_; }

signals:
    void Fechar();
    // The row's IE and its reference text as the list shows it (a RES row with its half-year).
    void AbreQOR(const QString& IE, const QString& Ref);
    void VeficaConsistencia();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Pagina {
        Calvetro::ctl_MASK* referencia;
        ListaDeclaracoes* lista;
    };
    void montaTela();
    void ligaEventos();
    Pagina& pagina(int aba) { return paginas_[static_cast<std::size_t>(aba)]; }
    void SSTab1_Click(int aba);
    void referenciaEntrou(int aba);
    void referenciaMudou(int aba);
    void aplicaReferencia(int aba);
    void caixaClicada(int aba);
    void edita(int aba);
    void abreLinha(QTreeWidgetItem* linha);
    void ConsisteSelecionadas();

    void gera(GeracaoArquivo::Tipo tipo, ListaDeclaracoes* lista);

    std::array<Pagina, Abas> paginas_{};
    bool Inicializando = false;
    bool selecionouInconsistentes_ = false;
    std::unique_ptr<Hulvane::ConsistirQOR> ConsisTodas_;
    std::function<QDateTime()> relogio_ = &QDateTime::currentDateTime;
};

} // namespace Nestrel
