/*
 * One dialog copies declarations in either direction, fixed at construction by NomeFrm_. Both
 * directions share the list, the year filter and the copier; they differ in the database that
 * fills the list, listado_ for an import and atual_ for an export, and in the end that Transferir
 * writes to. An import needs AbrirArquivo to set listado_ before there is anything to choose. An
 * export has its list from the start and asks for a file only once rows are chosen. Failures to
 * open or create a file in AbrirArquivo, Importar and Exportar become messages, and the dialog
 * stays up.
 */
#include "second/shell/FrmImportExport.h"

#include "data/database/FileReplacement.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/ui/BarraProgresso.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "second/data/database/MantemDB.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"
#include "second/shell/ListaTransferencia.h"
#include "second/shell/ModGeral.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace QV {

namespace {

// Used when the file to import from cannot be opened, when it cannot be reopened for a copy, and
// when a new export file cannot be opened.
const QString NaoAbriu = QStringLiteral("Não foi possível abrir o banco de dados.");
const QString NaoImportavel =
    QStringLiteral("O arquivo selecionado não pode ser importado! Selecione um arquivo "
                   "exportado pela Declaração do Vardeno.");

// Push buttons inside a QDialog are auto-default unless told otherwise, so the three buttons of
// this window are all made here.
QPushButton* botao(const QString& texto, const QString& nome)
{
    auto* botao = new QPushButton(texto);
    botao->setObjectName(nome);
    // Enter in a text box belongs to the box, never to a button of the window.
    botao->setAutoDefault(false);
    return botao;
}

} // namespace

FrmImportExport::FrmImportExport(const QString& NomeFrm, QWidget* parent)
    : QDialog(parent)
    , NomeFrm_(NomeFrm)
{
    setObjectName(QStringLiteral("frmImportExport"));

    Label1 = new QLabel(QStringLiteral("Importar do arquivo:"));
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNmArqImport = new QLineEdit;
    txtNmArqImport->setObjectName(QStringLiteral("txtNmArqImport"));
    butSelecionarArquivo = botao(QStringLiteral("..."), QStringLiteral("butSelecionarArquivo"));
    LblReferencia = new QLabel(QStringLiteral("Exercício:"));
    LblReferencia->setObjectName(QStringLiteral("LblReferência"));
    txtExer = new QLineEdit;
    txtExer->setObjectName(QStringLiteral("txtExer"));
    // Lets eventFilter see the focus reaching the year box.
    txtExer->installEventFilter(this);
    LV = new ListaTransferencia;
    PrgLoad = new platform::BarraProgresso;
    butImportar = botao(QStringLiteral("Importar"), QStringLiteral("butImportar"));
    Fechar = botao(QStringLiteral("Fechar"), QStringLiteral("Fechar"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtNmArqImport, 0, 1);
    layout->addWidget(butSelecionarArquivo, 0, 2);
    layout->addWidget(LblReferencia, 1, 0);
    layout->addWidget(txtExer, 1, 1, Qt::AlignLeft);
    layout->addWidget(LV, 2, 0, 1, 3);
    layout->addWidget(PrgLoad, 3, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(butImportar);
    botoes->addWidget(Fechar);
    layout->addLayout(botoes, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    // Enter in the file box opens the typed path; merely editing the text changes nothing that is
    // listed.
    connect(txtNmArqImport, &QLineEdit::returnPressed, this,
            platform::guard([this] { txtNmArqImport_Enter(); }));
    connect(butSelecionarArquivo, &QPushButton::clicked, this,
            platform::guard([this] { butSelecionarArquivo_Click(); }));
    connect(txtExer, &QLineEdit::textChanged, this, platform::guard([this] { MudouExercicio(); }));
    connect(butImportar, &QPushButton::clicked, this, platform::guard([this] { butImportar_Click(); }));
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);

    // Looked up once and held while the dialog lives. When it is null, an export has nothing to
    // list, and the focus handling in showEvent and eventFilter is switched off.
    atual_ = Marsolt::MantemDB().qvDB(bancoAtual());
    LV->MontarColunasLista();
    // Any value other than "Importar" works as an export and appears unchanged as the window title
    // and the button text.
    const QString modo = importar() ? QStringLiteral("Importar") : NomeFrm_;
    setWindowTitle(modo);
    butImportar->setText(modo);
    // In export mode the year row takes the place of the file row.
    for (QWidget* linhaDoArquivo : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(txtNmArqImport),
                                    static_cast<QWidget*>(butSelecionarArquivo)}) {
        linhaDoArquivo->setVisible(importar());
    }
    // Called by hand because no text change has happened yet. In import mode listado_ is still
    // empty, so bancoListado gives null and the list stays empty.
    MudouExercicio();
}

// The header only forward-declares ImportaExporta, whose unique_ptr needs the full type here.
FrmImportExport::~FrmImportExport() = default;

void FrmImportExport::IniProgressBar()
{
    PrgLoad->Iniciar();
}

void FrmImportExport::FimProgressBar()
{
    PrgLoad->Terminar();
}

// Read from the settings at each call, whereas atual_ keeps the database found when the dialog was
// built.
QString FrmImportExport::bancoAtual() const
{
    return platform::Settings::read(platform::context::QvDbAtual);
}

void FrmImportExport::avisar(const QString& texto)
{
    platform::msgBox(texto, platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção!"));
}

void FrmImportExport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The year box takes the focus when the window opens; a later repaint leaves the user's selection be.
    if (atual_ && txtExer->isEnabled()) {
        txtExer->setFocus();
    }
}

// Also runs when the program itself moves the focus, as showEvent and AbrirArquivo do, so rows
// have to be chosen after the year box has had it.
bool FrmImportExport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtExer && event->type() == QEvent::FocusIn && atual_) {
        LV->clearSelection();
    }
    return QDialog::eventFilter(watched, event);
}

