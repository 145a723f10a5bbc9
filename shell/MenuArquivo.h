#pragma once

#include <QString>
#include <optional>

namespace QOR {

class FormMORV;

// The File menu's database commands: choose and open a file, create one, close it, save it under
// another name. Keeps the shell's ArquivoAtual and the setting DB/DbAtual through which every component
// finds the open database.
class MenuArquivo {
public:
    explicit MenuArquivo(FormMORV& janela);

    void AbrirArquivo();
    void AbrirBanco();
    // Without `caminhoAtual` the user names the new file; with it, the file is made at ArquivoAtual.
    void CriarArquivo(bool caminhoAtual = false);
    // False when a cancelled dialog ended the command before its end.
    bool FecharArquivo();
    void SalvarComo();
    // Importar > Cadastro da QOR40: the import of the previous generation's taxpayers, in its modal window,
    // with the declaration pages closed first.
    void ImportarCadastroQOR40();
    // Importar > QORs: the import of declarations from an exchange file, in its modal window, with the
    // declaration pages closed first.
    void ImportarQORs();
    // Importar > Pré-formatado: the import of declarations from a pre-formatted file, in its modal window,
    // with the declaration pages closed first.
    void ImportarPreFormatado();
    // Exportar QORs: the export of declarations into a new file, in its modal window, with the declaration
    // pages closed first.
    void ExportarQORs();

    // The target of save-as, or nothing when the user cancelled.
    std::optional<QString> NomeSalvarComo();
    // The name of a new file; empty when the user cancelled.
    QString NomeNovoArquivo();

    // The per-user folder's files that the commands name.
    static QString arquivoUnico();   // MorvDB.mdb, the database of single-file mode
    static QString arquivoScratch(); // BDTempQOR.mdb, a database not saved yet

private:
    enum class Pergunta { SalvarComo, NovoArquivo };
    std::optional<QString> escolherNome(Pergunta pergunta);
    void gravarAtual(const QString& caminho);
    // Opens the file; false when its format was refused, after telling the user why.
    bool abrirOuRecusar(const QString& caminho);
    void avisarFalhaAbertura(int numeroErro, const QString& caminho);

    FormMORV& janela_;
};

} // namespace QOR
