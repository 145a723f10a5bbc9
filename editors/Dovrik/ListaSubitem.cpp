/*
 * Builds, fills and lays out the occurrence list of one sub-item group. Loading lists the
 * catalogue's codes with the values stored for the declaration number in `globais()`, appends the
 * free other-hypothesis rows and sums both into the total. The declaration number and the
 * own-operations flag must be in place before the group, because setting the group queries the
 * database at once. The value editors wait hidden over the grid; grid signals, keys and focus
 * changes open them, save them or put them away.
 */
#include "editors/Dovrik/ListaSubitem.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Mizvandt/ctl_IER.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/Ostrevin/ctl_OutHip.h"
#include "data/database/CorrigeConverteDB.h"
#include "data/objects/BoundDatabase.h"
#include "data/objects/Ocorrencia.h"
#include "data/objects/Ocorrencias.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "utility/common/CurrentDatabase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace Dovrik {

namespace {

using platform::twipsRect;
using platform::twipsToPixels;

// The bars split this into six titles, the first and last empty, in step with the six widths
// below.
const QString Formato = QStringLiteral("|Subitem|<Ocorrências|<Fundamentação Legal|>Valor|");
constexpr int LinhasVisiveis = 3;
constexpr int AlturaCabecalho = 240;
// Twips, in the order of `Coluna`. The zero widths hide the sequence and key columns, whose cells
// are still filled and read.
constexpr int Larguras[6] = {0, 1000, 3205, 3205, 3205, 0};
constexpr int AlturaBotao = 375;
constexpr int LarguraFechar = 1215;
// Colours are written blue, green, red: 0x00FFFF has no blue and full green and red, which is
// yellow.
constexpr int Amarelo = 0x00FFFF;
constexpr int Branco = 0xFFFFFF;

// Pads to two digits at least: 3 gives "03", while 100 stays "100".
QString sequencia(int numero)
{
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// Null and empty become a default `Currency` before formatting, so a row without a stored value
// gets the same text as a row that holds zero.
QString valorDe(const platform::Value& valor)
{
    return platform::formatMoney(valor.isNull() || valor.isEmpty() ? platform::Currency()
                                                                   : valor.toCurrency());
}

} // namespace

ListaSubitem::ListaSubitem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ListaSubitem"));
    montaTela();
    ligaEventos();
    txtValor_->hide();
    ctl_IER_->hide();
    ctl_OutHip_->hide();
    EditandoOutHip_ = false;
    // The record outlives any one list, so a total left pending by an earlier list is dropped
    // before this one can take it for its own.
    globais().ValorRetornado.clear();
    FormataListaSubitem();
}

ListaSubitem::~ListaSubitem()
{
    // A pending sender list or other hypothesis is saved when the list goes; nothing may escape here.
    disconnect(qApp, nullptr, this, nullptr);
    // With `focusChanged` disconnected above, the other-hypothesis save cannot also be started
    // through `focoMudou` while the list is going.
    platform::guarded([this] {
        if (EditandoOutHip_) {
            ctl_OutHip_LostFocus();
        }
        if (EditandoIER_) {
            ctl_IER_LostFocus();
        }
    });
}

