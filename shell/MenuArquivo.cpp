#include "shell/MenuArquivo.h"

#include "data/database/CorrigeConverteDB.h"
#include "data/database/MantemDB.h"
#include "platform/AtomicFile.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ScratchFiles.h"
#include "platform/db/Compaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Titulos.h"
#include "shell/FormMORV.h"
#include "shell/FrmCadastroQOR40.h"
#include "shell/MenuContribuinte.h"
#include "shell/Menus.h"
#include "shell/frmExportarQORs.h"
#include "shell/frmImportarPreFormatado.h"
#include "shell/frmImportarQORs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

namespace QOR {

namespace {

using platform::atencao;

platform::FileRequest dialogoBanco()
{
    return {
        {}, platform::Paths::userDir(), {}, QStringLiteral("Banco de Dados (*.mdb)"), QStringLiteral("mdb")};
}

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

[[noreturn]] void falhaGravacao(const QString& destino)
{
    throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("MenuArquivo"),
                          QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nativo(destino)));
}

// Copies the closed file `origem` over `destino` so that `destino` is either the whole copy or what it
// was: the copy is written beside it, every write and the flush checked, and renamed into place.
void copiarSobre(const QString& origem, const QString& destino)
{
    if (!platform::AtomicFile::copy(origem, destino)) {
        falhaGravacao(destino);
    }
}

// Saves the database at `origem` as `destino`: read through the database layer under the shared lock,
// so that another program writing it meanwhile waits and the copy is one whole state of the file.
void salvarCopia(const QString& origem, const QString& destino)
{
    try {
        platform::db::Compaction::saveCopy(origem, Fenlow::MantemDB::databasePassword(), destino);
    } catch (const platform::Error& erro) {
        if (erro.number() == platform::errc::FileInUse) {
            throw;
        }
        falhaGravacao(destino);
    }
}

} // namespace

MenuArquivo::MenuArquivo(FormMORV& janela)
    : janela_(janela)
{}

QString MenuArquivo::arquivoUnico()
{
    return platform::Paths::userFile(QStringLiteral("MorvDB.mdb"));
}

QString MenuArquivo::arquivoScratch()
{
    return platform::Paths::userFile(QStringLiteral("BDTempQOR.mdb"));
}

void MenuArquivo::gravarAtual(const QString& caminho)
{
    janela_.estado().ArquivoAtual = caminho;
    platform::Settings::write(platform::context::DbAtual, caminho);
}

void MenuArquivo::AbrirArquivo()
{
    janela_.Pastas().hide();
    gravarAtual({});
    if (janela_.estado().MultiplosArquivos) {
        platform::FileRequest pedido = dialogoBanco();
        pedido.title = QStringLiteral("Abrir");
        gravarAtual(platform::Dialogs::current().openFileName(pedido).value_or(QString()));
        return;
    }
    gravarAtual(arquivoUnico());
    if (!QFileInfo::exists(arquivoUnico())) {
        CriarArquivo(true);
        Fenlow::MantemDB().Db_close(janela_.estado().ArquivoAtual);
    }
}

void MenuArquivo::AbrirBanco()
{
    const QString caminho = janela_.estado().ArquivoAtual;
    if (caminho.isEmpty()) {
        return;
    }
    // The scratch copies that a program stopped midway left beside the file (never a running one's).
    platform::ScratchFiles::removeStale(QFileInfo(caminho).absolutePath());
    try {
        if (!Fenlow::CorrigeConverteDB().Corrige(caminho)) {
            platform::msgBox(QStringLiteral("O arquivo ") + nativo(caminho) +
                                 QStringLiteral(" não pode ser aberto!"),
                             platform::Buttons::Ok, platform::Icon::Critical, atencao());
            gravarAtual({});
            return;
        }
        if (abrirOuRecusar(caminho)) {
            janela_.menus().MenuArquivoAberto(janela_.estado().MultiplosArquivos);
            return;
        }
        if (!QFileInfo(caminho).isWritable()) {
            platform::msgBox(
                QStringLiteral("O arquivo ") + nativo(caminho) +
                    QStringLiteral(" está disponível apenas para leitura!\r\n"
                                   "A QOR necessita que o arquivo esteja disponível para escrita."),
                platform::Buttons::Ok, platform::Icon::Exclamation, atencao());
        }
    } catch (const platform::Error& erro) {
        avisarFalhaAbertura(erro.number(), caminho);
    }
    // A file that did not open is not the current database for anyone.
    gravarAtual({});
}

