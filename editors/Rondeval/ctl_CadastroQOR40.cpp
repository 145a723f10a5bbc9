/*
 * Drives the import from choosing the file to writing the database. A chosen path goes through the
 * path box to ABRE_BANCO, which fills arquivo_; the list rows then carry indices into it, so list
 * and arquivo_ have to change together. The import checks the whole selection first, then writes
 * row by row inside one transaction. Its database steps run through sobPolitica, which lets
 * TRATA_ERROS decide between repeating a step and giving up, with tentativas_ counting the lock
 * retries. The window does not close itself but emits Fechar.
 */
#include "editors/Rondeval/ctl_CadastroQOR40.h"

#include "platform/DbaseTable.h"
#include "platform/Error.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "utility/common/CurrentDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace Rondeval {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::msgBox;

const QString tabela = QStringLiteral("tblContribuinte");
const QString nomeArquivo = QStringLiteral("D_CONTR.DBF");
const QString atencao = QStringLiteral("Atenção!");
const QString atencaoErro = QStringLiteral("ATENÇÃO ! ! !");

struct Coluna {
    const char16_t* titulo;
    int largura; // twips
};
// The order must match the three texts that ListaContribuintes gives each list row.
constexpr std::array<Coluna, 3> colunas = {
    {{u"Inscrição Estadual", 1600}, {u"Razão Social", 6600}, {u"CNPJ", 1700}}};

// The numbers of the old engine that meant a locked file or row: the step is tried again.
bool ehBloqueio(int numero)
{
    switch (numero) {
    case 3009:
    case 3186:
    case 3187:
    case 3188:
    case 3189:
    case 3260:
    case 3261:
    case 3356:
        return true;
    default:
        return false;
    }
}

void naoPodeSerImportado(const QString& motivo = {})
{
    QString texto = QStringLiteral("O arquivo selecionado não pode ser importado!");
    if (!motivo.isEmpty()) {
        texto += QStringLiteral("\r\n\r\n") + motivo;
    }
    msgBox(texto, Buttons::Ok, Icon::Critical, atencao);
}

// An empty text is no value for the table, which refuses zero-length texts.
platform::Value textoOuNulo(const QString& texto)
{
    return texto.isEmpty() ? platform::Value::null() : platform::Value(texto);
}

} // namespace

ctl_CadastroQOR40::ctl_CadastroQOR40(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_CadastroQOR40"));
    // Must come first: MontaColunas and the connections below use the widgets created here.
    montaTela();
    // The list has its columns from the start, not only once a file was chosen.
    MontaColunas();
    connect(butSelecionarArquivo_, &QPushButton::clicked, this,
            platform::guard([this] { butSelecionarArquivo_Click(); }));
    connect(cmd_recupera_, &QPushButton::clicked, this, platform::guard([this] { cmd_recupera_Click(); }));
    connect(cmd_voltar_, &QPushButton::clicked, this, platform::guard([this] { cmd_voltar_Click(); }));
}

