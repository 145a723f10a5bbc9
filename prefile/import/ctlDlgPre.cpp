/*
 * Runs the panel that imports a pre-formatted file. Choosing a file has it read into a scratch
 * database, whose declarations are then listed, all or those of one month, and the selected ones
 * are copied into the current file by CopiaDeclaracoes. The handlers share the two databases, the
 * month filter and the marker of the last taxpayer. A new reading discards the earlier reader and
 * scratch file before it starts, and the destructor discards the last ones. Signals at the start,
 * steps and end of the work let the window follow its progress.
 */
#include "prefile/import/ctlDlgPre.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "prefile/import/CopiaDeclaracoes.h"
#include "prefile/reader/ConsistePrefor.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace Corvilt {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::msgBox;

using platform::atencao;
const QString MascaraRef = QStringLiteral("##/####");
const QString RefVazia = QStringLiteral("__/____");
// Stands for no filter by month. It is only compared with FiltroRef and never goes into the query.
const QString TodasAsReferencias = QStringLiteral("'*'");

// The order must match the texts ListaDeclaracoes gives each item, and ColunaNroQOR must point to
// the last of them, since the import reads the declaration's number back from there.
constexpr std::array<platform::ColunaLista, 4> Colunas = {
    {{u"Inscrição Estadual", ctlDlgPre::LarguraIE, Qt::AlignLeft},
     {u"Razão Social", ctlDlgPre::LarguraRazaoSocial, Qt::AlignLeft},
     {u"Referência", ctlDlgPre::LarguraReferencia, Qt::AlignLeft},
     {u"NroQOR", 0, Qt::AlignLeft}}};
constexpr int ColunaNroQOR = 3;
constexpr int AlturaLista = 3600; // twips

} // namespace

ctlDlgPre::ctlDlgPre(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlDlgPre"));
    montaTela();
    connect(butSelecionarArquivo_, &QPushButton::clicked, this,
            platform::guard([this] { butSelecionarArquivo_Click(); }));
    connect(butImportar_, &QPushButton::clicked, this, platform::guard([this] { butImportar_Click(); }));
    connect(cmdFim_, &QPushButton::clicked, this, platform::guard([this] { cmdFim_Click(); }));
    connect(txtRef_, &Calvetro::ctl_MASK::Change, this, platform::guard([this] { txtRef_Change(); }));
    connect(txtRef_, &Calvetro::ctl_MASK::Click, this, platform::guard([this] { txtRef_Click(); }));
}

// The reader goes before its scratch file is closed and deleted. The local copy of a network file
// exists only if a name was ever taken for it.
ctlDlgPre::~ctlDlgPre()
{
    ConsPre.reset();
    descartaTemporario();
    if (!copiaLocal_.isEmpty()) {
        QFile::remove(copiaLocal_);
    }
}

