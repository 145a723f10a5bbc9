/*
 * Opens an exchange file, lists its declarations and copies the selected ones into the current
 * file. A path, typed or chosen, passes podeAbrir and then abre, which closes the file held
 * before, repairs and opens the new one and fills the list; a failure there ends in recusa, which
 * undoes all of it. troca_ and caminhoTroca_ stand for the held file and are set and cleared
 * together, the path serving to close it in the workspace. importa reads the selection, hands each
 * declaration to the copier and sets the list up again when the run completes.
 */
#include "transmit/Bexolan/ctl_ImportarQORs.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "data/database/CorrigeConverteDB.h"
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "prefile/import/CopiaDeclaracoes.h"
#include "transmit/Nestrel/ConsultaDeclaracoes.h"
#include "transmit/Nestrel/ExportQOR.h"
#include "transmit/troca/ListaTroca.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <algorithm>

namespace Bexolan {

namespace {

using platform::twipsRect;

using platform::atencao;

void aviso(const QString& texto)
{
    platform::msgBox(texto, platform::Buttons::Ok, platform::Icon::Critical, atencao());
}

const QString NaoImportavel =
    QStringLiteral("O arquivo selecionado não pode ser importado! Selecione um arquivo exportado pela QOR.");

// A file that opens with the key but is no declaration file: its tables or columns are not there.
bool semTabelasDeDeclaracao(int numero)
{
    // A missing table and an unknown name both mean that the file did open but has other contents.
    // abre reports any other error number as a failure to open.
    return numero == platform::db::errc::TableNotFound || numero == platform::db::errc::UnknownName;
}

} // namespace

ctl_ImportarQORs::ctl_ImportarQORs(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_ImportarQORs"));
    setFixedSize(platform::twipsToPixels(10320), platform::twipsToPixels(5820));
    Label1 = platform::place(new QLabel(QStringLiteral("Importar do arquivo:"), this),
                             QStringLiteral("Label1"), twipsRect(30, 60, 1425, 285));
    txtNomeArquivo = platform::place(new QLineEdit(this), QStringLiteral("txtNomeArquivo"),
                                     twipsRect(1470, 60, 6165, 285));
    butSelecionarArquivo =
        platform::place(new QPushButton(QStringLiteral("..."), this), QStringLiteral("butSelecionarArquivo"),
                        twipsRect(7320, 70, 315, 275));
    butSelecionarArquivo->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    // It stands over the right end of the path box.
    butSelecionarArquivo->raise();
    LblReferência = platform::place(new QLabel(QStringLiteral("Referência:"), this),
                                    QStringLiteral("LblReferência"), twipsRect(60, 390, 885, 240));
    txtRef = Troca::caixaReferencia(*this, twipsRect(960, 390, 765, 285));
    ListViewQORs = Troca::listaDeclaracoes(*this, twipsRect(30, 720, 10185, 4155));
    butImportar = platform::place(new QPushButton(QStringLiteral("Importar"), this),
                                  QStringLiteral("butImportar"), twipsRect(7710, 5160, 1245, 345));
    // Stays off until abre has a file; recusa switches it off again.
    butImportar->setEnabled(false);
    ButFechar = platform::place(new QPushButton(QStringLiteral("Fechar"), this), QStringLiteral("ButFechar"),
                                twipsRect(8955, 5160, 1245, 345));

    // The slots run under platform::guard, so an error such as the one importa throws does not
    // leave a Qt slot.
    connect(txtNomeArquivo, &QLineEdit::returnPressed, this, platform::guard([this] { abreDigitado(); }));
    connect(butSelecionarArquivo, &QPushButton::clicked, this, platform::guard([this] { abreEscolhido(); }));
    connect(txtRef, &Calvetro::ctl_MASK::GotFocus, this, platform::guard([this] { referenciaEntrou(); }));
    connect(txtRef, &Calvetro::ctl_MASK::LostFocus, this, platform::guard([this] { referenciaSaiu(); }));
    connect(ListViewQORs->header(), &QHeaderView::sectionClicked, this,
            platform::guard([this](int coluna) { cabecalhoClicado(coluna); }));
    connect(butImportar, &QPushButton::clicked, this, platform::guard([this] { importa(); }));
    connect(ButFechar, &QPushButton::clicked, this, platform::guard([this] { emit Fechar(); }));
}

ctl_ImportarQORs::~ctl_ImportarQORs()
{
    // The workspace keeps its own record of open files by path, so letting troca_ go with the
    // object would not be enough to close the file there.
    fechaTroca();
}

void ctl_ImportarQORs::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Filling the list then would throw away the user's selection.
    if (!event->spontaneous()) {
        // No error crosses the event loop: a list that does not fill is told, and stays empty.
        platform::guarded([this] { Inicializa(); });
    }
}

