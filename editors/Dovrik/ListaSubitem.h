#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "editors/Dovrik/RegrasSubitem.h"
#include "platform/Value.h"
#endif

class QLabel;
class QPushButton;

namespace Fenlow {
class Ocorrência;
class Ocorrências;
} // namespace Fenlow
namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace Mizvandt {
class ctl_IER;
}
namespace Oskavin {
class ctl_ListaGrid;
}
namespace Ostrevin {
class ctl_OutHip;
}
namespace platform::db {
class Database;
}

namespace Dovrik {

// The occurrences of one sub-item group of a declaration, for its own operations or for tax substitution:
// the group's codes of the fixed catalogue, each with the value the declaration holds for it, then the
// declaration's free other-hypothesis rows of the group, and the running total under them. A row opens
// by double-click or Enter: a value box over the row, the sender list of the older references, the
// other-hypothesis row, or a detail dialog, as the code and the reference month decide; some codes are
// refused by their period or by a partner that holds a value. Every stored change raises `Alterou`; the
// close button raises `Sair`.
//
// The host sets `opPróprias` and `NroQOR` first, then `GrupoSubitem`, which loads the list, then
// `ICMS_ST`. Database failures of loading reach the caller of `setGrupoSubitem`; those of the user's
// actions are shown in an "Atenção!" box.
class ListaSubitem : public QWidget {
    Q_OBJECT

public:
    // The list's columns.
    enum Coluna { ColSequencia, ColCodigo, ColOcorrencia, ColFLegal, ColValor, ColChave };
    static constexpr int AlturaLinha = 1957; // twips

    explicit ListaSubitem(QWidget* parent = nullptr);
    ~ListaSubitem() override;

    QString GrupoSubitem() const { return grupo_; }
    // Loads the group's list and lays it out.
    void setGrupoSubitem(const QString& grupo);
    std::int32_t NroQOR() const;
    // Finds the open database of the context; loads nothing.
    void setNroQOR(std::int32_t numero);
    bool opPróprias() const { return opProprias_; }
    void setOpPróprias(bool proprias) { opProprias_ = proprias; }
    QString ICMS_ST() const;
    void setICMS_ST(const QString& texto);
    QString Total() const;
    void setTotal(const QString& texto);

    // Stores the value a detail dialog handed back as the value of the row being edited.
    void AtualizaValorTotal(const platform::Value& valor);
    // 1, 2 or 0 as the current reference month lies before, after or in the cut-over month; 0 when either
    // is missing.
    std::int16_t RefData();

    // Stores what an open editor holds: the typed value, the sender list, the other-hypothesis row. Run by
    // the host however it closes, and when the list goes.
    void ConcluiEdicao();

    // The host's design data: "NroQOR", "Total", "OpPróprias", "GrupoSubitem", in that order.
    void readProperties(const QVariantMap& stored);
    QVariantMap writeProperties() const;

    // The parts a host or a test reaches.
    Oskavin::ctl_ListaGrid& grade() const { return *ListaSubitem_; }
    Kesmalt::ctl_CurrencyBox& txtValor() const { return *txtValor_; }
    Kesmalt::ctl_CurrencyBox& txtTotal() const { return *txtTotal_; }
    Ostrevin::ctl_OutHip& outHip() const { return *ctl_OutHip_; }
    Mizvandt::ctl_IER& ier() const { return *ctl_IER_; }
    QPushButton& inserir() const { return *Inserir_; }
    QPushButton& fechar() const { return *ButFechar_; }
    // The double-click on the current row, as the grid raises it.
    void abreLinhaAtual();

    QSize sizeHint() const override;

signals:
    void Sair();
    void Alterou();

private:
    // A value cell's text for no amount.
    static inline const QString Zero = QStringLiteral("0,00");

    void montaTela();
    void ligaEventos();

    // Loading and layout.
    void CarregaOcorrencias();
    void FormataListaSubitem();
    void insereLinha(int linha, const QStringList& celulas);
    void tiraLinhaEmBranco();
    void tiraLinha(int linha);
    void mudouLinha();
    void rolou();
    void teclaNaGrade(std::int16_t* tecla);

    // Values (the value box, the sender list, the other hypotheses, the value handed back).
    void AtualizaTotalParcial(const QString& anterior, const QString& novo);
    void txtValor_GotFocus();
    void txtValor_Change();
    void txtValor_LostFocus();
    void gravaValor(const QString& valor, bool devolvido);
    void ctl_IER_GotFocus();
    void ctl_IER_msgValor();
    void ctl_IER_LostFocus();
    void ctl_OutHip_GotFocus();
    void ctl_OutHip_Change();
    void ctl_OutHip_LostFocus();
    void ListaSubitem_Atualizar();
    void Inserir_Click();

    // Opening a row.
    void ListaSubitem_DblClick();
    QString ValorDoSubitem(const QString& codigo);
    void AbreDetalheSubitem(Detalhe detalhe);
    void AbreEditorValor();
    void AbreEditorIER();
    void AbreEditorOutHip();
    void criaOcorrenciaDaLinha(int linha);
    int topoDoEditor(int deslocamento) const;
    void mostraSobreLinha(QWidget* editor, int largura);

    Fenlow::Ocorrência& ocorrencia();
    QString celula(int linha, int coluna) const;
    void poeCelula(int linha, int coluna, const QString& texto);
    void focoMudou(QWidget* agora);

    Oskavin::ctl_ListaGrid* ListaSubitem_;
    Kesmalt::ctl_CurrencyBox* txtTotal_;
    QLabel* lblTotal_;
    QPushButton* Inserir_;
    QPushButton* ButFechar_;
    QLabel* lblAuxilio_;
    Kesmalt::ctl_CurrencyBox* txtValor_;
    Mizvandt::ctl_IER* ctl_IER_;
    Ostrevin::ctl_OutHip* ctl_OutHip_;

    QString grupo_;
    bool opProprias_ = true;
    QString CaminhoBanco_;
    std::shared_ptr<platform::db::Database> BancoAberto_;
    std::unique_ptr<Fenlow::Ocorrência> OcorrenciaDaLista_;
    int LinhaEditada_ = 0;
    QString UltimoValorTxt_;
    QString UltimoValorIER_;
    QString UltimoValorOutHip_;
    bool EditandoIER_ = false;
    bool EditandoOutHip_ = false;
    QString ReferenciaAtual_;
    // Whether the grid shows the blank row of a list without rows.
    bool linhaEmBranco_ = true;
    // On while the list itself writes the value box.
    bool mostrando_ = false;
    bool focoNoOutHip_ = false;
    bool focoDentro_ = false;
};

} // namespace Dovrik
