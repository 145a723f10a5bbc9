#include "second/shell/FrmImpPrf.h"

#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "second/data/database/MantemDB.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"
#include "second/prefile/reader/consistirPrf.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace QV {

namespace {

constexpr int ColunaExercicio = 2;
constexpr int ColunaDeclaracao = 3;

// The user's year pattern as the database's LIKE takes it: "*" any run of characters, "?" one; the
// database's own wildcards are taken literally.
QString padraoLike(const QString& filtro)
{
    QString padrao;
    for (const QChar c : filtro) {
        if (c == u'*') {
            padrao += u'%';
        } else if (c == u'?') {
            padrao += u'_';
        } else if (c == u'%' || c == u'_' || c == u'\\') {
            padrao += u'\\';
            padrao += c;
        } else {
            padrao += c;
        }
    }
    return padrao;
}

QString rotuloDeclaracao(const QTreeWidgetItem& item)
{
    return item.text(0) + QStringLiteral(" - ") + item.text(ColunaExercicio);
}

} // namespace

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
    txtExer->installEventFilter(this);
    LV = new QTreeWidget;
    LV->setObjectName(QStringLiteral("LV"));
    PrgLoad = new QProgressBar;
    PrgLoad->setObjectName(QStringLiteral("PrgLoad"));
    PrgLoad->setTextVisible(false);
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
    connect(txtExer, &QLineEdit::textChanged, this, platform::guard([this] { MudouExercicio(); }));
    connect(butImportar, &QPushButton::clicked, this, platform::guard([this] { Importar(); }));
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    MontarColunasLista();
    PrepararProgresso();
}

FrmImpPrf::~FrmImpPrf() = default;

bool FrmImpPrf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtExer && event->type() == QEvent::FocusIn) {
        LV->clearSelection();
    }
    return QWidget::eventFilter(watched, event);
}

void FrmImpPrf::MontarColunasLista()
{
    if (LV->columnCount() == 4) {
        return;
    }
    LV->setHeaderLabels({QStringLiteral("Inscrição Estadual"), QStringLiteral("Razão Social"),
                         QStringLiteral("Exercício"), QStringLiteral("Declaração")});
    const int larguras[] = {1600, 6800, 1700, 0};
    for (int coluna = 0; coluna < 4; ++coluna) {
        LV->setColumnWidth(coluna, platform::twipsToPixels(larguras[coluna]));
        LV->headerItem()->setTextAlignment(coluna, Qt::AlignLeft);
    }
    LV->setColumnHidden(ColunaDeclaracao, true);
    LV->setRootIsDecorated(false);
    LV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setFixedWidth(platform::twipsToPixels(1600 + 6800 + 1700 + 90));
}

void FrmImpPrf::PrepararProgresso()
{
    PrgLoad->setVisible(false);
    PrgLoad->setEnabled(false);
    PrgLoad->setRange(0, 500);
    progresso_ = 0;
}

void FrmImpPrf::IniProgressBar()
{
    progresso_ = 0;
    PrgLoad->setVisible(true);
    PrgLoad->setEnabled(true);
}

void FrmImpPrf::FimProgressBar()
{
    PrgLoad->setValue(0);
    PrgLoad->setEnabled(false);
}

void FrmImpPrf::AvancarProgresso()
{
    progresso_ += 100;
    if (progresso_ > 500) {
        progresso_ = 0;
    }
    PrgLoad->setValue(static_cast<int>(progresso_));
}

bool FrmImpPrf::PrepararBancoTemporario()
{
    Marsolt::MantemDB mantem;
    try {
        bancoPrf_ = bancoTemporario();
        mantem.Db_close(bancoPrf_);
        if (QFileInfo::exists(bancoPrf_) && !QFile::remove(bancoPrf_)) {
            throw platform::Error(75, QStringLiteral("frmImpPrf"),
                                  QStringLiteral("O arquivo ") + bancoPrf_ +
                                      QStringLiteral(" está em uso e não pode ser apagado."));
        }
        mantem.NovoArquivo(bancoPrf_);
        mantem.Db_Open(bancoPrf_);
    } catch (const platform::Error& erro) {
        // Without its scratch database the file has nowhere to go: nothing of it is read, and the year box
        // waits, as before any file, for one that can be.
        if (!bancoPrf_.isEmpty()) {
            mantem.Db_close(bancoPrf_);
        }
        bancoPrf_.clear();
        platform::msgBox(
            QStringLiteral("Não foi possível criar o banco de dados temporário da importação:\r\n") +
                erro.message(),
            platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Erro!"));
        return false;
    }
    return true;
}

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
    if (ConsPre->bolRetMonitora) {
        platform::msgBox(QStringLiteral("Erro na importação do arquivo Pré-formatado!"),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Erro!"));
        return;
    }
    filtro_ = txtExer->text().isEmpty() ? QStringLiteral("*") : txtExer->text();
    filtroDefinido_ = true;
    CarregarListaDeclaracoes();
}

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
    txtArqPre->setText(*escolhido);
    return *escolhido;
}