bool MenuArquivo::abrirOuRecusar(const QString& caminho)
{
    try {
        Fenlow::MantemDB().Db_Open(caminho);
        return true;
    } catch (const platform::Error& erro) {
        // The library has no window: its refusal of the file's format (a newer or a test version) says why,
        // and is told here. Any other failure is the caller's.
        if (erro.number() != Fenlow::MantemDB::FormatRefused) {
            throw;
        }
        platform::msgBox(erro.message(), platform::Buttons::Ok, platform::Icon::Critical, atencao());
        return false;
    }
}

void MenuArquivo::avisarFalhaAbertura(int numeroErro, const QString& caminho)
{
    QString motivo = QStringLiteral(" não pode ser aberto!");
    if (numeroErro == platform::errc::FileInUse) {
        motivo = QStringLiteral(" já está aberto por uma outra aplicação!");
    } else if (numeroErro == 91 || numeroErro == 3343 || numeroErro == 3031) {
        motivo = QStringLiteral(" não é um arquivo da QOR!");
    }
    platform::msgBox(QStringLiteral("O arquivo ") + nativo(caminho) + motivo, platform::Buttons::Ok,
                     platform::Icon::Exclamation, atencao());
}

void MenuArquivo::CriarArquivo(bool caminhoAtual)
{
    // The shell takes the new name only once its file is whole: a step that fails leaves its state as it was.
    const QString destino = caminhoAtual ? janela_.estado().ArquivoAtual : NomeNovoArquivo();
    if (destino.isEmpty()) {
        return;
    }
    // The new file is built apart and replaces an old file of that name only once it is whole.
    const QString novo = Fenlow::MantemDB().NovoArquivo();
    try {
        copiarSobre(novo, destino);
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
    QFile::remove(novo);
    gravarAtual(destino);
    AbrirBanco();
    // A file that did not open has been forgotten by the open, and the menus stay without a file.
    if (!janela_.estado().ArquivoAtual.isEmpty()) {
        janela_.menus().MenuArquivoAberto(janela_.estado().MultiplosArquivos);
    }
}

bool MenuArquivo::FecharArquivo()
{
    const QString atual = janela_.estado().ArquivoAtual;
    bool descartar = false;
    if (atual == arquivoScratch()) {
        const auto resposta = platform::msgBox(
            QStringLiteral("Deseja salvar?\r\nSe não salvar, as informações serão perdidas."),
            platform::Buttons::YesNo, platform::Icon::None, atencao());
        if (resposta == platform::Answer::Yes) {
            const auto destino = NomeSalvarComo();
            if (!destino) {
                return false;
            }
            // The copy is taken while the file is still open: one that fails leaves it open and current.
            try {
                salvarCopia(atual, *destino);
            } catch (const platform::Error& erro) {
                platform::msgBox(erro.message(), platform::Buttons::Ok, platform::Icon::Exclamation,
                                 atencao());
                return false;
            }
            descartar = true;
        }
    }
    janela_.fecharJanelasDaDeclaracao();
    Fenlow::MantemDB().Db_close(atual);
    if (descartar) {
        QFile::remove(atual);
        janela_.estado().ArquivoAtual.clear();
    }
    janela_.carregar();
    return true;
}

void MenuArquivo::ImportarCadastroQOR40()
{
    if (janela_.Pastas().isVisible()) {
        MenuContribuinte(janela_).OcultarDeclaracao();
    }
    FrmCadastroQOR40 importacao(&janela_);
    importacao.exec();
}

void MenuArquivo::ImportarQORs()
{
    if (janela_.Pastas().isVisible()) {
        MenuContribuinte(janela_).OcultarDeclaracao();
    }
    frmImportarQORs importacao(&janela_);
    importacao.exec();
}

void MenuArquivo::ImportarPreFormatado()
{
    if (janela_.Pastas().isVisible()) {
        MenuContribuinte(janela_).OcultarDeclaracao();
    }
    frmImportarPreFormatado importacao(&janela_);
    importacao.exec();
}

void MenuArquivo::ExportarQORs()
{
    if (janela_.Pastas().isVisible()) {
        MenuContribuinte(janela_).OcultarDeclaracao();
    }
    frmExportarQORs exportacao(&janela_);
    exportacao.exec();
}

void MenuArquivo::SalvarComo()
{
    if (janela_.Pastas().isVisible()) {
        MenuContribuinte(janela_).OcultarDeclaracao();
    }
    const QString atual = janela_.estado().ArquivoAtual;
    if (atual.isEmpty()) {
        return;
    }
    const auto destino = NomeSalvarComo();
    if (!destino) {
        return;
    }
    Fenlow::MantemDB().Db_close(atual);
    try {
        salvarCopia(atual, *destino);
    } catch (const platform::Error& erro) {
        // The copy failed: the current database opens again and stays current.
        platform::msgBox(erro.message(), platform::Buttons::Ok, platform::Icon::Exclamation, atencao());
        AbrirBanco();
        return;
    }
    gravarAtual(*destino);
    AbrirBanco();
    janela_.menus().MenuArquivoAberto(janela_.estado().MultiplosArquivos);
}

std::optional<QString> MenuArquivo::NomeSalvarComo()
{
    return escolherNome(Pergunta::SalvarComo);
}

QString MenuArquivo::NomeNovoArquivo()
{
    return escolherNome(Pergunta::NovoArquivo).value_or(QString());
}

std::optional<QString> MenuArquivo::escolherNome(Pergunta pergunta)
{
    const QString observacao =
        QStringLiteral("OBSERVAÇÂO: Caso a resposta seja Sim, as informações atualmente "
                       "existentes neste arquivo serão TOTALMENTE PERDIDAS");
    for (;;) {
        platform::FileRequest pedido = dialogoBanco();
        pedido.title =
            pergunta == Pergunta::SalvarComo ? QStringLiteral("Salvar como") : QStringLiteral("Novo");
        const auto nome = platform::Dialogs::current().saveFileName(pedido);
        if (!nome) {
            return std::nullopt;
        }
        if (nome->endsWith(QStringLiteral("BDTempQOR.mdb"), Qt::CaseSensitive)) {
            platform::msgBox(QStringLiteral("Nome reservado. Por favor, dê um outro nome para o arquivo!"));
            continue;
        }
        if (!QFileInfo::exists(*nome)) {
            return nome;
        }
        const QString texto =
            pergunta == Pergunta::SalvarComo
                ? QStringLiteral("O arquivo ") + *nome +
                      QStringLiteral(
                          " já existe!\r\n\r\nDeseja realmente substituir o conteúdo deste arquivo "
                          "pelo novo?\r\n\r\n") +
                      observacao +
                      QStringLiteral(" e serão substituídas pelas novas informações recentemente informadas!")
                : QStringLiteral("O arquivo ") + *nome +
                      QStringLiteral(
                          " já existe!\r\n\r\nDeseja realmente criar o arquivo com esse nome?\r\n\r\n") +
                      observacao + u'!';
        if (platform::msgBox(texto, platform::Buttons::YesNo, platform::Icon::None, atencao(), 2) ==
            platform::Answer::Yes) {
            return nome;
        }
    }
}

} // namespace QOR
