#pragma once

#include "editors/Gorvent/Variant.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

// moc cannot read the C++20 library headers behind platform/Value.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Value.h"
#endif

class QComboBox;
class QLabel;
class QPushButton;

#if GORVENT_QV
namespace Marsolt {
class TORLU;
}
namespace Fornalt {
class qvCtlCurrencyBox;
}
namespace Lornak {
class qvCtlListaGrid;
}
#else
namespace Fenlow {
class TORLU;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace Oskavin {
class ctl_ListaGrid;
}
#endif
namespace platform::db {
class Database;
}

namespace GORVENT_NAMESPACE {

#if GORVENT_QV
using Linha = Marsolt::TORLU;
using CaixaValor = Fornalt::qvCtlCurrencyBox;
using Grade = Lornak::qvCtlListaGrid;
#else
using Linha = Fenlow::TORLU;
using CaixaValor = Kesmalt::ctl_CurrencyBox;
using Grade = Oskavin::ctl_ListaGrid;
#endif

// The values of a municipal-share code that has one value per municipality of the home state (codes 1.x and
// 2.x): the code's description and notice, the list of municipalities with their values and total, and the
// boxes in which a municipality is chosen (only those not yet listed for the code are offered) and its value
// typed. A new entry is stored once its municipality is accepted; every value and removal is stored at once;
// each stored change is reported with `Alterou`.
//
// The host hands the control the declaration (-1 leaves it as it was), then the code each time the code is
// shown: only setting the code loads. Errors of the database reach the caller of the setters; during a
// user's action they are shown in an "Atenção!" box.
class GORVENT_CONTROL : public QWidget {
    Q_OBJECT

public:
    // 0 no entries, 1 browsing, 2 inserting; 3 (removing) and 4 (cancelling an insertion) end in 0 or 1.
    enum EstadoEdicao : std::uint8_t { SemEntradas, Navegando, Inserindo, Removendo, Cancelando };

    explicit GORVENT_CONTROL(QWidget* parent = nullptr);
    ~GORVENT_CONTROL() override;

    platform::Value GORVENT_DECLARACAO() const { return declaracao_; }
    void GORVENT_SET_DECLARACAO(const platform::Value& vNewValue);
    platform::Value CódTORLU() const { return codigo_; }
    void setCódTORLU(const platform::Value& vNewValue);
    std::uint8_t Estado() const { return estado_; }
    void setEstado(std::uint8_t novo);

    void InsTORLU();
    // The grid row (1 to `Rows`) of the entry `sCódigo`; 0 when none.
    int ExisteCódigo(const platform::Value& sCódigo) const;
    void DelTORLUSel(const platform::Value& sCódigo);
    void CarregaMunicípiosTORLU();
    void RemoveCmbMunicípio(const QString& pMunicípio);
    void InsereCmbMunicípio(const QString& pMunicípio);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Alterou();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void ligaEventos();
    bool semDeclaracao() const;

    QString CódigoSelecionado() const;
    void GuardaCódigo(const QString& codigo);
    void FormataGrade();
    void AtualizaTotal(const QString& novo, const QString& antigo);
    int PosiçãoNoCombo(const QString& nome) const;
    void CarregaLista();
    void mostraLinhaAtual();
    void selecionaLinha(int linha);

    QString NomeMunicípio(const QString& texto) const;
    bool MunicípioVálido(const QString& texto) const;
    QString CódigoMunicípio(const QString& texto) const;

    void butInserir_Click();
    void butRemover_Click();
    void butVerificar_Click();
    void cmbMunicípio_GotFocus();
    void cmbMunicípio_Click();
    void cmbMunicípio_LostFocus();
    void txtValor_Change();
    bool teclaDoControle(int codigo);

    QLabel* lblDescrição_;
    QLabel* lblAlerta_;
    Grade* LstMunicípioValor_;
    QLabel* lblTotal_;
    QComboBox* cmbMunicípio_;
    CaixaValor* txtValor_;
    QPushButton* butVerificar_;
    QPushButton* butInserir_;
    QPushButton* butRemover_;
    QWidget* PassaFoco_;

    platform::Value declaracao_;
    platform::Value codigo_;
    std::uint8_t estado_ = SemEntradas;
    QString caminho_;
    std::shared_ptr<platform::db::Database> banco_;
    std::unique_ptr<Linha> linha_;
    QString nomeLembrado_;
    // On while the control fills the boxes itself.
    bool mostrando_ = false;
    bool saindoDoMunicipio_ = false;
};

} // namespace GORVENT_NAMESPACE