// A false result from AplicarFiltro means that the rows on show still fit, and the database is not
// read again.
void FrmImportExport::MudouExercicio()
{
    if (LV->AplicarFiltro(txtExer->text())) {
        CarregarListaDeclaracoes();
    }
}

// Looks the file up before opening it, so one that is already open is shared. Db_Open may throw,
// and Importar and AbrirArquivo both catch that. After an import has closed the file, a year
// change that needs a reload also reopens it here.
std::shared_ptr<platform::db::Database> FrmImportExport::bancoListado()
{
    if (listado_.isEmpty()) {
        return nullptr;
    }
    Marsolt::MantemDB mantem;
    if (!mantem.qvDB(listado_)) {
        mantem.Db_Open(listado_);
    }
    return mantem.qvDB(listado_);
}

// Clearing before the database is looked up means that a null database leaves an empty list, and
// that loading twice in a row does not double the rows.
void FrmImportExport::CarregarListaDeclaracoes()
{
    LV->clear();
    const auto banco = importar() ? bancoListado() : atual_;
    if (!banco) {
        return;
    }
    LV->CarregarListaDeclaracoes(*banco);
    // Done after loading, when the rows that decide the width are in the list.
    LV->AjustarLarguraRazaoSocial();
    // A load ends with nothing selected, so a transfer takes only rows the user has picked since.
    LV->clearSelection();
}

// Makes the same checks as the file dialog's path, but each failure ends here with the typed text
// left in the box to be corrected, where butSelecionarArquivo_Click would ask again.
void FrmImportExport::txtNmArqImport_Enter()
{
    const QString nome = txtNmArqImport->text();
    if (nome.isEmpty()) {
        return;
    }
    if (!QFileInfo(nome).isFile()) {
        avisar(QStringLiteral("O nome do arquivo não existe!\r\n\r\nSelecione um arquivo existente para a "
                              "importação do arquivo!"));
        return;
    }
    // Without this test, source and target of the copy would be the same database.
    if (MesmoArquivo(nome, bancoAtual())) {
        avisar(QStringLiteral("O arquivo de onde está se tentando importar é o mesmo do arquivo atualmente "
                              "aberto!"));
        return;
    }
    AbrirArquivo(nome);
}

// Asks again after the current database, a missing file or a database refused by AbrirArquivo. It
// ends on a cancelled dialog, on a listed file and on a file that could not be opened at all.
void FrmImportExport::butSelecionarArquivo_Click()
{
    for (;;) {
        // A cancelled dialog returns empty text and so empties the box too. The list and listado_
        // are not touched, and a file listed earlier can still be imported.
        txtNmArqImport->setText(EscolherArquivoOrigem());
        const QString nome = txtNmArqImport->text();
        if (MesmoArquivo(nome, bancoAtual())) {
            avisar(
                QStringLiteral("O arquivo de onde está se tentando importar é o mesmo do arquivo atualmente "
                               "aberto!"));
            continue;
        }
        if (nome.isEmpty()) {
            return;
        }
        if (!QFileInfo(nome).isFile()) {
            avisar(
                QStringLiteral("O nome do arquivo não existe!\r\n\r\nSelecione um arquivo existente para a "
                               "importação!"));
            continue;
        }
        if (AbrirArquivo(nome) != Abertura::Recusado) {
            return;
        }
    }
}

