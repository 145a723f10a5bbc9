#pragma once

#include <QDate>
#include <QTreeWidget>
#include <optional>

class QCheckBox;

namespace Nestrel {

// One list of the transmission window: the consistent declarations of one type (normal, substitutive,
// coligida), or the declarations not consistent yet, of any type. Its columns are the taxpayer's IE (the
// row text), the company name, the reference, the date and time of generation (not in the list of
// declarations not consistent) and, hidden, the declaration number by which the window finds the row's
// declaration.
//
// The filters: the month (none: every month) and, for the three consistent lists, the two boxes of the
// generation state; the window owns the boxes and decides when a list is filled. The fills read the
// current database (BancoAtual) and raise its errors.
class ListaDeclaracoes : public QTreeWidget {
    Q_OBJECT

public:
    enum class Tipo { Normais = 1, Substitutivas = 2, Coligidas = 3, Inconsistentes };
    enum Coluna { ColIE, ColRazaoSocial, ColReferencia, ColDataHora, ColNroQOR, Colunas };

    explicit ListaDeclaracoes(Tipo tipo, QWidget* parent = nullptr);

    Tipo tipo() const { return tipo_; }
    // The boxes "Geradas" and "Não Geradas" whose state the fills of a consistent list follow.
    void setCaixas(QCheckBox* geradas, QCheckBox* naoGeradas);

    std::optional<QDate> filtro() const { return filtro_; }
    void setFiltro(std::optional<QDate> mes) { filtro_ = mes; }

    // Adds the columns and sets the list up, the first time only.
    void MontaColunas();
    bool colunasMontadas() const { return colunasMontadas_; }
    // The rows, ordered by the last character of the IE.
    void Carrega();
    // The rows, ordered by reference year and month.
    void CarregaPorReferencia();

    // The declaration number and the reference text of a row.
    static QString nroQOR(const QTreeWidgetItem& linha) { return linha.text(ColNroQOR); }
    static QString referencia(const QTreeWidgetItem& linha) { return linha.text(ColReferencia); }
    // The selected rows from top to bottom.
    QList<QTreeWidgetItem*> linhasSelecionadas() const;

private:
    void preenche(bool porReferencia);
    void cabecalhoClicado(int coluna);
    bool consistente() const { return tipo_ != Tipo::Inconsistentes; }

    Tipo tipo_;
    QCheckBox* geradas_ = nullptr;
    QCheckBox* naoGeradas_ = nullptr;
    std::optional<QDate> filtro_;
    bool colunasMontadas_ = false;
    // Flipped by every heading click: one click sorts, the next restores the first order.
    bool ordemColuna_ = false;
};

} // namespace Nestrel
