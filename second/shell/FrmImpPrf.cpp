/*
 * Picking a file drives everything here: PrepararBancoTemporario makes a new scratch database, the
 * reader fills it, and the list shows its declarations as narrowed by the year box. Listing and
 * importing share bancoPrf_ and chavePrf_, which that method sets together. While bancoPrf_ is
 * empty, typing a year does nothing. Importar then hands the selected rows to the list, which
 * copies them from the scratch database into the one named in the settings. Picking another file
 * runs the whole path again with a new key.
 */
#include "second/shell/FrmImpPrf.h"

#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/ui/BarraProgresso.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "second/data/database/MantemDB.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"
#include "second/prefile/reader/consistirPrf.h"
#include "second/shell/ListaTransferencia.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace QV {

// The path is worked out on the first call and kept in a static, so the scratch database and the
// folder searched in EscolherArquivoPrf stay the same for the whole process.
QString FrmImpPrf::bancoTemporario()
{
    static const QString caminho = platform::Paths::scratchFile(QStringLiteral("BDTempPrf.fix"));
    return caminho;
}

FrmImpPrf::FrmImpPrf(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmImpPrf"));
    setWindowTitle(QStringLiteral("Importar Arquivo Pré-Formatado"));

    auto* Label1 = new QLabel(QStringLiteral("Importar do arquivo pré-formatado:"));
    Label1->setObjectName(QStringLiteral("Label1"));
    txtArqPre = new QLineEdit;
    txtArqPre->setObjectName(QStringLiteral("txtArqPre"));
    txtArqPre->setReadOnly(true);
    butSelecionarArquivo = new QPushButton(QStringLiteral("..."));
    butSelecionarArquivo->setObjectName(QStringLiteral("butSelecionarArquivo"));
    auto* LblReferencia = new QLabel(QStringLiteral("Exercício:"));
    LblReferencia->setObjectName(QStringLiteral("LblReferência"));
    txtExer = new QLineEdit;
    txtExer->setObjectName(QStringLiteral("txtExer"));
    // Focus events of the year box pass through eventFilter, which drops the list's selection.
    txtExer->installEventFilter(this);
    LV = new ListaTransferencia;
    PrgLoad = new platform::BarraProgresso;
    butImportar = new QPushButton(QStringLiteral("Importar"));
    butImportar->setObjectName(QStringLiteral("butImportar"));
    cmdFim = new QPushButton(QStringLiteral("&Fechar"));
    cmdFim->setObjectName(QStringLiteral("cmdFim"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 3);
    layout->addWidget(txtArqPre, 1, 0, 1, 2);
    layout->addWidget(butSelecionarArquivo, 1, 2);
    layout->addWidget(LblReferencia, 2, 0);
    layout->addWidget(txtExer, 2, 1);
    layout->addWidget(LV, 3, 0, 1, 3);
    layout->addWidget(PrgLoad, 4, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(butImportar);
    botoes->addWidget(cmdFim);
    layout->addLayout(botoes, 5, 0, 1, 3);

    connect(butSelecionarArquivo, &QPushButton::clicked, this,
            platform::guard([this] { SelecionarArquivo(); }));
    // Typing a year such as 2001 fires this once per character, four times in all; MudouExercicio
    // decides which of them reload the list.
    connect(txtExer, &QLineEdit::textChanged, this, platform::guard([this] { MudouExercicio(); }));
    connect(butImportar, &QPushButton::clicked, this, platform::guard([this] { Importar(); }));
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    LV->MontarColunasLista();
}

// Defined here because the header only forward-declares the reader and the copier, and their
// unique_ptr members need the full types to destroy them.
FrmImpPrf::~FrmImpPrf() = default;

// The event is only observed: it goes on to the base class, so the box still receives the focus
// after the selection is dropped.
bool FrmImpPrf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtExer && event->type() == QEvent::FocusIn) {
        LV->clearSelection();
    }
    return QWidget::eventFilter(watched, event);
}

void FrmImpPrf::IniProgressBar()
{
    PrgLoad->Iniciar();
}

void FrmImpPrf::FimProgressBar()
{
    PrgLoad->Terminar();
}