// Goes through open, columns, filter and load, with one step of the progress bar after each.
// listado_ is set only once the open has succeeded, because the filter and load steps find their
// database through it.
FrmImportExport::Abertura FrmImportExport::AbrirArquivo(const QString& nome)
{
    PrgLoad->Preparar();
    Marsolt::MantemDB mantem;
    // A failure here comes before the list or listado_ is changed, so the file listed before
    // remains listed.
    try {
        mantem.Db_Open(nome);
    } catch (const platform::Error&) {
        avisar(NaoAbriu);
        return Abertura::NaoAbriu;
    }
    butImportar->setEnabled(true);
    PrgLoad->Avancar();
    LV->MontarColunasLista();
    PrgLoad->Avancar();
    listado_ = nome;
    try {
        MudouExercicio();
        PrgLoad->Avancar();
        // MudouExercicio has already loaded the list if the filter changed. This call covers an
        // unchanged year, where it does nothing and the new file would otherwise not be shown.
        CarregarListaDeclaracoes();
        PrgLoad->Avancar();
    } catch (const platform::Error&) {
        // Opened, but no QV database: nothing of it stays listed or open.
        LV->clear();
        // With the path cleared, a later change of year finds no file and does not try this one
        // again.
        listado_.clear();
        mantem.Db_close(nome);
        PrgLoad->Terminar();
        avisar(NaoImportavel);
        return Abertura::Recusado;
    }
    if (txtExer->isEnabled()) {
        txtExer->setFocus();
    }
    PrgLoad->Terminar();
    return Abertura::Listado;
}

// The copier has to exist before the branch, since both Importar and Exportar dereference copia_.
void FrmImportExport::butImportar_Click()
{
    const QList<QTreeWidgetItem*> escolhidas = LV->selectedItems();
    if (escolhidas.isEmpty()) {
        avisar(importar() ? QStringLiteral("Não foi selecionado nenhum documento para ser Importado!")
                          : QStringLiteral("Não foi selecionado nenhum documento para ser Exportado!"));
        return;
    }
    if (!copia_) {
        copia_ = std::make_unique<Vorlaine::ImportaExporta>();
    }
    if (importar()) {
        Importar(escolhidas);
    } else {
        Exportar(escolhidas);
    }
}

void FrmImportExport::Importar(const QList<QTreeWidgetItem*>& escolhidas)
{
    // The rows come from the file that was listed, whatever the box holds now; a transfer before closed it.
    std::shared_ptr<platform::db::Database> origem;
    // The error is swallowed because a null origem covers both outcomes, nothing listed and a
    // failed open, with one message.
    try {
        origem = bancoListado();
    } catch (const platform::Error&) {
    }
    if (!origem) {
        avisar(NaoAbriu);
        return;
    }
    // The transfer works by path: origem is not passed on, it only makes sure that the source is
    // open. The listed file comes first and the current database second, the reverse of Exportar.
    const ListaTransferencia::Resultado feito = LV->Transferir(
        escolhidas, {listado_, bancoAtual(), QStringLiteral("Importar"), true}, *copia_, *PrgLoad);
    LV->Concluir(feito.concluidas, *PrgLoad);
    // The file is released after each import while its remaining rows stay in the list; the next
    // import opens it again through bancoListado.
    Marsolt::MantemDB().Db_close(listado_);
    informar(feito, QStringLiteral("importar"), QStringLiteral("A Importação foi concluída com sucesso."));
}