void ctl_ImportarQORs::Inicializa()
{
    butImportar->setEnabled(troca_ != nullptr);
    if (!troca_) {
        return;
    }
    // The order matters: the columns come first, and the filter is taken from the box before
    // PreencheLista reads its month.
    ConfiguraLista();
    aplicaReferencia();
    PreencheLista();
    txtRef->setFocus();
}

void ctl_ImportarQORs::ConfiguraLista()
{
    Troca::configuraLista(*ListViewQORs);
}

void ctl_ImportarQORs::AjustaColunaRazaoSocial()
{
    Troca::ajustaColunaRazaoSocial(*ListViewQORs);
}

void ctl_ImportarQORs::PreencheLista()
{
    // Cleared before the test for a file, so that a call with nothing held still leaves an empty
    // list.
    ListViewQORs->clear();
    if (!troca_) {
        return;
    }
    // In the order of the last character of the taxpayer's IE.
    Nestrel::SelecaoDeclaracoes selecao;
    selecao.consistentes = std::nullopt;
    selecao.mes = filtro_.mes();
    auto linhas = Nestrel::consultaDeclaracoes(troca_, selecao);
    for (; !linhas.eof(); linhas.moveNext()) {
        Troca::adicionaLinha(*ListViewQORs, linhas);
    }
    // Comes after the rows because the width depends on their number: 18 rows leave the column at
    // 6840 twips, 19 narrow it to 6585.
    AjustaColunaRazaoSocial();
    ListViewQORs->clearSelection();
}

QString ctl_ImportarQORs::EscolheArquivo()
{
    return platform::Dialogs::current().openFileName(Troca::pedidoArquivo()).value_or(QString());
}

QList<std::int32_t> ctl_ImportarQORs::CopiaSelecionados() const
{
    QList<const QTreeWidgetItem*> selecionadas;
    // Walks the rows from top to bottom instead of asking for the selected items, since the stable
    // sort below keeps this order within a taxpayer.
    for (int i = 0; i < ListViewQORs->topLevelItemCount(); ++i) {
        if (ListViewQORs->topLevelItem(i)->isSelected()) {
            selecionadas.append(ListViewQORs->topLevelItem(i));
        }
    }
    // A taxpayer's declarations one after the other: its row is handled, and asked about, once.
    std::stable_sort(selecionadas.begin(), selecionadas.end(),
                     [](const auto* a, const auto* b) { return a->text(ColIE) < b->text(ColIE); });
    QList<std::int32_t> numeros;
    for (const QTreeWidgetItem* linha : selecionadas) {
        // The hidden column holds the declaration's number in the exchange file, which is what the
        // copier looks up; it is not a number of the current file.
        numeros.append(linha->text(ColNroQOR).toInt());
    }
    return numeros;
}

