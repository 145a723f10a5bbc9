#pragma once

#include "reports/engine/core/Documento.h"

#include <QPixmap>
#include <QString>
#include <memory>
#include <optional>

namespace Pradlin {

class frmImpressao;
class frmVisualizacao;

// The report document that every report object owns: built with the members of Documento, then shown in
// its own modeless preview window, printed on the system's printers or saved as a PDF file. All three draw
// the same pages through the same surface, so they show the same lines at the same places.
class Relatorio : public Documento {
public:
    Relatorio();
    ~Relatorio() override;

    // Also closes the preview.
    void Inicializar() override;
    // Opens a fresh preview on page 1 (closing an earlier one) and returns at once.
    void Exibir();
    // Closes the preview; the pages stay, to be shown or printed again.
    void Ocultar();
    // Prints every page once on the current printer, or first asks printer, copies and page range. On the
    // PDF printer the file is the one of the running batch, else the user names it. Printer failures and a
    // cancel end the run without an error.
    void Imprimir(bool ExibirOpcoes = false);
    // Writes every page to a PDF file of the document's paper size. The file is replaced only once the new
    // one is complete; a failure raises a platform::Error and leaves any earlier file as it was.
    void SalvarComoPdf(const QString& caminho);

    // The page the preview shows, 0 when it is closed.
    int paginaAtual() const { return paginaAtual_; }
    bool emImpressao() const { return emImpressao_; }
    // The preview window while it is open, for the program to place it and for tests.
    frmVisualizacao* visualizacao() const { return frmVisualizacao_Instancia_.get(); }

private:
    void ExibirPagina(int& Pagina);
    QPixmap imagemDaPagina(int numero, double zoom, double pixelRatio);
    void atualizarDicaImprimir();
    void conectarVisualizacao();
    void salvarPdfDaVisualizacao();
    // The file named after the title.
    QString nomeArquivoPdf() const;
    // True when `caminho` is new or the user agrees to replace it.
    static bool substituirPdf(const QString& caminho);
    // The file the user names, asked again while an existing one is not to be replaced.
    std::optional<QString> escolherArquivoPdf(const QString& tituloDialogo);
    // Where a print on the PDF printer goes; nothing when it is not to be printed.
    std::optional<QString> destinoPdf();

    void frmVisualizacao_Instancia_ExibirPrimeiraPagina();
    void frmVisualizacao_Instancia_ExibirPaginaAnterior();
    void frmVisualizacao_Instancia_ExibirProximaPagina();
    void frmVisualizacao_Instancia_ExibirUltimaPagina();
    void frmVisualizacao_Instancia_FormAtivado();

    std::unique_ptr<frmVisualizacao> frmVisualizacao_Instancia_;
    frmImpressao* frmImpressao_Instancia_ = nullptr;
    int paginaAtual_ = 0;
    bool emImpressao_ = false;
};

} // namespace Pradlin