void ctl_CadastroQOR40::montaTela()
{
    // The widgets below are created without a parent; adding them to this layout makes them
    // children of this widget, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    bl_recupera_ = new QLabel(
        QStringLiteral("Esta opção tem como objetivo recuperar as inscrições estaduais e os dados cadastrais "
                       "das empresas que estão  no arquivo do antigo sistema da QOR  (QOR40)."));
    bl_recupera_->setObjectName(QStringLiteral("bl_recupera"));
    bl_recupera_->setWordWrap(true);
    layout->addWidget(bl_recupera_);

    auto* linhaArquivo = new QHBoxLayout;
    Label1_ = new QLabel(QStringLiteral("Importar do arquivo:"));
    Label1_->setObjectName(QStringLiteral("Label1"));
    txtNomeArquivo_ = new QLineEdit;
    txtNomeArquivo_->setObjectName(QStringLiteral("txtNomeArquivo"));
    // The path comes from the file choice; a typed one would not be read.
    txtNomeArquivo_->setReadOnly(true);
    butSelecionarArquivo_ = new QPushButton(QStringLiteral("..."));
    butSelecionarArquivo_->setObjectName(QStringLiteral("butSelecionarArquivo"));
    butSelecionarArquivo_->setFixedWidth(platform::twipsToPixels(450));
    linhaArquivo->addWidget(Label1_);
    linhaArquivo->addWidget(txtNomeArquivo_, 1);
    linhaArquivo->addWidget(butSelecionarArquivo_);
    layout->addLayout(linhaArquivo);

    ListViewQORs_ = new QTreeWidget;
    ListViewQORs_->setObjectName(QStringLiteral("ListViewQORs"));
    layout->addWidget(ListViewQORs_, 1);

    PrgLoad_ = new QProgressBar;
    PrgLoad_->setObjectName(QStringLiteral("PrgLoad"));
    PrgLoad_->setTextVisible(false);
    // Hidden except during an import: IniProgressBar shows it and cmd_recupera_Click hides it
    // again.
    PrgLoad_->hide();
    layout->addWidget(PrgLoad_);

    auto* botoes = new QHBoxLayout;
    cmd_recupera_ = new QPushButton(QStringLiteral("Importar"));
    cmd_recupera_->setObjectName(QStringLiteral("cmd_recupera"));
    cmd_voltar_ = new QPushButton(QStringLiteral("Fechar"));
    cmd_voltar_->setObjectName(QStringLiteral("cmd_voltar"));
    botoes->addStretch();
    botoes->addWidget(cmd_recupera_);
    botoes->addWidget(cmd_voltar_);
    layout->addLayout(botoes);
}

void ctl_CadastroQOR40::butSelecionarArquivo_Click()
{
    // Without a current database there is nothing to import into, so the file dialog is not even
    // opened.
    if (!utility::CurrentDatabase::find()) {
        return;
    }
    // Each refused file leads back to the dialog. The loop ends when the dialog is cancelled, when
    // a file has been listed, or when the error policy ends the window.
    for (;;) {
        const QString caminho = EscolheArquivo();
        // Set before the checks because ABRE_BANCO and TRATA_ERROS take the path from this box.
        // Cancelling therefore empties the box, while the list and arquivo_ keep the file read
        // before.
        txtNomeArquivo_->setText(caminho);
        if (caminho.isEmpty()) {
            return;
        }
        if (!QFileInfo(caminho).isFile()) {
            msgBox(QStringLiteral("O nome do arquivo não existe!\r\n\r\n"
                                  "Selecione o arquivo D_CONTR.DBF da QOR40 para a importação!"),
                   Buttons::Ok, Icon::Critical, atencao);
            continue;
        }
        // The path is upper-cased for the comparison, so "d_contr.dbf" is accepted too.
        if (!caminho.toUpper().contains(nomeArquivo)) {
            naoPodeSerImportado();
            continue;
        }
        try {
            ABRE_BANCO();
        } catch (const platform::Error& erro) {
            // ABRE_BANCO has already dropped the previous file, so the old list rows would hold
            // indices into rows that no longer exist.
            ListViewQORs_->clear();
            // These two errors mean that the wrong kind of file was chosen. They skip TRATA_ERROS,
            // whose default box would show an error number, and give the reason under the usual
            // refusal instead.
            if (erro.number() == platform::DbaseTable::NotATable ||
                erro.number() == ArquivoQOR40::CampoAusente) {
                naoPodeSerImportado(erro.message());
                continue;
            }
            const std::uint8_t resposta = TRATA_ERROS(erro);
            // Pular and Repetir both go back to the dialog here; the same path is not read again
            // by itself. Other answers, such as 1 for error 3024 or 7 for a No at error 3197, end
            // the window.
            if (resposta != Pular && resposta != Repetir) {
                emit Fechar();
                return;
            }
            naoPodeSerImportado();
            continue;
        }
        cmd_recupera_->setEnabled(true);
        MontaColunas();
        // Runs only after ABRE_BANCO succeeded, since it lists whatever arquivo_ holds.
        ListaContribuintes();
        return;
    }
}

QString ctl_CadastroQOR40::EscolheArquivo()
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Seleção do arquivo D_CONTR.DBF");
    // The old program lived in its own folder, QOR40; where the user keeps a copy of it there, it is
    // proposed.
    const QDir antigo(QDir::home().filePath(QStringLiteral("QOR40")));
    // When the folder does not exist, the request keeps its default folder.
    if (antigo.exists()) {
        pedido.folder = antigo.path();
    }
    pedido.fileName = nomeArquivo;
    pedido.filter = QStringLiteral("Todos os arquivos (*.*);;(*.dbf)");
    pedido.selectedFilter = QStringLiteral("(*.dbf)");
    // A cancelled dialog becomes an empty text, which butSelecionarArquivo_Click takes as the end
    // of its loop.
    return platform::Dialogs::current().openFileName(pedido).value_or(QString());
}

