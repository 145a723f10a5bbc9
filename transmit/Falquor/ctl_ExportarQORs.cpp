/*
 * Lists the QOR records of the current database, narrows them to one month when a reference is
 * typed, and copies the selected ones into a new database file. Showing the widget sets up the
 * columns, takes over the reference text and fills the list; leaving the reference field refills
 * it only when the filter reports a change. The filter and the sort state persist between events,
 * and a refill resets the sort but not the filter. An export first fixes the selection, then
 * settles the target name, and only then writes, reporting progress through signals.
 */
#include "transmit/Falquor/ctl_ExportarQORs.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "data/database/FileReplacement.h"
#include "data/database/MantemDB.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "transmit/Nestrel/ExportQOR.h"
#include "transmit/troca/ListaTroca.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

namespace Falquor {

namespace {

using platform::twipsRect;

using platform::atencao;

} // namespace

ctl_ExportarQORs::ctl_ExportarQORs(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_ExportarQORs"));
    // A twip is 1/1440 inch, so at 96 dpi these 10320 by 5520 twips come to 688 by 368 pixels.
    setFixedSize(platform::twipsToPixels(10320), platform::twipsToPixels(5520));
    LblReferência = platform::place(new QLabel(QStringLiteral("Referência:"), this),
                                    QStringLiteral("LblReferência"), twipsRect(30, 210, 885, 240));
    txtRef = Troca::caixaReferencia(*this, twipsRect(930, 210, 765, 285));
    ListViewQORs = Troca::listaDeclaracoes(*this, twipsRect(30, 540, 10185, 4155));
    butExportar = platform::place(new QPushButton(QStringLiteral("Exportar"), this),
                                  QStringLiteral("butExportar"), twipsRect(7710, 4980, 1245, 345));
    ButFechar = platform::place(new QPushButton(QStringLiteral("Fechar"), this), QStringLiteral("ButFechar"),
                                twipsRect(8955, 4980, 1245, 345));

    connect(txtRef, &Calvetro::ctl_MASK::GotFocus, this, platform::guard([this] { referenciaEntrou(); }));
    connect(txtRef, &Calvetro::ctl_MASK::LostFocus, this, platform::guard([this] { aplicaReferencia(); }));
    connect(ListViewQORs->header(), &QHeaderView::sectionClicked, this,
            platform::guard([this](int coluna) { cabecalhoClicado(coluna); }));
    connect(butExportar, &QPushButton::clicked, this, platform::guard([this] { exporta(); }));
    connect(ButFechar, &QPushButton::clicked, this, platform::guard([this] { emit Fechar(); }));
}

ctl_ExportarQORs::~ctl_ExportarQORs() = default;

void ctl_ExportarQORs::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // refilling then would lose the user's selection and sort order.
    if (!event->spontaneous()) {
        // No error crosses the event loop: a list that does not fill is told, and stays empty.
        platform::guarded([this] { Inicializa(); });
    }
}

void ctl_ExportarQORs::Inicializa()
{
    ConfiguraLista();
    aplicaReferencia();
    // Needed even after aplicaReferencia, which leaves the list alone when the filter has not
    // changed. When it has changed, the list is filled twice.
    PreencheLista();
    txtRef->setFocus();
}

void ctl_ExportarQORs::ConfiguraLista()
{
    // The reference as "yyyymm", by which the reference column sorts.
    const platform::ColunaLista refOculta{u"vRefHidden", 0, Qt::AlignLeft};
    // ColRefOculta must name the position this column gets, because PreencheLista writes there and
    // cabecalhoClicado sorts by it.
    Troca::configuraLista(*ListViewQORs, {&refOculta, 1});
}

void ctl_ExportarQORs::AjustaColunaRazaoSocial()
{
    Troca::ajustaColunaRazaoSocial(*ListViewQORs);
}

void ctl_ExportarQORs::PreencheLista()
{
    ListViewQORs->clear();
    // Refilled in the file's order, by IE: a click sorts afresh from there.
    chaveOrdem_ = ColIE;
    descendente_ = false;
    const auto banco = Nestrel::BancoAtual();
    if (!banco) {
        return; // the host offers the export only with a database open
    }
    QString sql = QStringLiteral(
        R"(SELECT c."IE", c."RazãoSocial", q."RegTrib", q."NroQOR", q."Ref1", q."Ref2"
           FROM "tblContribuinte" AS c INNER JOIN "tblQOR" AS q ON c."IE" = q."IE"
           WHERE q."Ref1" IS NOT NULL)");
    QList<platform::Value> parametros;
    // Without a month, every record that has a Ref1 is listed. The condition has to be added
    // before ORDER BY, and the match is exact, not a range within the month.
    if (filtro_.mes()) {
        sql += QStringLiteral(R"( AND q."Ref1" = ?)");
        parametros.append(*filtro_.mes());
    }
    sql += QStringLiteral(R"( ORDER BY c."IE", q."NroQOR")");
    auto linhas = platform::db::Recordset::snapshot(banco, sql, parametros);
    for (; !linhas.eof(); linhas.moveNext()) {
        Troca::adicionaLinha(*ListViewQORs, linhas)
            ->setText(ColRefOculta, platform::formatYearMonth(linhas.field(QStringLiteral("Ref1")).toDate()));
    }
    AjustaColunaRazaoSocial();
    ListViewQORs->clearSelection();
}

void ctl_ExportarQORs::referenciaEntrou()
{
    if (Nestrel::BancoAtual()) {
        ListViewQORs->clearSelection();
    }
}

