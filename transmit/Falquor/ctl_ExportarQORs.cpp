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
#include "platform/ui/Ui.h"
#include "transmit/Nestrel/ConsultaDeclaracoes.h"
#include "transmit/Nestrel/ExportQOR.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <array>

namespace Falquor {

namespace {

using platform::twipsRect;

const QString Atencao = QStringLiteral("Atenção!");
constexpr int RazaoSocialLarga = 6840;
constexpr int RazaoSocialEstreita = 6585;
// Above this many rows the vertical scroll bar takes room from the company name.
constexpr int LinhasSemRolagem = 18;
constexpr int Margem = 90;

} // namespace

ctl_ExportarQORs::ctl_ExportarQORs(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_ExportarQORs"));
    setFixedSize(platform::twipsToPixels(10320), platform::twipsToPixels(5520));
    LblReferência = platform::place(new QLabel(QStringLiteral("Referência:"), this),
                                    QStringLiteral("LblReferência"), twipsRect(30, 210, 885, 240));
    txtRef = platform::place(new Calvetro::ctl_MASK(this), QStringLiteral("txtRef"), twipsRect(930, 210, 765, 285));
    txtRef->readProperties({{QStringLiteral("Mask"), QStringLiteral("##/####")},
                            {QStringLiteral("AutoTab"), false},
                            {QStringLiteral("Text"), QStringLiteral("__/____")}});
    ListViewQORs = platform::place(new QTreeWidget(this), QStringLiteral("ListViewQORs"),
                                   twipsRect(30, 540, 10185, 4155));
    ListViewQORs->setColumnCount(0);
    ListViewQORs->setHeaderHidden(true);
    butExportar = platform::place(new QPushButton(QStringLiteral("Exportar"), this), QStringLiteral("butExportar"),
                                  twipsRect(7710, 4980, 1245, 345));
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
    if (!event->spontaneous()) {
        Inicializa();
    }
}

void ctl_ExportarQORs::Inicializa()
{
    ConfiguraLista();
    aplicaReferencia();
    PreencheLista();
    txtRef->setFocus();
}

void ctl_ExportarQORs::ConfiguraLista()
{
    if (colunasFeitas_) {
        return;
    }
    colunasFeitas_ = true;
    const std::array<platform::ColunaLista, Colunas> colunas{{
        {u"Inscrição Estadual", 1600, Qt::AlignLeft},
        {u"Razão Social", RazaoSocialLarga, Qt::AlignLeft},
        {u"Referência", 1700, Qt::AlignLeft},
        {u"NroQOR", 0, Qt::AlignLeft},
        {u"vRefHidden", 0, Qt::AlignLeft},
    }};
    platform::montaColunas(*ListViewQORs, colunas);
    ListViewQORs->setHeaderHidden(false);
    platform::asReportList(*ListViewQORs, 4155);
    ListViewQORs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewQORs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewQORs->header()->setSectionsClickable(true);
    for (int i = 0; i < Colunas; ++i) {
        const int largura = colunas[static_cast<std::size_t>(i)].largura;
        ListViewQORs->setColumnHidden(i, largura == 0);
        if (largura > 0) {
            ListViewQORs->setColumnWidth(i, platform::twipsToPixels(largura));
        }
    }
    ListViewQORs->setFixedWidth(platform::twipsToPixels(1600 + RazaoSocialLarga + 1700 + Margem));
}

void ctl_ExportarQORs::AjustaColunaRazaoSocial()
{
    const bool rola = ListViewQORs->topLevelItemCount() > LinhasSemRolagem;
    ListViewQORs->setColumnWidth(ColRazaoSocial,
                                 platform::twipsToPixels(rola ? RazaoSocialEstreita : RazaoSocialLarga));
}

void ctl_ExportarQORs::PreencheLista()
{
    ListViewQORs->clear();
    const auto banco = Nestrel::BancoAtual();
    if (!banco) {
        return; // the host offers the export only with a database open
    }
    QString sql = QStringLiteral(
        R"(SELECT c."IE", c."RazãoSocial", q."RegTrib", q."NroQOR", q."Ref1", q."Ref2"
           FROM "tblContribuinte" AS c INNER JOIN "tblQOR" AS q ON c."IE" = q."IE"
           WHERE q."Ref1" IS NOT NULL)");
    QList<platform::Value> parametros;
    if (filtro_) {
        sql += QStringLiteral(R"( AND q."Ref1" = ?)");
        parametros.append(*filtro_);
    }
    sql += QStringLiteral(R"( ORDER BY c."IE", q."NroQOR")");
    auto linhas = platform::db::Recordset::snapshot(banco, sql, parametros);
    for (; !linhas.eof(); linhas.moveNext()) {
        auto* linha = new QTreeWidgetItem(ListViewQORs);
        const platform::Value ref1 = linhas.field(QStringLiteral("Ref1"));
        linha->setText(ColIE, linhas.field(QStringLiteral("IE")).textOrEmpty());
        linha->setText(ColRazaoSocial, linhas.field(QStringLiteral("RazãoSocial")).textOrEmpty());
        linha->setText(ColReferencia, Nestrel::textoReferencia(linhas.field(QStringLiteral("RegTrib")), ref1,
                                                               linhas.field(QStringLiteral("Ref2"))));
        linha->setText(ColNroQOR, linhas.field(QStringLiteral("NroQOR")).textOrEmpty());
        linha->setText(ColRefOculta, platform::formatYearMonth(ref1.toDate()));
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
    if (!Nestrel::BancoAtual()) {
        return;
    }
    std::optional<QDate> mes;
    if (!txtRef->ClipText().isEmpty()) {
        const auto digitado = platform::parseMonthYear(txtRef->Text());
        if (!digitado) {
            return; // not a month: the list keeps the month it shows
        }
        mes = QDate(digitado->year(), digitado->month(), 20);
    }
    const bool mudou = !filtroFeito_ || mes != filtro_;
    filtroFeito_ = true;
    filtro_ = mes;
    if (mudou) {
        PreencheLista();
    }
}

void ctl_ExportarQORs::cabecalhoClicado(int coluna)
{
    // The reference sorts through its hidden "yyyymm" text; a second click on the column already sorting
    // the list turns the order.
    const int chave = coluna == ColReferencia ? ColRefOculta : coluna;
    descendente_ = !descendente_ && chave == chaveOrdem_;
    chaveOrdem_ = chave;
    ListViewQORs->sortItems(chave, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString ctl_ExportarQORs::EscolheArquivo()
{
    platform::FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos (*);;(*.mdb)");
    pedido.selectedFilter = QStringLiteral("(*.mdb)");
    return platform::Dialogs::current().saveFileName(pedido).value_or(QString());
}

void ctl_ExportarQORs::exporta()
{
    // The selection as it stands now, before any dialog of the run.
    QList<std::optional<std::int32_t>> linhas;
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
                         platform::Buttons::Ok, platform::Icon::Critical, Atencao);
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
                             platform::Buttons::Ok, platform::Icon::Critical, Atencao);
            continue;
        }
        if (!QFileInfo::exists(alvo)) {
            break;
        }
        const auto resposta = platform::msgBox(
            QStringLiteral("O nome do arquivo já existe! Deseja realmente salvar o arquivo com esse nome?"
                           "\r\n\r\nCaso responda Sim, as informações do arquivo existente serão perdidas!"),
            platform::Buttons::YesNoCancel, platform::Icon::Critical, Atencao);
        if (resposta == platform::Answer::Cancel) {
            return;
        }
        if (resposta == platform::Answer::Yes) {
            break;
        }
    }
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
    Fenlow::FileReplacement novo(alvo, QStringLiteral(".exportacao"));
    const QString vazio = Fenlow::MantemDB().NovoArquivo();
    if (!QFile::rename(vazio, novo.path())) {
        QFile::remove(vazio);
        throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("Falquor.ctl_ExportarQORs"),
                              QStringLiteral("Não foi possível gravar %1.").arg(alvo));
    }
    emit InicioImportacao();
    try {
        auto destino = platform::db::Database::open(novo.path(), Fenlow::MantemDB::databasePassword());
        Nestrel::ExportQOR copia;
        copia.ExportaVersao(Nestrel::BancoAtual(), destino);
        emit NoMeio();
        for (const auto& linha : linhas) {
            emit NoMeio();
            if (linha) {
                emit NoMeio();
                copia.ExportaDeclaracao(*linha);
            }
        }
        emit NoMeio();
        copia.Conclui();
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