void ctl_CadastroQOR40::ABRE_BANCO()
{
    // Dropped before anything can throw, so that a failed read leaves no rows of the previous file
    // to be imported under the new path.
    arquivo_.reset();
    contagem_ = 0;
    if (!utility::CurrentDatabase::find()) {
        throw platform::db::DatabaseError(platform::db::errc::FileNotFound,
                                          QStringLiteral("O Banco de Dados não Foi Encontrado."));
    }
    arquivo_ = ArquivoQOR40::ler(txtNomeArquivo_->text());
    // The count of file rows holds only until an import starts; cmd_recupera_Click then replaces
    // it with the number of selected rows.
    contagem_ = static_cast<int>(arquivo_->linhas().size());
    QCoreApplication::processEvents();
}

void ctl_CadastroQOR40::MontaColunas()
{
    // Called by the constructor and again after each file that is read; the flag keeps the second
    // and later calls from resetting column widths the user has changed.
    if (colunasMontadas_) {
        return;
    }
    colunasMontadas_ = true;
    QStringList titulos;
    for (const Coluna& coluna : colunas) {
        titulos << QString::fromUtf16(coluna.titulo);
    }
    // Setting three labels also raises the column count to three. The loop below relies on this to
    // stay within colunas.
    ListViewQORs_->setHeaderLabels(titulos);
    int largura = 0;
    for (int i = 0; i < ListViewQORs_->columnCount(); ++i) {
        const int pixels = platform::twipsToPixels(colunas[static_cast<std::size_t>(i)].largura);
        ListViewQORs_->setColumnWidth(i, pixels);
        ListViewQORs_->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        largura += pixels;
    }
    ListViewQORs_->setRootIsDecorated(false);
    ListViewQORs_->setItemsExpandable(false);
    ListViewQORs_->setUniformRowHeights(true);
    ListViewQORs_->setAllColumnsShowFocus(true);
    ListViewQORs_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewQORs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewQORs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this the last column would stretch over the remaining width instead of keeping the
    // width set above.
    ListViewQORs_->header()->setStretchLastSection(false);
    // The columns take 1600 + 6600 + 1700 = 9900 twips, and the list is fixed at the pixel width
    // of these plus 300 twips.
    ListViewQORs_->setFixedWidth(largura + platform::twipsToPixels(300));
}

void ctl_CadastroQOR40::ListaContribuintes()
{
    // Deletes the old items, so pointers to list rows must not be kept across a new listing.
    ListViewQORs_->clear();
    if (!arquivo_) {
        return;
    }
    const std::vector<ArquivoQOR40::Linha>& linhas = arquivo_->linhas();
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const ArquivoQOR40::Linha& linha = linhas[i];
        // Passing the list as parent appends the item and hands over its ownership. The shown
        // texts are formatted for reading only; the import goes back to the raw values in
        // arquivo_.
        auto* item = new QTreeWidgetItem(
            ListViewQORs_, {ArquivoQOR40::ieListado(linha.IE), linha.NMCONTR, ArquivoQOR40::cnpj(linha.CGC)});
        // The row of the file the list row came from: the import takes that row, not one found by its text.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    }
}