// The widgets are made without a parent: the layouts hand them to the panel, which then owns and
// deletes them.
void ctlDlgPre::montaTela()
{
    auto* layout = new QVBoxLayout(this);
    auto* linhaArquivo = new QHBoxLayout;
    Label1_ = new QLabel(QStringLiteral("Importar do arquivo pré-formatado:"));
    Label1_->setObjectName(QStringLiteral("Label1"));
    txtArqPre_ = new QLineEdit;
    txtArqPre_->setObjectName(QStringLiteral("txtArqPre"));
    // The path comes from the file choice; a typed one would not be read.
    txtArqPre_->setReadOnly(true);
    butSelecionarArquivo_ = new QPushButton(QStringLiteral("..."));
    butSelecionarArquivo_->setObjectName(QStringLiteral("butSelecionarArquivo"));
    butSelecionarArquivo_->setFixedWidth(platform::twipsToPixels(450));
    linhaArquivo->addWidget(Label1_);
    linhaArquivo->addWidget(txtArqPre_, 1);
    linhaArquivo->addWidget(butSelecionarArquivo_);
    layout->addLayout(linhaArquivo);

    auto* linhaReferencia = new QHBoxLayout;
    LblReferencia_ = new QLabel(QStringLiteral("Referência:"));
    LblReferencia_->setObjectName(QStringLiteral("LblReferência"));
    txtRef_ = new Calvetro::ctl_MASK;
    txtRef_->setObjectName(QStringLiteral("txtRef"));
    // The mask is set before the text, which is that same mask with nothing typed.
    txtRef_->readProperties({{QStringLiteral("Mask"), MascaraRef}, {QStringLiteral("AutoTab"), false}});
    txtRef_->setText(RefVazia);
    linhaReferencia->addWidget(LblReferencia_);
    linhaReferencia->addWidget(txtRef_);
    linhaReferencia->addStretch();
    layout->addLayout(linhaReferencia);

    ListViewQORs_ = new QTreeWidget;
    ListViewQORs_->setObjectName(QStringLiteral("ListViewQORs"));
    // The list is as wide as its columns will be from the start, so that the window opens at the size it
    // keeps after the first reading (and on the screen); until then its heading is blank.
    ListViewQORs_->setFixedWidth(
        platform::twipsToPixels(LarguraIE + LarguraRazaoSocial + LarguraReferencia + 90));
    ListViewQORs_->setHeaderLabels({QString()});
    layout->addWidget(ListViewQORs_, 1, Qt::AlignHCenter);

    auto* botoes = new QHBoxLayout;
    butImportar_ = new QPushButton(QStringLiteral("Importar"));
    butImportar_->setObjectName(QStringLiteral("butImportar"));
    // Enabled by the first sound reading.
    butImportar_->setEnabled(false);
    cmdFim_ = new QPushButton(QStringLiteral("&Fechar"));
    cmdFim_->setObjectName(QStringLiteral("cmdFim"));
    botoes->addStretch();
    botoes->addWidget(butImportar_);
    botoes->addWidget(cmdFim_);
    layout->addLayout(botoes);
}

// Prepares the database holder and the current database, which LeArquivoPre and the list rely on,
// then asks for a file until an existing one is chosen.
void ctlDlgPre::butSelecionarArquivo_Click()
{
    CaminhoDbAtual = platform::Settings::read(platform::context::DbAtual);
    if (!BancoDlg) {
        BancoDlg.emplace();
    }
    // Looked up again on the next click for as long as it gave nothing; once found, it is kept.
    if (!BDCorrente) {
        BDCorrente = BancoDlg->morvDB(CaminhoDbAtual);
    }
    ListViewQORs_->clear();
    for (;;) {
        CaminhoArquivoPre = EscolheArquivoPre();
        // Empty when the user cancelled or the copy of a network file failed. Either way the click
        // ends with the list already cleared.
        if (CaminhoArquivoPre.isEmpty()) {
            return;
        }
        if (QFile::exists(CaminhoArquivoPre)) {
            break;
        }
        msgBox(QStringLiteral("O nome do arquivo não existe!\r\n\r\n"
                              "Selecione um arquivo existente para a importação do arquivo Pré-formatado!"),
               Buttons::Ok, Icon::Critical, atencao());
    }
    LeArquivoPre();
}

// Returns the path to read, which for a network file is that of the local copy, while the field
// shows the path the user chose. The name of the copy is taken once and used again for later
// choices.
QString ctlDlgPre::EscolheArquivoPre()
{
    if (copiaLocal_.isEmpty()) {
        copiaLocal_ = platform::Paths::scratchFile(QStringLiteral("Prefor_Qor.trm"));
    }
    if (QFile::exists(copiaLocal_)) {
        // QFile::copy does not overwrite, so a copy left by an earlier choice would make the next
        // one fail.
        QFile::remove(copiaLocal_);
    }
    platform::FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos (*.*);;(*.prf);; (*.prf)");
    // Repeats the third entry of the filter list exactly, leading space included.
    pedido.selectedFilter = QStringLiteral(" (*.prf)");
    const std::optional<QString> escolhido = platform::Dialogs::current().openFileName(pedido);
    if (!escolhido) {
        return {};
    }
    txtArqPre_->setText(*escolhido);
    // The literal is two backslashes, the start of a path such as \\servidor\pasta\a.prf. A path
    // with a drive letter is read where it stands.
    if (escolhido->startsWith(QStringLiteral("\\\\"))) {
        // A file on the network is read from a copy of its own, so that the reading does not depend on the
        // connection; a copy that fails reads nothing.
        if (!QFile::copy(*escolhido, copiaLocal_)) {
            return {};
        }
        return copiaLocal_;
    }
    return *escolhido;
}