// Writes to novo->path() and not to alvo, and swaps the two at the end. Until replace() succeeds
// each way out leaves the chosen rows in the list, so the user can try again.
void FrmImportExport::Exportar(const QList<QTreeWidgetItem*>& escolhidas)
{
    const QString alvo = ArquivoDeExportacao();
    if (alvo.isEmpty()) {
        return;
    }
    const auto naoCriado = [&](const QString& motivo) {
        avisar(QStringLiteral("O arquivo %1 não pôde ser criado:\r\n\r\n%2")
                   .arg(QDir::toNativeSeparators(alvo), motivo));
    };
    // Another window's database, or the one an import left open, is not replaced under it.
    if (Marsolt::MantemDB::isOpen(alvo)) {
        naoCriado(QStringLiteral("O arquivo está aberto pelo programa."));
        return;
    }
    Marsolt::MantemDB mantem;
    // Being optional, it can be constructed inside the try, where its error is caught, and still
    // live on until replace() below.
    std::optional<Fenlow::FileReplacement> novo;
    try {
        novo.emplace(alvo, QStringLiteral("Exportacao"));
        mantem.NovoArquivo(novo->path());
    } catch (const platform::Error& erro) {
        naoCriado(erro.message());
        return;
    }
    try {
        mantem.Db_Open(novo->path());
    } catch (const platform::Error&) {
        avisar(NaoAbriu);
        return;
    }
    ListaTransferencia::Resultado feito = LV->Transferir(
        escolhidas, {bancoAtual(), novo->path(), QStringLiteral("Exportar"), true}, *copia_, *PrgLoad);
    // Closed before the flush and the replacement, so the program no longer holds the new file
    // open when it takes the target's place.
    mantem.Db_close(novo->path());
    // When nothing was copied, neither flush nor replace runs and a file already at alvo keeps its
    // contents. With two rows chosen, one copied and one failed, the new file does take its place
    // and the failed row is named.
    if (feito.algumaCopiada) {
        try {
            novo->flush();
            novo->replace();
        } catch (const platform::Error& erro) {
            // No row counts as done when the file did not reach its target, so an empty set is
            // passed although Transferir had copied rows.
            LV->Concluir({}, *PrgLoad);
            naoCriado(erro.message());
            return;
        }
    }
    LV->Concluir(feito.concluidas, *PrgLoad);
    informar(feito, QStringLiteral("exportar"), QStringLiteral("A Exportação foi concluída com sucesso."));
}

// Success depends on falhas alone: a single failed declaration replaces the success message with
// the one that names it.
void FrmImportExport::informar(const ListaTransferencia::Resultado& feito, const QString& acao,
                               const QString& sucesso)
{
    if (feito.falhas.isEmpty()) {
        platform::msgBox(sucesso, platform::Buttons::Ok, platform::Icon::None, QStringLiteral("Sucesso!"));
    } else {
        avisar(ListaTransferencia::MensagemFalhas(acao, feito.falhas));
    }
}

// Repeats until it has a usable name or the user gives up. A new name is returned at once; an
// existing one only after a Yes.
QString FrmImportExport::ArquivoDeExportacao()
{
    for (;;) {
        const QString nome = EscolherArquivoDestino();
        if (nome.isEmpty()) {
            return {};
        }
        if (MesmoArquivo(nome, bancoAtual())) {
            avisar(QStringLiteral(
                "O arquivo para onde está se tentando exportar é o mesmo do arquivo atualmente "
                "aberto!"));
            continue;
        }
        if (!QFileInfo::exists(nome)) {
            return nome;
        }
        switch (platform::msgBox(
            QStringLiteral("O nome do arquivo já existe! Deseja realmente salvar o arquivo com "
                           "esse nome?\r\n\r\nCaso responda Sim, as informações do arquivo "
                           "existente serão perdidas!"),
            platform::Buttons::YesNoCancel, platform::Icon::Critical, QStringLiteral("Atenção!"))) {
        case platform::Answer::Yes:
            return nome;
        case platform::Answer::No:
            // Inside the switch this continues the outer loop, so No opens the save dialog again.
            continue;
        // Cancel, like any answer other than Yes or No, gives up the export.
        default:
            return {};
        }
    }
}

QString FrmImportExport::EscolherArquivoDestino()
{
    return escolherArquivo(true);
}

QString FrmImportExport::EscolherArquivoOrigem()
{
    return escolherArquivo(false);
}

// A cancelled dialog becomes an empty string, so callers have one value to test. Nothing about the
// chosen file is checked here.
QString FrmImportExport::escolherArquivo(bool salvar)
{
    platform::FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos (*.*);;(*.mdb)");
    pedido.selectedFilter = QStringLiteral("(*.mdb)");
    platform::Dialogs& dialogos = platform::Dialogs::current();
    const std::optional<QString> escolhido =
        salvar ? dialogos.saveFileName(pedido) : dialogos.openFileName(pedido);
    return escolhido.value_or(QString());
}

} // namespace QV
