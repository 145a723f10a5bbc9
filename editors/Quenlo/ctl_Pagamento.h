#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace Calvetro {
class ctl_MASK;
}
namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace Oskavin {
class FlexGrid;
}
namespace platform::db {
class Database;
}
namespace Fenlow {
class Pagamento;
}

namespace Quenlo {

class ExibeGuia;
class PerguntaVUNE;

// The payments that split a declaration's tax to pay (own operations or tax substitution) into at most
// five dated payments, each edited in place in the list, and the payment slip of the selected one.
class ctl_Pagamento : public QWidget {
    Q_OBJECT

public:
    explicit ctl_Pagamento(QWidget* parent = nullptr);
    ~ctl_Pagamento() override;

    std::int32_t NroQOR() const { return nroQor_; }
    // -1 is ignored; any other number binds the list to the current declaration file and reference.
    void setNroQOR(std::int32_t numero);
    bool OpPróprias() const { return opProprias_; }
    void setOpPróprias(bool proprias) { opProprias_ = proprias; }
    QString ImpostoARecolher() const;
    void setImpostoARecolher(const QString& texto);

    // The slips ask their extra values here; the modal dialog unless a test puts its own.
    void setPergunta(std::unique_ptr<PerguntaVUNE> pergunta);
    // The slip is previewed by the slip report unless a test looks at it itself.
    void setExibir(std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir);

    void CarregaPagamentos();

    Oskavin::FlexGrid& ListaGrid() const { return *grid_; }
    Calvetro::ctl_MASK& txtData() const { return *txtData_; }
    Kesmalt::ctl_CurrencyBox& txtValor() const { return *txtValor_; }
    QLabel& txtTotal() const { return *txtTotal_; }
    QPushButton& btInserir() const { return *btInserir_; }
    QPushButton& btExcluir() const { return *btExcluir_; }
    QPushButton& btVUNE() const { return *btVUNE_; }
    QPushButton& btSair() const { return *btSair_; }

    // Stores the payment being edited; false while the user must correct it.
    bool ValidaPagamento();
    void Cancela();

signals:
    void Sair();
    void Alterou();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormataListaPagamentos();
    void insere();
    void EditaPagamento();
    void exclui();
    void sai();
    void imprime();
    bool recusa(bool& flag, const QString& mensagem, QWidget* foco);
    void focoMudou(QWidget* antes, QWidget* agora);

    std::int32_t nroQor_ = 0;
    bool opProprias_ = true;
    QString referencia_;
    QString caminho_;
    std::unique_ptr<Fenlow::Pagamento> pagamento_;
    std::unique_ptr<PerguntaVUNE> pergunta_;
    std::unique_ptr<ExibeGuia> exibeGuia_;
    std::function<void(const std::shared_ptr<platform::db::Database>&)> exibir_;
    bool editando_ = false;
    bool validando_ = false;
    QString chaveEditada_;
    bool flagData_ = false;
    bool flagValor_ = false;
    bool flagRepetida_ = false;

    Oskavin::FlexGrid* grid_;
    Calvetro::ctl_MASK* txtData_;
    Kesmalt::ctl_CurrencyBox* txtValor_;
    Kesmalt::ctl_CurrencyBox* txtImpostoARecolher_;
    QLabel* txtTotal_;
    QPushButton* btInserir_;
    QPushButton* btExcluir_;
    QPushButton* btVUNE_;
    QPushButton* btSair_;
};

} // namespace Quenlo