void ctl_ExportarQORs::aplicaReferencia()
{
    // The database test comes first, so with none open the filter does not take the text; it is
    // read again at the next call.
    if (Nestrel::BancoAtual() && filtro_.aplica(txtRef->ClipText(), txtRef->Text())) {
        PreencheLista();
    }
}

void ctl_ExportarQORs::cabecalhoClicado(int coluna)
{
    // The reference sorts through its hidden "yyyymm" text; a second click on the column already sorting
    // the list turns the order.
    const int chave = coluna == ColReferencia ? ColRefOculta : coluna;
    // Must run before chaveOrdem_ is overwritten, as it compares with the previous key. After a
    // refill the key is ColIE ascending, so a first click on IE gives descending, while a first
    // click on the reference gives ascending and the next one descending.
    descendente_ = !descendente_ && chave == chaveOrdem_;
    chaveOrdem_ = chave;
    ListViewQORs->sortItems(chave, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString ctl_ExportarQORs::EscolheArquivo()
{
    // A dialog that returns no name becomes an empty string, which exporta takes as giving up.
    return platform::Dialogs::current().saveFileName(Troca::pedidoArquivo()).value_or(QString());
}

void ctl_ExportarQORs::exporta()
{
    // The selection as it stands now, before any dialog of the run.
    QList<std::optional<std::int32_t>> linhas;
    // The list gets one entry per row, in the order now displayed, with nullopt for unselected
    // rows; hence a separate flag, since its size does not tell whether anything was selected.
    bool algum = false;
    for (int i = 0; i < ListViewQORs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* linha = ListViewQORs->topLevelItem(i);
        if (linha->isSelected()) {
            algum = true;
            linhas.append(linha->text(ColNroQOR).toInt());
        } else {
            linhas.append(std::nullopt);
        }
    }
    if (!algum) {
        platform::msgBox(QStringLiteral("Não foi selecionado nenhum documento para ser exportado!"),
                         platform::Buttons::Ok, platform::Icon::Critical, atencao());
        return;
    }
    QString alvo;
    for (;;) {
        alvo = EscolheArquivo();
        if (alvo.isEmpty()) {
            return;
        }
        if (Fenlow::MantemDB::isOpen(alvo)) {
            platform::msgBox(QStringLiteral("O arquivo escolhido está aberto e não pode ser substituído. "
                                            "Escolha outro nome."),
                             platform::Buttons::Ok, platform::Icon::Critical, atencao());
            continue;
        }
        if (!QFileInfo::exists(alvo)) {
            break;
        }
        const auto resposta = platform::msgBox(
            QStringLiteral("O nome do arquivo já existe! Deseja realmente salvar o arquivo com esse nome?"
                           "\r\n\r\nCaso responda Sim, as informações do arquivo existente serão perdidas!"),
            platform::Buttons::YesNoCancel, platform::Icon::Critical, atencao());
        if (resposta == platform::Answer::Cancel) {
            return;
        }
        // Answering No matches neither test, so the loop asks for another name.
        if (resposta == platform::Answer::Yes) {
            break;
        }
    }
    // An exception here skips the success message and the refill, so the list and its selection
    // remain as they were.
    gravaArquivo(alvo, linhas);
    platform::msgBox(QStringLiteral("A exportação foi concluída com sucesso."), platform::Buttons::Ok,
                     platform::Icon::None, QStringLiteral("Sucesso!"));
    Inicializa();
    ListViewQORs->clearSelection();
}

void ctl_ExportarQORs::gravaArquivo(const QString& alvo, const QList<std::optional<std::int32_t>>& linhas)
{
    // Built under a scratch name beside the target: an existing file stays whole until the new one is
    // complete on the disk, and a failed run leaves nothing of itself.
    Fenlow::FileReplacement novo(alvo, QStringLiteral("exportacao"));
    const QString vazio = Fenlow::MantemDB().NovoArquivo();
    // QFile::rename does not overwrite, so it also fails if the scratch name is already taken. The
    // new empty file is then removed, and as InicioImportacao has not been emitted yet, no
    // FimImportacao is owed.
    if (!QFile::rename(vazio, novo.path())) {
        QFile::remove(vazio);
        throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("Falquor.ctl_ExportarQORs"),
                              QStringLiteral("Não foi possível gravar %1.").arg(alvo));
    }
    emit InicioImportacao();
    // The database and the copier live inside the try block, so unwinding releases them before
    // novo, declared outside, is destroyed.
    try {
        auto destino = platform::db::Database::open(novo.path(), Fenlow::MantemDB::databasePassword());
        Nestrel::ExportQOR copia;
        copia.ExportaVersao(Nestrel::BancoAtual(), destino);
        emit NoMeio();
        // Unselected rows also advance the progress. With 5 rows and 2 selected, NoMeio is emitted
        // 1 + 5 + 2 + 1 = 9 times.
        for (const auto& linha : linhas) {
            emit NoMeio();
            if (linha) {
                emit NoMeio();
                copia.ExportaDeclaracao(*linha);
            }
        }
        emit NoMeio();
        copia.Conclui();
        // The order matters: the copy is concluded while the database is open, and the database is
        // closed before its file is flushed and put in the target's place.
        destino->close();
        novo.flush();
        novo.replace();
    } catch (...) {
        // The bar does not go on for a run that ended.
        emit FimImportacao();
        throw;
    }
    emit FimImportacao();
}

} // namespace Falquor
