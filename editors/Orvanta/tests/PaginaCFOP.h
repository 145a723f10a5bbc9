#pragma once

#include "controls/testing/ControlWindow.h"
#include "editors/Orvanta/tests/CfopFixture.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace Orvanta {
class ctl_CFOPs;
class ListaLinhas;
} // namespace Orvanta

namespace Orvanta::test {

QStringList textos(std::initializer_list<const char16_t*> lista);

// The CFOP lines page on a shown, active window, with what it raises recorded in order: "Entradas=1",
// "Saídas=0", "FMALC=1", "Alterou".
class PaginaCFOP : public CfopFixture {
protected:
    PaginaCFOP();

    // Hands the page the declaration as the main window does: its month, then its number.
    void abre(std::int32_t nroQor, const QString& mes);

    ListaLinhas* lista() const;
    QComboBox* combo() const;
    // The text box of money box `indice` (1 to 8), where the user types.
    QLineEdit* caixa(int indice) const;
    bool caixaHabilitada(int indice) const;
    QPushButton* botao(const char* nome) const;
    QString totalEntradas(int coluna) const;
    QString totalSaidas(int coluna) const;
    QString descricao() const;
    QString celula(int linha, int coluna) const;
    QStringList codigosDaLista() const;
    QStringList ofertados() const;
    int larguraDaLista() const;

    void clica(QPushButton* botao);
    void clicaLinha(int linha);
    // Starts a new line with the insert button, types the code and leaves the combo box with `saida`.
    void digitaCodigo(const QString& codigo, Qt::Key saida = Qt::Key_Tab);
    // Types into money box `indice` after it got the focus (its whole text then selected).
    void digitaValor(int indice, const QString& texto);
    QWidget* focado() const { return janela.focused(); }
    int alteracoes() const { return static_cast<int>(eventos.count(QStringLiteral("Alterou"))); }
    // The events other than `Alterou`, in order.
    QStringList abas() const;

    platform::test::ControlWindow janela;
    ctl_CFOPs* pagina = nullptr;
    QStringList eventos;
};

} // namespace Orvanta::test