void ctl_CadastroQOR40::cmd_recupera_Click()
{
    QList<QTreeWidgetItem*> selecionadas;
    // Going through the list from the top keeps the selected rows in list order, whatever order
    // they were clicked in. Checks, questions and writes then follow what the user sees.
    for (int i = 0; i < ListViewQORs_->topLevelItemCount(); ++i) {
        if (ListViewQORs_->topLevelItem(i)->isSelected()) {
            selecionadas << ListViewQORs_->topLevelItem(i);
        }
    }
    // The test of arquivo_ also protects conferirSelecao and importar, which dereference it
    // without checking.
    if (selecionadas.isEmpty() || !arquivo_) {
        msgBox(QStringLiteral("Não foi selecionado nenhum Contribuinte para ser importado!"), Buttons::Ok,
               Icon::Critical, atencao);
        return;
    }
    // The whole selection is checked before the transaction begins, so a bad last row cannot stop
    // an import that is half written.
    if (!conferirSelecao(selecionadas)) {
        return;
    }
    // Has to be set before IniProgressBar, which takes it as the maximum of the bar.
    contagem_ = static_cast<int>(selecionadas.size());
    IniProgressBar();
    const Resultado resultado = importar(selecionadas);
    PrgLoad_->hide();
    switch (resultado.fim) {
    case Fim::Concluida:
        msgBox(QStringLiteral("Atualização efetuada com sucesso."), Buttons::Ok, Icon::Information,
               QStringLiteral("SUCESSO!"));
        break;
    case Fim::Cancelada:
        msgBox(QStringLiteral("Processo CANCELADO!"), Buttons::Ok, Icon::Information,
               QStringLiteral("CANCELADO!"));
        break;
    case Fim::Falhou:
        msgBox(QStringLiteral("A importação não foi concluída: nenhum contribuinte do arquivo foi gravado."),
               Buttons::Ok, Icon::Critical, atencao);
        // After these answers the window stays open with list and selection intact. Any other
        // answer falls through to Fechar, as success and cancellation do.
        if (resultado.resposta == Pular || resultado.resposta == Repetir) {
            return; // the user may try again
        }
        break;
    }
    emit Fechar();
}

bool ctl_CadastroQOR40::conferirSelecao(const QList<QTreeWidgetItem*>& selecionadas)
{
    // Stops at the first row that fails, so one message is shown even when several rows are bad.
    for (const QTreeWidgetItem* item : selecionadas) {
        // The stored index refers to the sorted rows of arquivo_, not to record numbers of the
        // table.
        const ArquivoQOR40::Linha& linha = arquivo_->linhas().at(item->data(0, Qt::UserRole).toULongLong());
        QString motivo;
        if (ArquivoQOR40::ieGravado(linha.IE).isEmpty()) {
            // Trimmed because ieListado pads a short value with blanks on the left.
            motivo = QStringLiteral("A inscrição estadual %1 do arquivo não tem 12 dígitos.")
                         .arg(item->text(0).trimmed());
        } else if (ArquivoQOR40::cgcCopiado(linha.CGC) && !ArquivoQOR40::cgcValido(linha.CGC)) {
            // Reached by a CGC such as "12.5" or one of fifteen digits: greater than 0, so it
            // would be copied, but impossible to format. "0" and an empty CGC pass, because
            // ATUALIZA_MDB leaves them out.
            motivo = QStringLiteral("O CGC %1 da inscrição estadual %2 não é um número de até 14 dígitos.")
                         .arg(linha.CGC, item->text(0));
        }
        if (!motivo.isEmpty()) {
            msgBox(motivo + QStringLiteral("\r\n\r\nNenhum contribuinte foi importado."), Buttons::Ok,
                   Icon::Critical, atencao);
            return false;
        }
    }
    return true;
}