void FrmImpPrf::MudouExercicio()
{
    if (bancoPrf_.isEmpty()) {
        return;
    }
    const QString filtro = txtExer->text().isEmpty() ? QStringLiteral("*") : txtExer->text();
    if (filtroDefinido_ && filtro == filtro_) {
        return;
    }
    filtro_ = filtro;
    filtroDefinido_ = true;
    CarregarListaDeclaracoes();
}

void FrmImpPrf::CarregarListaDeclaracoes()
{
    LV->clear();
    Marsolt::MantemDB mantem;
    try {
        if (mantem.Db_Open(bancoPrf_) == -1) {
            return;
        }
    } catch (const platform::Error&) {
        return;
    }
    const auto banco = mantem.qvDB(bancoPrf_);
    if (!banco) {
        return;
    }
    // The year the user typed is a bound value, never part of the query's text.
    platform::db::Statement consulta(
        *banco,
        QStringLiteral("SELECT DISTINCT c.\"IE\", c.\"RazãoSocial\", d.\"Exercício\", d.\"Declaração\" "
                       "FROM \"tblContribuinte\" c LEFT JOIN \"tblDeclaração\" d ON c.\"IE\" = d.\"IE\" "
                       "WHERE CAST(d.\"Exercício\" AS TEXT) LIKE ? ESCAPE '\\' "
                       "ORDER BY c.\"IE\", d.\"Exercício\", d.\"Declaração\""));
    consulta.bind(1, padraoLike(filtro_));
    while (consulta.step()) {
        auto* item = new QTreeWidgetItem(LV);
        item->setText(0, consulta.value(0).toText());
        item->setText(1, consulta.value(1).isNull() ? QString() : consulta.value(1).toText());
        item->setText(ColunaExercicio, consulta.value(2).toText());
        item->setText(ColunaDeclaracao, consulta.value(3).toText());
    }
}

void FrmImpPrf::Importar()
{
    if (LV->selectedItems().isEmpty()) {
        platform::msgBox(QStringLiteral("Selecione ao menos uma declaração para realizar a importação!"),
                         platform::Buttons::Ok, platform::Icon::None, QStringLiteral("Atenção!"));
        return;
    }
    IniProgressBar();
    AvancarProgresso();
    if (!copia_) {
        copia_ = std::make_unique<Vorlaine::ImportaExporta>();
    }
    const QString destino = platform::Settings::read(platform::context::QvDbAtual);
    QList<QTreeWidgetItem*> feitas;
    QStringList falhas;
    const int total = LV->topLevelItemCount();
    for (int i = 0; i < total; ++i) {
        AvancarProgresso();
        QTreeWidgetItem* item = LV->topLevelItem(i);
        if (!item->isSelected()) {
            continue;
        }
        AvancarProgresso();
        const Vorlaine::Resultado resultado =
            copia_->ImportarExportar(bancoPrf_, destino, item->text(ColunaDeclaracao), item->text(0),
                                     QStringLiteral("Importar"), item->text(ColunaExercicio), QString());
        if (resultado.fim == Vorlaine::Resultado::Fim::Falhou) {
            falhas << rotuloDeclaracao(*item) + QStringLiteral(": ") + resultado.motivo;
        } else {
            feitas << item;
        }
    }
    // Only the declarations copied or declined leave the list: those that failed stay to be tried again.
    qDeleteAll(feitas);
    if (falhas.isEmpty()) {
        platform::msgBox(QStringLiteral("Importação efetuada com sucesso!"), platform::Buttons::Ok,
                         platform::Icon::None, QStringLiteral("Importação de Pré-formatado"));
    } else {
        platform::msgBox(QStringLiteral("Não foi possível importar as declarações abaixo, que continuam na "
                                        "lista:\r\n\r\n") +
                             falhas.join(QStringLiteral("\r\n")),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Erro!"));
    }
    AvancarProgresso();
    FimProgressBar();
}

} // namespace QV
