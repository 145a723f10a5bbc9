#pragma once

#include "controls/testing/ControlWindow.h"
#include "editors/Orvanta/tests/CfopFixture.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Restova {
class ctl_CFOPSaida;
class ListaUFs;
} // namespace Restova

namespace Restova::test {

// The interstate exits page on a shown, active window, over a declaration file whose fixed tables are the
// shipped ones (the states among them). What the page raises is recorded in order: "ZFMALC=1", "Alterou".
class PaginaSaidas : public Orvanta::test::CfopFixture {
protected:
    PaginaSaidas();
    ~PaginaSaidas() override;

    // A declaration of the month "mm/yyyy", made the current reference.
    std::int32_t declaracaoDoMes(const QString& mes);
    // A state's row of a CFOP line (the state by its code, "01" for AC) with these amounts, the others 0.
    void estado(std::int32_t nroQor, const QString& cfop, const QString& uf,
                std::initializer_list<std::pair<const char16_t*, platform::Currency>> valores = {});
    // Binds the page to the declaration and shows it, as the host does when its tab is chosen.
    void abre(std::int32_t nroQor);
    // Hides and shows the page again.
    void mostraDeNovo();

    ListaUFs* lista() const;
    QComboBox* comboCFOP() const;
    QComboBox* comboUF() const;
    QLineEdit* caixa(int indice) const;
    QWidget* controle(const QString& nome) const;
    QLabel* rotulo(const QString& nome) const;
    QString texto(const QString& nome) const;
    bool vermelho(const QString& nome) const;
    QPushButton* botao(const char* nome) const;
    QStringList siglasDaLista() const;
    QStringList celulas(int indice) const;
    // Left edge and width of a control in twips, as the page placed it.
    std::pair<int, int> horizontal(const QString& nome) const;
    int topo(const QString& nome) const;

    // Starts a new state with the insert button, types the letters and leaves the combo with `saida`.
    void digitaUF(const QString& sigla, Qt::Key saida = Qt::Key_Return);
    // Types into box `indice` after it got the focus, then leaves it with Tab.
    void digitaValor(int indice, const QString& texto);
    QWidget* focado() const { return janela.focused(); }
    int alteracoes() const { return static_cast<int>(eventos.count(QStringLiteral("Alterou"))); }
    QStringList avisos() const;
    std::int32_t linhasUF(std::int32_t nroQor, const QString& cfop) const;
    platform::Value valorUF(std::int32_t nroQor, const QString& cfop, const QString& uf,
                            const QString& coluna) const;

    platform::test::ControlWindow janela;
    ctl_CFOPSaida* pagina = nullptr;
    QStringList eventos;
};

} // namespace Restova::test