ctl_CadastroQOR40::Resultado ctl_CadastroQOR40::importar(const QList<QTreeWidgetItem*>& selecionadas)
{
    // Its resposta is passed by reference to each step below, so returning falha also reports the
    // answer that ended the import.
    Resultado falha{Fim::Falhou};
    // A lock met while reading the file may have left a count behind; the import starts with its
    // full number of silent retries.
    tentativas_ = 0;
    // Both are declared outside the step because they must outlive it. The order matters as well:
    // transacao is destroyed before banco, so the database is still held when an uncommitted
    // transaction is undone.
    std::shared_ptr<platform::db::Database> banco;
    std::optional<platform::db::Transaction> transacao;
    const bool iniciada = sobPolitica(
        [&] {
            // Finding the database and starting the transaction form one step, so a retry repeats
            // both.
            banco = utility::CurrentDatabase::find();
            if (!banco) {
                throw platform::db::DatabaseError(platform::db::errc::FileNotFound,
                                                  QStringLiteral("O Banco de Dados não Foi Encontrado."));
            }
            transacao.emplace(*banco);
        },
        falha.resposta);
    if (!iniciada) {
        return falha;
    }
    for (const QTreeWidgetItem* item : selecionadas) {
        const ArquivoQOR40::Linha& linha = arquivo_->linhas().at(item->data(0, Qt::UserRole).toULongLong());
        // The lookup needs the stored form with dots, since that is how the table keeps its key.
        // conferirSelecao has made sure that it is not empty.
        const QString ie = ArquivoQOR40::ieGravado(linha.IE);
        std::optional<platform::db::Recordset> contribuinte;
        if (!sobPolitica(
                [&] {
                    contribuinte =
                        platform::db::Recordset::matching(banco, tabela, {{QStringLiteral("IE"), ie}});
                },
                falha.resposta)) {
            return falha; // the transaction goes back with it
        }
        if (contribuinte->recordCount() > 0) {
            const Answer resposta = msgBox(QStringLiteral("        I.E. = ") + item->text(0) +
                                               QStringLiteral("\r\njá existe no cadastro da QOR.\r\n\r\n"
                                                              "A opção CANCELAR retorna ao menu.\r\n\r\n"
                                                              "Deseja substituir os dados? "),
                                           Buttons::YesNoCancel, Icon::Question, atencao, 3);
            if (resposta == Answer::Cancel) {
                // What was written before the question stays.
                if (!sobPolitica([&] { transacao->commit(); }, falha.resposta)) {
                    // A failed commit turns the cancellation into a failure: the caller then
                    // reports that nothing was written, not that the process was cancelled.
                    return falha;
                }
                return {Fim::Cancelada};
            }
            // A No skips the write and goes on to the next row, leaving the existing record
            // untouched.
            if (resposta == Answer::Yes && !sobPolitica(
                                               [&] {
                                                   // Opened again inside the step, so that a retry
                                                   // starts from a fresh recordset and not from one
                                                   // left in the middle of an edit.
                                                   auto existente = platform::db::Recordset::matching(
                                                       banco, tabela, {{QStringLiteral("IE"), ie}});
                                                   existente.edit();
                                                   ATUALIZA_MDB(existente, linha);
                                               },
                                               falha.resposta)) {
                return falha;
            }
        } else if (!sobPolitica(
                       [&] {
                           // The lookup matched no row; this recordset serves only to add one. It
                           // is opened inside the step for the same reason as in the replacing
                           // branch.
                           auto novo =
                               platform::db::Recordset::matching(banco, tabela, {{QStringLiteral("IE"), ie}});
                           novo.addNew();
                           ATUALIZA_MDB(novo, linha);
                       },
                       falha.resposta)) {
            return falha;
        }
        // Counts rows dealt with, including those the user chose not to replace, so the bar
        // reaches its end.
        ProgressBar();
    }
    // Rows become permanent here together. Every earlier return of falha leaves the transaction
    // uncommitted.
    if (!sobPolitica([&] { transacao->commit(); }, falha.resposta)) {
        return falha;
    }
    return {Fim::Concluida};
}

bool ctl_CadastroQOR40::sobPolitica(const std::function<void()>& passo, std::uint8_t& resposta)
{
    // A step may run several times, so it has to be repeatable from its first line. Exceptions
    // other than platform::Error are not caught here and pass to the caller.
    for (;;) {
        try {
            passo();
            // Success clears the count, which gives the next step its own three silent retries.
            tentativas_ = 0;
            return true;
        } catch (const platform::Error& erro) {
            // Written only on failure. When the function returns false it holds the final answer,
            // which cmd_recupera_Click uses to decide whether the window stays open.
            resposta = TRATA_ERROS(erro);
            if (resposta != Repetir) {
                return false;
            }
        }
    }
}

void ctl_CadastroQOR40::ATUALIZA_MDB(platform::db::Recordset& contribuinte, const ArquivoQOR40::Linha& linha)
{
    // The caller must have called edit or addNew on the recordset before; update at the end stores
    // the row.
    contribuinte.setField(QStringLiteral("IE"), ArquivoQOR40::ieGravado(linha.IE));
    contribuinte.setField(QStringLiteral("RazãoSocial"), textoOuNulo(linha.NMCONTR));
    contribuinte.setField(QStringLiteral("Localização"), textoOuNulo(linha.ENDCONTR));
    // With a CGC of "0" or none, the field is not touched: a replaced taxpayer keeps the CNPJ it
    // already had, while its name and address are overwritten, with null where the file has no
    // text.
    if (ArquivoQOR40::cgcCopiado(linha.CGC)) {
        contribuinte.setField(QStringLiteral("CNPJ"), ArquivoQOR40::cnpj(linha.CGC));
    }
    contribuinte.setField(QStringLiteral("Município"), textoOuNulo(linha.NMMUNIC));
    contribuinte.setField(QStringLiteral("CEP"), textoOuNulo(linha.CEP));
    contribuinte.update();
}