void ctl_ImportarQORs::OrdenaPorReferencia()
{
    // By year and month: "mm/yyyy" sorts as yyyymm; a RES row's longer text, no month, sorts whole after
    // its last four characters, that is after every plain month.
    const auto anoMes = [](const QTreeWidgetItem* linha) {
        // "06/2003" becomes "200306". "05/2003 (MAR/JUN)" is no month, so it becomes "JUN)05/2003
        // (MAR/JUN)", and a letter sorts after the digits of any year.
        const QString texto = linha->text(ColReferencia);
        return texto.right(4) + (platform::parseMonthYear(texto) ? texto.left(2) : texto);
    };
    QList<QTreeWidgetItem*> linhas;
    // Items taken out no longer belong to the tree; the local list holds them until
    // addTopLevelItems hands them back. Rows of the same month keep their order.
    while (ListViewQORs->topLevelItemCount() > 0) {
        linhas.append(ListViewQORs->takeTopLevelItem(0));
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const auto* a, const auto* b) { return anoMes(a) < anoMes(b); });
    ListViewQORs->addTopLevelItems(linhas);
}

void ctl_ImportarQORs::abreDigitado()
{
    const QString nome = txtNomeArquivo->text();
    if (nome.isEmpty()) {
        return;
    }
    // A refusal ends here and the path stays in the box to be corrected, while abreEscolhido goes
    // back to the dialog.
    if (podeAbrir(nome, QStringLiteral("Selecione um arquivo existente para a importação do arquivo!"))) {
        abre(nome);
    }
}

void ctl_ImportarQORs::abreEscolhido()
{
    // The dialog comes back after a failed check or a file that is no exchange file. Cancelling, a
    // successful opening and an opening refused with its reason end the loop.
    for (;;) {
        const QString nome = EscolheArquivo();
        txtNomeArquivo->setText(nome);
        if (nome.isEmpty()) {
            return;
        }
        if (podeAbrir(nome, QStringLiteral("Selecione um arquivo existente para a importação!")) &&
            abre(nome) != Abertura::NaoImportavel) {
            return;
        }
    }
}

bool ctl_ImportarQORs::podeAbrir(const QString& nome, const QString& inexistente)
{
    // Any file the program has open, under whatever path, but the exchange file itself, read again.
    if (Fenlow::MantemDB::isOpen(nome) && !(troca_ && platform::Paths::sameFile(nome, caminhoTroca_))) {
        aviso(QStringLiteral("Este arquivo está em uso! Selecione um outro arquivo para importação."));
        return false;
    }
    // False for a folder too, which therefore gets the same message as a missing file.
    if (!QFileInfo(nome).isFile()) {
        aviso(QStringLiteral("O nome do arquivo não existe!\r\n\r\n") + inexistente);
        return false;
    }
    return true;
}

ctl_ImportarQORs::Abertura ctl_ImportarQORs::abre(const QString& nome)
{
    // The file held until now goes first: the repair needs the file closed, and it may be this one.
    fechaTroca();
    emit InicioLeitura();
    if (!Fenlow::CorrigeConverteDB().Corrige(nome)) {
        recusa(QStringLiteral("O arquivo ") + nome + QStringLiteral(" não pode ser aberto!"));
        return Abertura::Recusada;
    }
    // The path is noted before Db_Open because fechaTroca closes by path: if morvDB throws after
    // the file was opened, recusa can still close it.
    Fenlow::MantemDB mantem;
    // Forgotten again by a failure, whatever step the opening reached.
    caminhoTroca_ = nome;
    try {
        mantem.Db_Open(nome);
        troca_ = mantem.morvDB(nome);
    } catch (const platform::Error& erro) {
        // This error's own message is shown alone, without the sentence naming the file.
        if (erro.number() == Fenlow::MantemDB::FormatRefused) {
            recusa(erro.message());
            return Abertura::Recusada;
        }
        if (!semTabelasDeDeclaracao(erro.number())) {
            // The file did not open, or its repair at the opening failed (in use, another key, a disk
            // that fails): nothing of it is listed; the user knows which file and why.
            recusa(QStringLiteral("O arquivo ") + nome + QStringLiteral(" não pode ser aberto!\r\n\r\n") +
                   erro.message());
            return Abertura::Recusada;
        }
        recusa(NaoImportavel);
        return Abertura::NaoImportavel;
    }
    // A file can open and still lack what the list reads, so an error here also counts as not
    // importable. The button is already on by then, and recusa turns it off. The four steps take
    // the host's bar to 400 before FimLeitura resets it.
    try {
        butImportar->setEnabled(true);
        emit NoMeio();
        ConfiguraLista();
        emit NoMeio();
        aplicaReferencia();
        emit NoMeio();
        PreencheLista();
        emit NoMeio();
    } catch (const platform::Error&) {
        recusa(NaoImportavel);
        return Abertura::NaoImportavel;
    }
    txtRef->setFocus();
    emit FimLeitura();
    return Abertura::Aberta;
}