// The widgets are children of the list, so Qt deletes them with it and the raw pointers need no
// delete.
void ListaSubitem::montaTela()
{
    ListaSubitem_ = new Oskavin::ctl_ListaGrid(this);
    ListaSubitem_->setObjectName(QStringLiteral("ListaSubitem"));
    QFont arial = ListaSubitem_->font();
    arial.setFamily(QStringLiteral("Arial"));
    ListaSubitem_->setFont(arial);
    ListaSubitem_->setCols(6);
    // Row 0 is the header. Its height is read back later to place the total, the buttons and the
    // editors over the rows.
    ListaSubitem_->setRowHeight(0, AlturaCabecalho);
    ListaSubitem_->setSort(0);
    ListaSubitem_->setRows(0);

    txtTotal_ = new Kesmalt::ctl_CurrencyBox(this);
    txtTotal_->setObjectName(QStringLiteral("txtTotal"));
    txtTotal_->setMaxLenOKT(255);
    txtTotal_->setEnabled(false);

    lblTotal_ = new QLabel(QStringLiteral(" Valor a transportar:"), this);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    lblTotal_->setFrameShape(QFrame::Box);
    lblTotal_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Inserir_ = new QPushButton(QStringLiteral("+ Incluir Outras Ocorrências"), this);
    Inserir_->setObjectName(QStringLiteral("Inserir"));
    ButFechar_ = new QPushButton(QStringLiteral("&Fechar"), this);
    ButFechar_->setObjectName(QStringLiteral("ButFechar"));
    // Enter belongs to the grid and the value boxes, never to a default button of the host window.
    Inserir_->setAutoDefault(false);
    ButFechar_->setAutoDefault(false);
    lblAuxilio_ = new QLabel(QStringLiteral("Dê duplo clique para editar a linha desejada."), this);
    lblAuxilio_->setObjectName(QStringLiteral("lblAuxílio"));

    txtValor_ = new Kesmalt::ctl_CurrencyBox(this);
    txtValor_->setObjectName(QStringLiteral("txtValor"));
    txtValor_->setMaxLenOKT(15);
    ctl_IER_ = new Mizvandt::ctl_IER(this);
    ctl_IER_->setObjectName(QStringLiteral("ctl_IER"));
    ctl_OutHip_ = new Ostrevin::ctl_OutHip(this);
    ctl_OutHip_->setObjectName(QStringLiteral("ctl_OutHip"));
    ctl_OutHip_->setOcorrencia({});
    ctl_OutHip_->setFLegal({});
    ctl_OutHip_->setValor(Zero);
}