bool FrmImpPrf::PrepararBancoTemporario()
{
    Marsolt::MantemDB mantem;
    try {
        bancoPrf_ = bancoTemporario();
        // An earlier pick leaves its scratch database open under this same path, so it is closed
        // before the file is deleted.
        mantem.Db_close(bancoPrf_);
        if (QFileInfo::exists(bancoPrf_) && !QFile::remove(bancoPrf_)) {
            // Thrown inside the try on purpose: a file that cannot be deleted and one that cannot
            // be created end in the same handler and the same kind of message.
            throw platform::Error(75, QStringLiteral("frmImpPrf"),
                                  QStringLiteral("O arquivo ") + bancoPrf_ +
                                      QStringLiteral(" está em uso e não pode ser apagado."));
        }
        // A file that lives only while the window reads and copies from it: a raw key of its own, kept in
        // memory, opens it without a password's derivation, and it is encrypted at rest all the same.
        chavePrf_ = platform::db::CipherKey::fresh();
        // Created and opened with one key. CarregarListaDeclaracoes opens the file again with
        // chavePrf_, so the key must not change while this file is in use.
        mantem.NovoArquivo(bancoPrf_, chavePrf_);
        mantem.Db_Open(bancoPrf_, chavePrf_);
    } catch (const platform::Error& erro) {
        // Without its scratch database the file has nowhere to go: nothing of it is read, and the year box
        // waits, as before any file, for one that can be.
        if (!bancoPrf_.isEmpty()) {
            mantem.Db_close(bancoPrf_);
        }
        // Cleared only after the close, which still needs the path. From here on MudouExercicio
        // takes the window as having no file.
        bancoPrf_.clear();
        platform::msgBox(
            QStringLiteral("Não foi possível criar o banco de dados temporário da importação:\r\n") +
                erro.message(),
            platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Erro!"));
        return false;
    }
    return true;
}

// The list and the file box are emptied first, because the rows on show belong to the scratch
// database about to be deleted. A cancelled dialog therefore leaves an empty list over a new,
// empty database.
void FrmImpPrf::SelecionarArquivo()
{
    ConsPre = std::make_unique<Tarvello::consistirPrf>(platform::Dialogs::current());
    LV->clear();
    txtArqPre->clear();
    if (!PrepararBancoTemporario()) {
        return;
    }
    const QString nome = EscolherArquivoPrf();
    if (nome.isEmpty()) {
        return;
    }
    ConsPre->Monitora(nome, bancoPrf_);
    // A true bolRetMonitora means the reader failed; the user is told and the list is not filled.
    if (ConsPre->bolRetMonitora) {
        platform::msgBox(QStringLiteral("Erro na importação do arquivo Pré-formatado!"),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Erro!"));
        return;
    }
    // The result is ignored here, unlike in MudouExercicio: a new file has to be listed even when
    // the year text is the same as before.
    LV->AplicarFiltro(txtExer->text());
    CarregarListaDeclaracoes();
}

// An empty result means there is no file to read, either because the dialog was cancelled or
// because the old copy could not be removed. SelecionarArquivo stops on both alike.
QString FrmImpPrf::EscolherArquivoPrf()
{
    // No name here begins with two backslashes, so the file chosen is read where it is; a copy left by an
    // older run goes all the same.
    const QString copia = QFileInfo(bancoTemporario()).absolutePath() + QStringLiteral("/Prefor_Qor.trm");
    if (QFileInfo::exists(copia) && !QFile::remove(copia)) {
        return {};
    }
    platform::FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos (*.*);;(*.prf);; (*.prf)");
    pedido.selectedFilter = QStringLiteral(" (*.prf)");
    const std::optional<QString> escolhido = platform::Dialogs::current().openFileName(pedido);
    if (!escolhido || escolhido->isEmpty()) {
        return {};
    }
    // The box is read-only, so this is where the user sees which file was taken.
    txtArqPre->setText(*escolhido);
    return *escolhido;
}

void FrmImpPrf::MudouExercicio()
{
    if (bancoPrf_.isEmpty()) {
        return;
    }
    if (LV->AplicarFiltro(txtExer->text())) {
        CarregarListaDeclaracoes();
    }
}

// Clearing comes first, so a database that cannot be opened leaves an empty list and not the rows
// of the previous filter.
void FrmImpPrf::CarregarListaDeclaracoes()
{
    LV->clear();
    Marsolt::MantemDB mantem;
    try {
        // Failure comes in two forms, a result of -1 or a thrown platform::Error, and both end
        // quietly with nothing listed.
        if (mantem.Db_Open(bancoPrf_, chavePrf_) == -1) {
            return;
        }
    } catch (const platform::Error&) {
        return;
    }
    if (const auto banco = mantem.qvDB(bancoPrf_)) {
        LV->CarregarListaDeclaracoes(*banco);
    }
}

void FrmImpPrf::Importar()
{
    const QList<QTreeWidgetItem*> escolhidas = LV->selectedItems();
    if (escolhidas.isEmpty()) {
        platform::msgBox(QStringLiteral("Selecione ao menos uma declaração para realizar a importação!"),
                         platform::Buttons::Ok, platform::Icon::None, QStringLiteral("Atenção!"));
        return;
    }
    // The copier is made at the first import and kept for the later ones of this window.
    if (!copia_) {
        copia_ = std::make_unique<Vorlaine::ImportaExporta>();
    }
    // Source, target and action, in that order. The target is read from the settings at the click,
    // not when the window was opened.
    const ListaTransferencia::Resultado feito = LV->Transferir(
        escolhidas,
        {bancoPrf_, platform::Settings::read(platform::context::QvDbAtual), QStringLiteral("Importar")},
        *copia_, *PrgLoad);
    // Only the rows in concluidas are settled here; those in falhas are named in the message
    // below.
    LV->Concluir(feito.concluidas, *PrgLoad);
    if (feito.falhas.isEmpty()) {
        platform::msgBox(QStringLiteral("Importação efetuada com sucesso!"), platform::Buttons::Ok,
                         platform::Icon::None, QStringLiteral("Importação de Pré-formatado"));
    } else {
        platform::msgBox(ListaTransferencia::MensagemFalhas(QStringLiteral("importar"), feito.falhas),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Erro!"));
    }
}

} // namespace QV