// Reads the chosen file and, when the reading is sound, opens its scratch database and fills the
// list. It needs BancoDlg, which the file button creates. FinalizouLeitura is emitted after a
// failed reading too, so whoever follows the progress sees its end.
void ctlDlgPre::LeArquivoPre()
{
    emit IniciouLeitura();
    ConsPre.reset();
    // Must come before the new reading, whose path will replace caminhoTemporario_; the old file
    // could no longer be found and deleted afterwards.
    descartaTemporario();
    emit NoMeio();

    ConsPre = std::make_unique<Grasko::ConsistePrefor>(platform::Dialogs::current());
    connect(ConsPre.get(), &Grasko::ConsistePrefor::Progresso, this, [this] { emit NoMeio(); });
    connect(ConsPre.get(), &Grasko::ConsistePrefor::Fechar, this, [this] {
        // The path is empty when the reader has no scratch file, and then there is nothing to
        // close.
        if (!ConsPre->CaminhoBDTemp().isEmpty()) {
            BancoDlg->Db_close(ConsPre->CaminhoBDTemp());
        }
    });
    const QString caminho = CaminhoArquivoPre;
    ConsPre->Monitora(caminho);
    // Noted before the result is looked at, so that the scratch file of a failed reading is
    // deleted as well.
    caminhoTemporario_ = ConsPre->CaminhoBDTemp();

    if (!ConsPre->bolRetMonitora) {
        emit NoMeio();
        CaminhoDbAtual = platform::Settings::read(platform::context::DbAtual);
        try {
            // On -1, or on an error, BDTemporario stays empty; the list is then not filled, and an
            // import ends at its message without touching a database.
            if (BancoDlg->Db_Open(caminhoTemporario_, ConsPre->ChaveBDTemp()) != -1) {
                BDTemporario = BancoDlg->morvDB(caminhoTemporario_);
            }
        } catch (const platform::Error& erro) {
            // The reading itself was sound: the list stays empty, and the user learns why.
            msgBox(QStringLiteral("Erro nº %1 - %2").arg(erro.number()).arg(erro.message()), Buttons::Ok,
                   Icon::Critical, atencao());
        }
        butImportar_->setEnabled(true);
        emit NoMeio();
        MontaColunas();
        emit NoMeio();
        // txtRef_Click lists only when the filter changes. On a second reading with the month
        // still blank the filter stays '*', so the new file has to be listed here; comparing with
        // the earlier filter keeps the query from running twice when it did change.
        const QString anterior = FiltroRef;
        txtRef_Click();
        if (FiltroRef == anterior) {
            ListaDeclaracoes();
        }
        if (txtRef_->isVisible()) {
            txtRef_->setFocus();
        }
        emit NoMeio();
    }
    emit FinalizouLeitura();
}

// Lets go of the scratch database in order: the panel's own hold, then the one in BancoDlg, then
// the file, since Windows does not delete a file that is still open. Clearing the path makes a
// second call do nothing.
void ctlDlgPre::descartaTemporario()
{
    BDTemporario.reset();
    if (caminhoTemporario_.isEmpty()) {
        return;
    }
    if (BancoDlg && BancoDlg->morvDB(caminhoTemporario_)) {
        BancoDlg->Db_close(caminhoTemporario_);
    }
    QFile::remove(caminhoTemporario_);
    caminhoTemporario_.clear();
}