// Handlers that may reach the database are wrapped in `guard`, because Qt does not support
// exceptions thrown through its signal delivery.
void ListaSubitem::ligaEventos()
{
    using platform::guard;
    Oskavin::ctl_ListaGrid* grade = ListaSubitem_;
    connect(grade, &Oskavin::ctl_ListaGrid::RowColChange, this, guard([this] { mudouLinha(); }));
    connect(grade, &Oskavin::ctl_ListaGrid::DblClick, this, guard([this] { ListaSubitem_DblClick(); }));
    // The key comes as a pointer, so the handler has to run before the signal returns; a queued
    // call could find the pointer stale.
    connect(grade, &Oskavin::ctl_ListaGrid::KeyPress, this,
            guard([this](std::int16_t* tecla) { teclaNaGrade(tecla); }), Qt::DirectConnection);
    connect(grade, &Oskavin::ctl_ListaGrid::Scroll, this, guard([this] { rolou(); }));
    connect(grade, &Oskavin::ctl_ListaGrid::Atualizar, this, guard([this] { ListaSubitem_Atualizar(); }));
    connect(Inserir_, &QPushButton::clicked, this, guard([this] { Inserir_Click(); }));
    connect(ButFechar_, &QPushButton::clicked, this, [this] { emit Sair(); });

    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::GotFocus, this, guard([this] { txtValor_GotFocus(); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this, guard([this] { txtValor_Change(); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::LostFocus, this, guard([this] { txtValor_LostFocus(); }));
    connect(ctl_IER_, &Mizvandt::ctl_IER::GotFocus, this, guard([this] { ctl_IER_GotFocus(); }));
    connect(ctl_IER_, &Mizvandt::ctl_IER::msgValor, this, guard([this] { ctl_IER_msgValor(); }));
    connect(ctl_IER_, &Mizvandt::ctl_IER::LostFocus, this, guard([this] { ctl_IER_LostFocus(); }));
    connect(ctl_OutHip_, &Ostrevin::ctl_OutHip::Change, this, guard([this] { ctl_OutHip_Change(); }));
    connect(
        ctl_OutHip_, &Ostrevin::ctl_OutHip::KeyPress, this,
        [this](std::int16_t* tecla) {
            // Enter in the row's value ends the row: the focus goes back to the list, which saves it.
            if (*tecla == 13) {
                *tecla = 0;
                // `focoMudou` sees the focus leave the editor and calls `ctl_OutHip_LostFocus`.
                ListaSubitem_->setFocus(Qt::BacktabFocusReason);
            }
        },
        Qt::DirectConnection);
    // This signal covers the whole application, so `focoMudou` has to sort out changes that
    // concern other windows.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { focoMudou(agora); });
}

// The other-hypothesis row reports no focus of its own: the list watches the focus come into it and leave.
void ListaSubitem::focoMudou(QWidget* agora)
{
    // A null widget means the application lost the focus, and another window may be a message box
    // or a detail dialog. Neither ends the edit, so both flags keep their state until the focus
    // moves within this window.
    if (agora == nullptr || agora->window() != window()) {
        return;
    }
    // Each time the focus comes into the list, its grid stops sorting the rows.
    const bool dentro = isAncestorOf(agora);
    if (dentro && !focoDentro_) {
        ListaSubitem_->setSort(0);
    }
    focoDentro_ = dentro;
    const bool noOutHip = agora == ctl_OutHip_ || ctl_OutHip_->isAncestorOf(agora);
    if (noOutHip && !focoNoOutHip_) {
        // Set before the call, because a handler that moves the focus leads back into this method;
        // the updated flag keeps the same branch from running twice. The leaving branch does the
        // same.
        focoNoOutHip_ = true;
        platform::guarded([this] { ctl_OutHip_GotFocus(); });
    } else if (!noOutHip && focoNoOutHip_) {
        focoNoOutHip_ = false;
        platform::guarded([this] { ctl_OutHip_LostFocus(); });
    }
}

// The number lives in the shared record, so two lists in one process both see the last one set.
std::int32_t ListaSubitem::NroQOR() const
{
    return globais().NroQORAtual;
}

// Path and connection are taken here and not at load time. After the context changes to another
// database, this must run again before the group is set, or loading goes on with the old
// connection.
void ListaSubitem::setNroQOR(std::int32_t numero)
{
    CaminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    BancoAberto_ = utility::CurrentDatabase::find();
    globais().NroQORAtual = numero;
}

QString ListaSubitem::ICMS_ST() const
{
    return globais().ICMSSTAtual;
}

void ListaSubitem::setICMS_ST(const QString& texto)
{
    globais().ICMSSTAtual = texto;
}

QString ListaSubitem::Total() const
{
    return txtTotal_->Text();
}

void ListaSubitem::setTotal(const QString& texto)
{
    txtTotal_->setText(texto);
}

void ListaSubitem::setGrupoSubitem(const QString& grupo)
{
    grupo_ = grupo;
    CarregaOcorrencias();
    FormataListaSubitem();
}

void ListaSubitem::readProperties(const QVariantMap& stored)
{
    setNroQOR(stored.value(QStringLiteral("NroQOR"), 0).toInt());
    txtTotal_->setText(stored.value(QStringLiteral("Total"), 0).toString());
    opProprias_ = stored.value(QStringLiteral("OpPróprias"), true).toBool();
    // Last, because it loads the list with the number and flag read above. A completed load
    // overwrites the stored total with the computed sum; without a database or a declaration the
    // stored text stays.
    setGrupoSubitem(stored.value(QStringLiteral("GrupoSubitem"), QString()).toString());
}

QVariantMap ListaSubitem::writeProperties() const
{
    return {{QStringLiteral("NroQOR"), NroQOR()},
            {QStringLiteral("Total"), Total()},
            {QStringLiteral("OpPróprias"), opProprias_},
            {QStringLiteral("GrupoSubitem"), grupo_}};
}

// One object, created on first use, serves loading, the partner check and row creation. Read what
// you need from it before calling another method that fetches, since its contents are shared.
Fenlow::Ocorrência& ListaSubitem::ocorrencia()
{
    if (!OcorrenciaDaLista_) {
        OcorrenciaDaLista_ = std::make_unique<Fenlow::Ocorrência>();
    }
    return *OcorrenciaDaLista_;
}

QString ListaSubitem::celula(int linha, int coluna) const
{
    return ListaSubitem_->TextMatrix(linha, coluna);
}

void ListaSubitem::poeCelula(int linha, int coluna, const QString& texto)
{
    ListaSubitem_->setTextMatrix(linha, coluna, texto);
}

void ListaSubitem::insereLinha(int linha, const QStringList& celulas)
{
    // The grid takes a row as one tab-separated text, so the cells must come in the order of
    // `Coluna`.
    ListaSubitem_->AddItem(celulas.join(u'\t'), linha);
    // `topoDoEditor` multiplies by this same height to find a row's top; a row of another height
    // would put the editors out of place.
    ListaSubitem_->setRowHeight(linha, AlturaLinha);
}

// The blank row of an empty list goes once a row is listed; it sits after the listed rows.
void ListaSubitem::tiraLinhaEmBranco()
{
    // `setRows` must have run first, since the position comes from the count: with 3 listed rows
    // the blank one is row 4. The flag keeps a later call from removing a listed row.
    if (linhaEmBranco_ && ListaSubitem_->Rows() > 0) {
        ListaSubitem_->RemoveItem(ListaSubitem_->Rows() + 1);
        linhaEmBranco_ = false;
    }
}

// Takes a listed row out; the list's only row leaves the blank row in its place.
void ListaSubitem::tiraLinha(int linha)
{
    if (ListaSubitem_->Rows() <= 1) {
        ListaSubitem_->Clear();
        // Flag and count are reset together, so the next row listed makes `tiraLinhaEmBranco` take
        // the blank one away.
        linhaEmBranco_ = true;
        ListaSubitem_->setRows(0);
    } else {
        ListaSubitem_->RemoveItem(linha);
        ListaSubitem_->setRows(ListaSubitem_->Rows() - 1);
    }
    FormataListaSubitem();
}

void ListaSubitem::CarregaOcorrencias()
{
    ListaSubitem_->Clear();
    linhaEmBranco_ = true;
    ListaSubitem_->setRows(0);
    const std::int32_t numero = globais().NroQORAtual;
    // 0 is also the shared record's default, so a list whose host has set no declaration stays
    // empty.
    if (!BancoAberto_ || numero == 0 || numero == -1) {
        return;
    }
    platform::Currency soma;
    // A registration starting with 8 narrows the catalogue to four codes; any other, an empty one
    // included, just loses the first two.
    const QString ie = platform::Settings::read(platform::context::IEAtual);
    // The fiscal office's own registrations declare two codes only the others may not.
    const QString restricao =
        ie.startsWith(u'8')
            ? QStringLiteral(R"( AND "CódSubItem" IN ('002.24', '007.46', '002.99', '007.99'))")
            : QStringLiteral(R"( AND "CódSubItem" NOT IN ('002.24', '007.46'))");
    // The parameters follow the order of the conditions: the own-operations flag, then the code
    // pattern, which for group "007" is "007*".
    const platform::db::Recordset catalogo = platform::db::Recordset::snapshot(
        BancoAberto_,
        QStringLiteral(R"(SELECT * FROM "tblQuadroOcorrências" WHERE "OpPróprias" = ? AND )") +
            Fenlow::BoundDatabase::like(QStringLiteral(R"("CódSubItem")")) + restricao +
            QStringLiteral(R"( ORDER BY "CódSubItem")"),
        {opProprias_, grupo_ + u'*'});

    // The group's other-hypothesis code is the catalogue's entry for the free rows listed below: it is
    // left out by its code, wherever the catalogue sorts it.
    const QString deixado = grupo_ + QStringLiteral(".99");
    // This may be empty, and then the second pass below is skipped; the ".99" code is left out of
    // the first pass either way.
    const QString outras = RegrasSubitem::CodigoOutrasHipoteses(grupo_);
    int linha = 0;
    // Painting is held back until the rows, the selection and the top row are in place.
    ListaSubitem_->setRedraw(false);
    for (platform::db::Recordset itens = catalogo; !itens.eof(); itens.moveNext()) {
        const QString codigo = itens.field(QStringLiteral("CódSubItem")).textOrEmpty();
        if (codigo == deixado) {
            continue;
        }
        Fenlow::Ocorrência& guardada = ocorrencia();
        guardada.DBIndex(CaminhoBanco_);
        // The object is reused from code to code. Clearing it first keeps the previous code's
        // value and key from showing on a code the declaration has no occurrence for.
        guardada.Clear();
        guardada.Fetch(numero, opProprias_, codigo);
        const platform::Value valor = guardada.get(Fenlow::Ocorrência::Field::Valor);
        ++linha;
        // The last, hidden cell keeps the occurrence's key. Opening a row reads it back, and -1
        // there makes the sender list and the detail dialogs create the occurrence first.
        insereLinha(linha, {sequencia(linha), codigo, itens.field(QStringLiteral("Ocorrência")).textOrEmpty(),
                            itens.field(QStringLiteral("FLegal")).textOrEmpty(), valorDe(valor),
                            guardada.get(Fenlow::Ocorrência::Field::Código).toText()});
        soma += valor.isNull() ? platform::Currency() : valor.toCurrency();
    }
    ListaSubitem_->setRows(linha);
    tiraLinhaEmBranco();
    // Row 1 is selected at the end of the load, so its highlight is chosen here by the test
    // `mudouLinha` uses on later moves.
    if (linha > 0 && celula(1, ColValor) != Zero) {
        ListaSubitem_->setForeColorSel(platform::colorFromBgr(Amarelo));
    }

    if (!outras.isEmpty()) {
        Fenlow::Ocorrências livres;
        livres.DBIndex(CaminhoBanco_);
        livres.Fetch(numero, opProprias_, outras);
        // Numbering goes on from the catalogue rows: after 5 of them the first free row is 6,
        // shown as "06". If none is fetched, `linha` still equals `r0` and the row count stays as
        // it was.
        const int r0 = linha;
        for (auto item = livres.MoveFirst(); item; item = livres.MoveNext()) {
            using F = Fenlow::Ocorrência::Field;
            ++linha;
            const platform::Value valor = item->get(F::Valor);
            insereLinha(linha, {sequencia(linha), item->get(F::CódSubItem).textOrEmpty(),
                                item->get(F::Ocorrência).textOrEmpty(), item->get(F::FLegal).textOrEmpty(),
                                valorDe(valor), item->get(F::Código).toText()});
            soma += valor.isNull() ? platform::Currency() : valor.toCurrency();
        }
        if (linha > r0) {
            ListaSubitem_->setRows(linha);
            tiraLinhaEmBranco();
        }
    }

    // The sum is built from the stored amounts of both passes, not from the formatted cells.
    txtTotal_->setText(platform::formatMoney(soma));
    std::int16_t primeira = 1;
    ListaSubitem_->SelecionaLinha(primeira);
    ListaSubitem_->setTopRow(1);
    ListaSubitem_->setRedraw(true);
}

void ListaSubitem::FormataListaSubitem()
{
    Oskavin::ctl_ListaGrid* grade = ListaSubitem_;
    grade->setLines(LinhasVisiveis);
    // In twips: 3 rows of 1957 plus 290 make 6161, and the 240 of the header fit within the 290.
    const int altura = LinhasVisiveis * AlturaLinha + 290;
    // Comes before the widths and alignments, so that those set column by column below have the
    // last word.
    grade->setFormatString(Formato);
    // With the column widths added this reaches 320 + 1000 + 3 × 3205 = 10935 twips.
    int largura = 60 + 260;
    for (int coluna = 0; coluna < 6; ++coluna) {
        grade->setColWidth(coluna, Larguras[coluna]);
        largura += Larguras[coluna];
    }
    for (int coluna = ColCodigo; coluna <= ColFLegal; ++coluna) {
        grade->setColAlignment(coluna, 0); // left, top
    }
    grade->setColAlignment(ColValor, 6); // right, top
    grade->setGeometry(twipsRect(0, 0, largura, altura));

    const int larguraValor = grade->ColWidth(ColValor);
    const int alturaCabecalho = grade->RowHeight(0);
    const int larguraTotal = larguraValor + 40;
    // 10935 - 3205 - 310 = 7420, the same left edge `mostraSobreLinha` gives the value box. Change
    // the 310 in both places, or the total no longer lines up with the box above it.
    const int esquerdaTotal = largura - larguraValor - 310;
    txtTotal_->setGeometry(twipsRect(esquerdaTotal, altura - 15, larguraTotal, alturaCabecalho + 40));
    // The label covers the band left of the total and reaches 10 under it.
    const int larguraRotulo = largura - larguraTotal - 265;
    lblTotal_->setGeometry(
        twipsRect(esquerdaTotal - larguraRotulo + 10, altura - 15, larguraRotulo, alturaCabecalho));
    lblTotal_->raise();
    const int topoBotoes = altura + alturaCabecalho;
    const int esquerdaInserir = esquerdaTotal + 20;
    Inserir_->setGeometry(twipsRect(esquerdaInserir, topoBotoes, larguraTotal - 10, AlturaBotao));
    // Ends exactly where the insert button starts: 7440 - 1215 = 6225. The hint's width, 6165,
    // then leaves a gap of 60 before this button.
    ButFechar_->setGeometry(
        twipsRect(esquerdaInserir - LarguraFechar, topoBotoes, LarguraFechar, AlturaBotao));
    lblAuxilio_->setGeometry(twipsRect(0, topoBotoes + 50, esquerdaInserir - LarguraFechar - 60, 255));
    grade->setWordWrap(true);
    // The total and its label start 15 twips above the grid's lower edge, so the grid goes behind
    // them or it could cover that strip.
    grade->lower();
    grade->Refresh();
}

QSize ListaSubitem::sizeHint() const
{
    // Slightly more than the layout needs, which is 10935 wide and 6161 + 240 + 375 = 6776 high.
    return {twipsToPixels(11055), twipsToPixels(7185)};
}

void ListaSubitem::mudouLinha()
{
    const int linha = ListaSubitem_->Row();
    // The comparison is on text, so code that writes a value cell must put exactly "0,00" for no
    // amount. Row 0, the header, counts as having no value.
    const bool comValor = linha > 0 && celula(linha, ColValor) != Zero;
    ListaSubitem_->setForeColorSel(platform::colorFromBgr(comValor ? Amarelo : Branco));
}

void ListaSubitem::teclaNaGrade(std::int16_t* tecla)
{
    // Enter opens the current row as a double-click does, and plus acts as the insert button. The
    // key itself is left unchanged, unlike Enter in the other-hypothesis row.
    if (*tecla == 13) {
        ListaSubitem_DblClick();
    } else if (*tecla == u'+') {
        Inserir_Click();
    }
}

void ListaSubitem::rolou()
{
    // An editor is placed over its row once and does not follow the grid, so after scrolling it
    // would cover a different row. The loop stops at the first visible one.
    for (QWidget* editor : {static_cast<QWidget*>(txtValor_), static_cast<QWidget*>(ctl_IER_),
                            static_cast<QWidget*>(ctl_OutHip_)}) {
        if (editor->isVisible()) {
            // The focus moves before the editor is hidden, so it goes to the grid and the saving
            // on focus loss starts from there; hiding a focused widget first would leave Qt to
            // pick the next one.
            ListaSubitem_->setFocus(Qt::OtherFocusReason);
            editor->hide();
            return;
        }
    }
}

std::int16_t ListaSubitem::RefData()
{
    // `ListaSubitem_DblClick` parses this text for its period rules, which is why it calls this
    // method first and ignores the result.
    ReferenciaAtual_ = platform::Settings::read(platform::context::RefAtual);
    // A missing or unreadable month counts as the cut-over month itself.
    return Fenlow::RefDataDoContexto().value_or(0);
}

} // namespace Dovrik
