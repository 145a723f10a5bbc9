#pragma once

#include "editors/Rondeval/ArquivoQOR40.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class Error;
}
namespace platform::db {
class Recordset;
}

namespace Rondeval {

// Copies taxpayers from the previous generation's file D_CONTR.DBF into `tblContribuinte` of the current
// file: the user picks the file, sees its taxpayers (IE, company name, CNPJ), selects rows and imports them;
// a taxpayer already present is replaced only when the user agrees.
//
// The import is one transaction. Cancelling at a question keeps what was written before it; any failure
// undoes the whole import and says so. A selected row whose IE is not twelve digits (or whose CGC makes no
// CNPJ) is refused before anything is written. The file's rows are looked up by their place in the file,
// and the table's by its key with a bound value.
//
// `Fechar` asks the host to close its window: after an import, on the "Fechar" button, and when the error
// policy says the window ends.
class ctl_CadastroQOR40 : public QWidget {
    Q_OBJECT

public:
    explicit ctl_CadastroQOR40(QWidget* parent = nullptr);

    // The answers of the error policy that the callers act on; any other ends the window.
    static constexpr std::uint8_t Pular = 3;   // skip the failed step
    static constexpr std::uint8_t Repetir = 6; // try the failed step again
    // How many times a locked file is tried again before the user is asked.
    static constexpr int TentativasBloqueio = 3;

    // The file choice: the dialog until a file that can be listed is chosen or the dialog is cancelled.
    void butSelecionarArquivo_Click();
    // The error policy: shows what the error calls for and answers Pular, Repetir or another answer.
    std::uint8_t TRATA_ERROS(const platform::Error& erro);
    // Reads the file named in the path box; raises on failure, leaving no row of it.
    void ABRE_BANCO();
    void IniProgressBar();
    void ProgressBar();
    void cmd_recupera_Click();
    void cmd_voltar_Click();

signals:
    void Fechar();

private:
    enum class Fim { Concluida, Cancelada, Falhou };
    struct Resultado {
        Fim fim;
        std::uint8_t resposta = Pular; // the policy's last answer after a failure
    };

    void montaTela();
    QString EscolheArquivo();
    void MontaColunas();
    void ListaContribuintes();
    // Refuses, with a message, a selection holding a row that the table cannot take.
    bool conferirSelecao(const QList<QTreeWidgetItem*>& selecionadas);
    Resultado importar(const QList<QTreeWidgetItem*>& selecionadas);
    // Runs `passo` under the error policy; false, with the policy's answer kept, when it failed for good.
    bool sobPolitica(const std::function<void()>& passo, std::uint8_t& resposta);
    std::uint8_t bloqueio();
    // Writes the file's row into the current row of `tblContribuinte` (new or being edited) and stores it.
    void ATUALIZA_MDB(platform::db::Recordset& contribuinte, const ArquivoQOR40::Linha& linha);

    QLabel* bl_recupera_;
    QLabel* Label1_;
    QLineEdit* txtNomeArquivo_;
    QPushButton* butSelecionarArquivo_;
    QTreeWidget* ListViewQORs_;
    QProgressBar* PrgLoad_;
    QPushButton* cmd_recupera_;
    QPushButton* cmd_voltar_;

    std::optional<ArquivoQOR40> arquivo_;
    int contagem_ = 0;
    int tentativas_ = 0;
    bool colunasMontadas_ = false;
};

} // namespace Rondeval