std::uint8_t ctl_CadastroQOR40::TRATA_ERROS(const platform::Error& erro)
{
    const QString caminho = txtNomeArquivo_->text();
    const int numero = erro.number();
    // Locks come first because they may be retried without any message; the errors in the switch
    // below all show a box.
    if (ehBloqueio(numero)) {
        return bloqueio();
    }
    switch (numero) {
    case 3011:
        msgBox(QStringLiteral("O arquivo ") + caminho + QStringLiteral(",\r\n não foi encontrado."),
               Buttons::Ok, Icon::Information, QStringLiteral("ERRO!"));
        // For importar a Pular does not mean going on with the next row: sobPolitica returns false
        // and the whole import is undone. The answer only keeps the window open.
        return Pular;
    case 3021:
        msgBox(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" está vazio."), Buttons::Ok,
               Icon::Critical, atencaoErro);
        return Pular;
    case 3022:
        msgBox(QStringLiteral("Código já cadastrado."), Buttons::Ok, Icon::Critical, atencaoErro);
        return Pular;
    case 3024:
        msgBox(QStringLiteral("O Banco de Dados não Foi Encontrado.O programa será encerrado."), Buttons::Ok,
               Icon::Critical, atencaoErro);
        return 1; // the box's OK: the window ends
    case 3197:
        // Yes runs the failed step again, which reads the record anew. No gives 7, neither Pular
        // nor Repetir, so the import fails and the window closes.
        return msgBox(QStringLiteral("Registro alterado por outro usuário."), Buttons::YesNo, Icon::Question,
                      atencaoErro) == Answer::Yes
                   ? Repetir
                   : 7;
    default:
        msgBox(QStringLiteral("Erro nº ") + QString::number(numero) + QStringLiteral(" - ") + erro.message(),
               Buttons::Ok, Icon::Critical, atencaoErro);
        return Pular;
    }
}

std::uint8_t ctl_CadastroQOR40::bloqueio()
{
    // Failures one to three of a step are retried at once and the fourth asks the user. There is
    // no pause between tries, only the handling of pending events.
    if (++tentativas_ <= TentativasBloqueio) {
        QCoreApplication::processEvents();
        return Repetir;
    }
    // Cleared before asking, so choosing to retry grants three more silent tries before the
    // question returns.
    tentativas_ = 0;
    const Answer resposta =
        msgBox(QStringLiteral("Banco de Dados ou registro bloqueado por outro usuário.\r\n\r\n"
                              "Tentar Novamente ?"),
               Buttons::RetryCancel, Icon::Critical, atencaoErro);
    return resposta == Answer::Retry ? Repetir : Pular;
}

void ctl_CadastroQOR40::IniProgressBar()
{
    PrgLoad_->setMinimum(0);
    // Never 0 here, as an empty selection is turned away earlier; Qt would show a range of 0 to 0
    // as a busy indicator.
    PrgLoad_->setMaximum(contagem_);
    PrgLoad_->setValue(0);
    PrgLoad_->show();
}

void ctl_CadastroQOR40::ProgressBar()
{
    int posicao = PrgLoad_->value() + 1;
    // With three rows the bar goes 1, 2, 3; a further call would start again at 0. importar makes
    // one call per row and so does not pass the maximum.
    if (posicao > PrgLoad_->maximum()) {
        posicao = 0;
    }
    PrgLoad_->setValue(posicao);
    // Paints at once, because the import runs inside the click handler and a scheduled repaint
    // would wait until control is back in the event loop.
    PrgLoad_->repaint();
}

void ctl_CadastroQOR40::cmd_voltar_Click()
{
    emit Fechar();
}

} // namespace Rondeval