// Sets up the columns at the first sound reading only; later readings find them in place, and only
// the rows change.
void ctlDlgPre::MontaColunas()
{
    if (ColunasCriadas) {
        return;
    }
    ColunasCriadas = true;
    platform::montaColunas(*ListViewQORs_, Colunas);
    // The number is carried, never shown.
    ListViewQORs_->setColumnHidden(ColunaNroQOR, true);
    platform::asReportList(*ListViewQORs_, AlturaLista);
    // Several declarations are imported at once.
    ListViewQORs_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Fills the list from the scratch database, one row for each declaration that meets the month
// filter, sorted by the last character of the IE, then by IE and month. Does nothing until both
// databases are there.
void ctlDlgPre::ListaDeclaracoes()
{
    if (!BDTemporario || !BDCorrente) {
        return;
    }
    ListViewQORs_->clear();
    // The typed month is a bound date, never a piece of the query's text; a month that is no date finds
    // nothing.
    QString condicao = QStringLiteral(R"("tblQOR"."Ref1" IS NOT NULL)");
    QList<platform::Value> parametros;
    if (FiltroRef != TodasAsReferencias) {
        // FiltroRef looks like #20/03/2024#: seven characters from position 4 give 03/2024.
        if (const std::optional<QDate> mes = platform::parseMonthYear(FiltroRef.mid(4, 7))) {
            condicao = QStringLiteral(R"("tblQOR"."Ref1" = ?)");
            // The comparison is with day 20 of the month, so 03/2024 looks for 20 March 2024, and
            // a Ref1 on another day is not found. The field definition turns the date into the
            // form the column stores.
            parametros.append(
                platform::db::FieldDef::of(QStringLiteral("Ref1"), platform::db::FieldType::DateTime)
                    .convert(platform::Value(QDate(mes->year(), mes->month(), 20))));
        } else {
            condicao = QStringLiteral("0 = 1");
        }
    }
    // The LEFT JOIN also gives taxpayers without a declaration, but their Ref1 is null and each of
    // the possible conditions drops them, so every row listed has a number to import.
    platform::db::Recordset linhas = platform::db::Recordset::snapshot(
        BDTemporario,
        QStringLiteral(
            R"(SELECT substr("tblContribuinte"."IE", -1) AS "ÚltimoDígito", "tblContribuinte"."IE", )"
            R"("tblContribuinte"."RazãoSocial", "tblQOR"."RegTrib", "tblQOR"."NroQOR", "tblQOR"."Ref1", )"
            R"("tblQOR"."Ref2", "tblQOR"."Transmitida", "tblQOR"."Consistente" )"
            R"(FROM "tblContribuinte" LEFT JOIN "tblQOR" ON "tblContribuinte"."IE" = "tblQOR"."IE" )"
            R"(WHERE %1 ORDER BY substr("tblContribuinte"."IE", -1), "tblContribuinte"."IE", )"
            R"("tblQOR"."Ref1")")
            .arg(condicao),
        parametros);
    QString referencia;
    for (; !linhas.eof(); linhas.moveNext()) {
        const QString regime = linhas.field(QStringLiteral("RegTrib")).textOrEmpty();
        const platform::Value ref1 = linhas.field(QStringLiteral("Ref1"));
        if (regime == u"01" || regime == u"03" || regime == u"04") {
            referencia = platform::formatMonthYear(ref1.toDate());
        } else if (regime == u"02") {
            // This regime may carry a second date, shown in brackets after the month, as in
            // 03/2024 followed by the half-year label; a null Ref2 leaves the month alone.
            referencia = platform::formatMonthYear(ref1.toDate());
            const platform::Value ref2 = linhas.field(QStringLiteral("Ref2"));
            if (!ref2.isNull()) {
                referencia += QStringLiteral(" (") + RotuloSemestre(ref2.toDate()) + u')';
            }
        }
        // Given the list as parent, the item belongs to it and is deleted by clear().
        new QTreeWidgetItem(ListViewQORs_,
                            {linhas.field(QStringLiteral("IE")).textOrEmpty(),
                             linhas.field(QStringLiteral("RazãoSocial")).textOrEmpty(), referencia,
                             QString::number(linhas.field(QStringLiteral("NroQOR")).toLong())});
    }
    desmarcaTodas();
}

// Gives the month's abbreviation and the end of its half-year: months 1 to 6 end in /JUN and 7 to
// 12 in /DEZ, so June itself still counts in the first half.
QString ctlDlgPre::RotuloSemestre(const QDate& data)
{
    return platform::monthAbbreviation(data.month()) +
           (data.month() <= 6 ? QStringLiteral("/JUN") : QStringLiteral("/DEZ"));
}

void ctlDlgPre::desmarcaTodas()
{
    ListViewQORs_->clearSelection();
}

// Builds the filter from the masked field: nothing typed lists every month, and 03/2024 becomes
// #20/03/2024#, the layout ListaDeclaracoes cuts the month from. An unchanged filter does not run
// the query again.
void ctlDlgPre::txtRef_Click()
{
    const QString filtro =
        txtRef_->ClipText().isEmpty() ? TodasAsReferencias : QStringLiteral("#20/") + txtRef_->Text() + u'#';
    if (filtro != FiltroRef) {
        FiltroRef = filtro;
        ListaDeclaracoes();
    }
}

// Typing does not refill the list, which waits for the field's Click. It only drops the selection,
// so rows marked before the month was edited are not imported unless they are marked again.
void ctlDlgPre::txtRef_Change()
{
    if (BDCorrente) {
        desmarcaTodas();
    }
}

// Copies the selected declarations in one import and stops at the first that returns Cancelar.
// Success is told only when all were gone through and the file took them.
void ctlDlgPre::butImportar_Click()
{
    QList<QTreeWidgetItem*> selecionadas;
    const int itens = ListViewQORs_->topLevelItemCount();
    // Walks the list from top to bottom instead of asking for the selected items, whose order Qt
    // does not promise. The list is sorted by taxpayer, so declarations of one taxpayer come
    // together and the copy handles that taxpayer once.
    for (int i = 0; i < itens; ++i) {
        if (ListViewQORs_->topLevelItem(i)->isSelected()) {
            selecionadas << ListViewQORs_->topLevelItem(i);
        }
    }
    if (selecionadas.isEmpty() || !BDTemporario || !BDCorrente) {
        msgBox(QStringLiteral("Não foi selecionado nenhum documento para ser importado!"), Buttons::Ok,
               Icon::Critical, atencao());
        return;
    }
    emit IniciouImportacao();
    // UltimoIE belongs to the panel and outlives this import, so a taxpayer handled last in one
    // import is not asked about again at the start of the next.
    CopiaDeclaracoes copia(BDTemporario, BDCorrente, UltimoIE);
    bool interrompida = false;
    for (const QTreeWidgetItem* item : selecionadas) {
        const std::int32_t nroQor = item->text(ColunaNroQOR).toInt();
        // One step for the reading of the declaration, then one before each of the copy's.
        emit NoMeio();
        if (copia.Copia(nroQor, [this] { emit NoMeio(); }) == Resultado::Cancelar) {
            interrompida = true;
            break;
        }
    }
    // The declarations copied before a cancelled or failed one stay.
    if (!copia.ConcluiAvisando() || interrompida) {
        return;
    }
    msgBox(QStringLiteral("A Importação foi concluída com sucesso."), Buttons::Ok, Icon::None,
           QStringLiteral("Sucesso!"));
    emit FinalizouImportacao();
}

void ctlDlgPre::cmdFim_Click()
{
    emit Fechar();
}

} // namespace Corvilt