void ctl_ImportarQORs::recusa(const QString& motivo)
{
    // The file, list and button are settled before the message, since a message box lets other
    // events run, and a handler called meanwhile must find no file held.
    fechaTroca();
    ListViewQORs->clear();
    butImportar->setEnabled(false);
    aviso(motivo);
}

void ctl_ImportarQORs::fechaTroca()
{
    // This control lets go of its own share before the workspace closes the path. With an empty
    // path a second call does nothing.
    troca_.reset();
    if (!caminhoTroca_.isEmpty()) {
        Fenlow::MantemDB().Db_close(caminhoTroca_);
        caminhoTroca_.clear();
    }
}

void ctl_ImportarQORs::referenciaEntrou()
{
    if (Nestrel::BancoAtual()) {
        ListViewQORs->clearSelection();
    }
}

void ctl_ImportarQORs::referenciaSaiu()
{
    // Passing through the box without changing the month keeps the rows as they are; a changed
    // month refills the list.
    if (Nestrel::BancoAtual() && aplicaReferencia()) {
        PreencheLista();
    }
}

bool ctl_ImportarQORs::aplicaReferencia()
{
    return filtro_.aplica(txtRef->ClipText(), txtRef->Text());
}

void ctl_ImportarQORs::cabecalhoClicado(int coluna)
{
    // Sorting the column as plain text would put "03/2004" before "06/2003", hence the separate
    // sort. Once the list is sorted, a click on this heading too goes to alternaOrdem, which
    // restores the file's order through PreencheLista.
    if (coluna == ColReferencia && !ordenada_) {
        OrdenaPorReferencia();
        ordenada_ = true;
        return;
    }
    platform::alternaOrdem(*ListViewQORs, ordenada_, coluna, [this] { PreencheLista(); });
}

void ctl_ImportarQORs::importa()
{
    emit InicioImportacao();
    // The run works from these numbers and not from the rows, so nothing that happens to the list
    // during the questions changes what is copied.
    const QList<std::int32_t> declaracoes = CopiaSelecionados();
    if (declaracoes.isEmpty() || !troca_) {
        aviso(QStringLiteral("Não foi selecionado nenhum documento para ser importado!"));
        return;
    }
    const auto corrente = Nestrel::BancoAtual();
    if (!corrente) {
        // Caught by the guard around the button's slot, which tells the user.
        throw platform::Error(
            platform::errc::NoCurrentRecord, QStringLiteral("Bexolan.ctl_ImportarQORs"),
            QStringLiteral("Nenhum arquivo de declarações está aberto para receber a importação."));
    }
    // Each run handles its first taxpayer anew.
    QString ultimoIE;
    Corvilt::CopiaDeclaracoes copia(troca_, corrente, ultimoIE, Corvilt::Origem::Troca);
    bool interrompida = false;
    for (const std::int32_t nroQor : declaracoes) {
        if (copia.Copia(nroQor, [this] { emit NoMeio(); }) == Corvilt::Resultado::Cancelar) {
            interrompida = true;
            break;
        }
    }
    // The declarations copied before a cancelled or failed one stay.
    if (!copia.ConcluiAvisando() || interrompida) {
        return;
    }
    emit FimImportacao();
    // Refilling the list drops the selection, so another click on the button does not repeat the
    // import.
    Inicializa();
    platform::msgBox(QStringLiteral("A Importação foi concluída com sucesso."), platform::Buttons::Ok,
                     platform::Icon::None, QStringLiteral("Sucesso!"));
}

} // namespace Bexolan
