/*
 * Edits a list of registrations with values in which each row may also carry an invoice number and
 * a start and end month, as forma_ says. Each stored row's key (IE and number) is attached to its
 * list item with guardaChaveNF, apart from the text shown, so a handler can still find the stored
 * row while the text is being retyped. A change handler writes under that key, updates the item
 * and, except for the IE, repaints it and checks whether Sair may be enabled. setEstado switches
 * between empty list (0), listed rows (1), insertion (2) and removal (3). As long as ocupado_ is
 * above zero the change handlers ignore what the code puts into the boxes.
 */
#include "editors/Dovrik/DetalheNF.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Dovrik/ArmazemNF.h"
#include "editors/Dovrik/DetalheComum.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/MonthDays.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "utility/validation/Pavrolt.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace Dovrik {

namespace {

using namespace detalhe;
using platform::place;
using platform::twipsRect;

// The one fixed column; the others shift with forma_. With number and months the order is IE 0,
// number 1, start 2, end 3, value 4; with neither, the value is column 1.
const int ColIE = 0;

// A row of the list, its numbers to the right.
QTreeWidgetItem* novoItem(QTreeWidget* lista, const QStringList& textos)
{
    auto* item = new QTreeWidgetItem(lista, textos);
    for (int coluna = ColIE + 1; coluna < textos.size(); ++coluna) {
        item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

} // namespace

DetalheNF::DetalheNF(const platform::Value& código, FormaDetalheNF forma, std::unique_ptr<ArmazemNF> armazem,
                     QWidget* pai)
    : DialogoDetalhe(pai)
    , forma_(std::move(forma))
    , armazem_(std::move(armazem))
    , Frame1_(place(new QGroupBox(QStringLiteral("Observações"), this), QStringLiteral("Frame1"),
                    emPixels(forma_.frame)))
    , lblObs_(place(new QLabel(Frame1_), QStringLiteral("lblObs"), emPixels(forma_.obs)))
    , LV_(place(new QTreeWidget(this), QStringLiteral("LV"), emPixels(forma_.lista)))
    , txtValorTotal_(rotulo(ValorZero, QStringLiteral("txtValorTotal"), emPixels(forma_.total), this, true))
    , txtIE_(place(new QLineEdit(this), QStringLiteral("txtIE"), emPixels(forma_.caixas.at(0))))
    , txtValor_(place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtValor"),
                      emPixels(forma_.caixas.back())))
    , Sair_(place(new QPushButton(QStringLiteral("&Sair"), this), QStringLiteral("Sair"),
                  emPixels(forma_.sair)))
    , Remover_(place(new QPushButton(this), QStringLiteral("Remover"), emPixels(forma_.remover)))
    , Inserir_(place(new QPushButton(this), QStringLiteral("Inserir"), emPixels(forma_.inserir)))
    , focoInic_(place(new QPushButton(this), QStringLiteral("focoInic"), emPixels(forma_.focoInic)))
    , focoFim_(place(new QPushButton(this), QStringLiteral("focoFim"), emPixels(forma_.focoFim)))
{
    std::vector<QLabel*> cabecalhos;
    for (const FormaDetalheNF::Cabecalho& c : forma_.cabecalhos) {
        cabecalhos.push_back(rotulo(c.texto, c.nome, QRect(), this));
    }
    for (const FormaDetalheNF::Rotulo& r : forma_.rotulos) {
        rotulo(r.texto, r.nome, emPixels(r.onde), this);
    }
    // Walks the places between the first and the last. With number and months the number takes 1
    // and the months 2 and 3; with months alone they take 1 and 2.
    std::size_t caixa = 1;
    if (forma_.numero) {
        NroNF_ = place(new QLineEdit(this), QStringLiteral("NroNF"), emPixels(forma_.caixas.at(caixa++)));
        NroNF_->setMaxLength(9);
    }
    if (forma_.periodo) {
        DtInic_ = place(new QLineEdit(this), QStringLiteral("DtInic"), emPixels(forma_.caixas.at(caixa++)));
        DtFim_ = place(new QLineEdit(this), QStringLiteral("DtFim"), emPixels(forma_.caixas.at(caixa++)));
        DtInic_->setInputMask(MascaraMes);
        DtFim_->setInputMask(MascaraMes);
        lblObs_->setStyleSheet(QStringLiteral("color: #000080"));
    }
    const QSize tamanho(platform::twipsToPixels(forma_.largura), platform::twipsToPixels(forma_.altura));
    if (forma_.tamanhoFixo) {
        setFixedSize(tamanho);
    } else {
        // A sizable window with its own button in the task bar, unlike the other detail dialogs.
        setWindowFlags((windowFlags() | Qt::Window) & ~Qt::WindowCloseButtonHint);
        resize(tamanho);
    }
    setWindowTitle(forma_.legenda);
    txtValorTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtIE_->setInputMask(MascaraIE);
    txtValor_->setMaxLenOKT(15);
    configuraLista(*LV_, forma_.colunas);
    poeCabecalhos(*LV_, cabecalhos, forma_.topoCabecalhos, forma_.alturaCabecalhos);

    // caixas() returns the optional boxes as well, so they must have been created by now for the
    // Tab order to include them.
    std::vector<QWidget*> ordem{focoInic_, LV_};
    for (QWidget* caixa : caixas()) {
        ordem.push_back(caixa);
    }
    if (forma_.sairPorUltimo) {
        ordem.insert(ordem.end(), {Inserir_, focoFim_, Sair_, Remover_});
    } else {
        ordem.insert(ordem.end(), {Sair_, Remover_, Inserir_, focoFim_});
    }
    vigia({Sair_, Remover_, Inserir_, focoInic_, focoFim_, lblObs_}, ordem);

    // Turns a handler taking the dialog into a slot that runs it inside platform::guarded. The
    // optional boxes are connected under the same flags that create them.
    const auto guardado = [this](auto tratador) {
        return [this, tratador] {
            platform::guarded([this, tratador] { tratador(this); });
        };
    };
    platform::segueItemAtual(*LV_, this, [this](QTreeWidgetItem*) { selecionaLinha(); });
    connect(txtIE_, &QLineEdit::textChanged, this, guardado([](DetalheNF* d) { d->txtIE_Change(); }));
    if (forma_.numero) {
        connect(NroNF_, &QLineEdit::textChanged, this, guardado([](DetalheNF* d) { d->NroNF_Change(); }));
    }
    if (forma_.periodo) {
        connect(DtInic_, &QLineEdit::textChanged, this,
                guardado([](DetalheNF* d) { d->mes_Change(d->DtInic_, d->colunaInicio()); }));
        connect(DtFim_, &QLineEdit::textChanged, this,
                guardado([](DetalheNF* d) { d->mes_Change(d->DtFim_, d->colunaFim()); }));
    }
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this,
            guardado([](DetalheNF* d) { d->txtValor_Change(); }));
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            guardado([](DetalheNF* d) { d->ValidaValor(); }));
    connect(Inserir_, &QPushButton::clicked, this, guardado([](DetalheNF* d) { d->setEstado(2); }));
    connect(Remover_, &QPushButton::clicked, this, guardado([](DetalheNF* d) { d->Remover_Click(); }));

    proprioIE_ = platform::Settings::read(platform::context::IEAtual);
    // CarregaLista leaves ValorRetornado alone when it finds no code or no rows, so zero has to be
    // in place first.
    globais().ValorRetornado = ValorZero;
    setCódigo(código);
    CarregaLista();
    // The total as loaded, before any edit.
    globais().ValorAnterior = txtValorTotal_->text();
}

DetalheNF::~DetalheNF() = default;

QTreeWidgetItem* DetalheNF::selecionada() const
{
    return LV_->topLevelItemCount() == 0 ? nullptr : LV_->currentItem();
}

QString DetalheNF::textoIE() const
{
    return txtIE_->displayText();
}

QString DetalheNF::caminho() const
{
    return platform::Settings::read(platform::context::DbAtual);
}

// The single list of input boxes, in Tab order, used both for that order and for enabling them in
// setEstado. A box added elsewhere but not here would miss both.
std::vector<QWidget*> DetalheNF::caixas() const
{
    std::vector<QWidget*> todas{txtIE_};
    if (forma_.numero) {
        todas.push_back(NroNF_);
    }
    if (forma_.periodo) {
        todas.insert(todas.end(), {DtInic_, DtFim_});
    }
    todas.push_back(txtValor_);
    return todas;
}

// The row count handed to contaNF comes from the setting named by forma_.linhasContadas, not from
// the list. ValidaNF writes it just before asking; NroNF_Change relies on the count last written.
std::int16_t DetalheNF::ExisteNF(const QString& IE, const QString& NF) const
{
    return contaNF(*LV_, platform::Settings::read(forma_.linhasContadas).toInt(), IE, NF, colunaNF());
}

// Includes the row being edited, so ValidaIE takes 2 as a repetition.
std::int16_t DetalheNF::ExisteIER(const QString& IE) const
{
    std::int16_t n = 0;
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        n += LV_->topLevelItem(i)->text(ColIE) == IE ? 1 : 0;
    }
    return n;
}

// Rebuilds rows, keys and total from the store. The texts are appended in column order, so the
// number comes before the months and the value last. No code leaves the state unchanged; no rows
// leads to state 0.
void DetalheNF::CarregaLista()
{
    valorTotal_ = platform::Currency();
    LV_->clear();
    if (semCódigo()) {
        return;
    }
    const std::vector<ArmazemNF::Linha> linhas = armazem_->linhas(caminho(), código_);
    if (linhas.empty()) {
        setEstado(0);
        return;
    }
    // A null or empty date shows as a blank month rather than being converted.
    const auto mes = [](const platform::Value& data) {
        return data.isNull() || data.isEmpty() ? QString() : platform::formatMonthYear(data.toDate());
    };
    LV_->setSortingEnabled(false);
    for (const ArmazemNF::Linha& linha : linhas) {
        QStringList textos{linha.ie};
        if (forma_.numero) {
            textos << noveDigitos(linha.nf);
        }
        if (forma_.periodo) {
            textos << mes(linha.inicio) << mes(linha.fim);
        }
        QTreeWidgetItem* item = novoItem(LV_, textos << platform::formatMoney(linha.valor));
        // Attached before the row is selected and painted, because PintaLinha refuses a row
        // without a key. The key keeps the number as stored, while the row shows it through
        // noveDigitos.
        guardaChaveNF(item, ChaveNF{linha.ie, linha.nf});
        valorTotal_ += linha.valor;
        LV_->setCurrentItem(item);
        PintaLinha();
    }
    // Sorting was off so that rows kept their place while being added.
    LV_->setSortingEnabled(true);
    LV_->sortByColumn(ColIE, Qt::AscendingOrder);
    AjustaLargura();
    txtValorTotal_->setText(platform::formatMoney(valorTotal_));
    globais().ValorRetornado = txtValorTotal_->text();
    selecionaLinha();
    setEstado(1);
}

void DetalheNF::poe(QLineEdit& caixa, const QString& texto, const QString& mascara)
{
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poeComMascara(caixa, texto, mascara);
}

// Fills the boxes from the selected row, repaints it and scrolls to it. With no row selected
// nothing changes.
void DetalheNF::selecionaLinha()
{
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    {
        // NroNF_ and txtValor_ are filled directly, without poe, so this outer guard is what keeps
        // their change handlers from treating the row's own text as typing.
        const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
        poe(*txtIE_, item->text(ColIE), MascaraIE);
        if (forma_.numero) {
            NroNF_->setText(item->text(colunaNF()));
        }
        if (forma_.periodo) {
            poe(*DtInic_, item->text(colunaInicio()), MascaraMes);
            poe(*DtFim_, item->text(colunaFim()), MascaraMes);
        }
        txtValor_->setText(item->text(colunaValor()));
        PintaLinha();
    }
    if (forma_.numero) {
        // Records the number of the row now selected; with no row the setting keeps its former
        // value.
        platform::Settings::write(platform::context::NFInicial, NroNF_->text());
    }
    LV_->scrollToItem(item);
}

// Works on the box's text, after txtIE_Change has copied it to the row, so ExisteIER already
// counts this row. The taxpayer's own IE is refused in every dialog of this kind, compared by
// digits so that punctuation makes no difference.
bool DetalheNF::ValidaIE() const
{
    const QString texto = textoIE();
    const QString digitos = platform::digitsOnly(texto);
    // With invoice numbers one taxpayer may have several rows; without them an IE is listed once.
    return digitos.size() >= 9 && Pavrolt::Classe().calcula_dc_inscricao(texto) &&
           !(forma_.recusaIniciado8 && texto.startsWith(u'8')) &&
           digitos != platform::digitsOnly(proprioIE_) && (forma_.numero || ExisteIER(texto) < 2);
}

// In a dialog without numbers this only tells whether a row is selected.
bool DetalheNF::ValidaNF()
{
    const QTreeWidgetItem* item = selecionada();
    if (!forma_.numero || !item) {
        return item != nullptr;
    }
    // ExisteNF, called from the lambda below, reads this count back, so it has to be current
    // before validaNF starts.
    platform::Settings::write(forma_.linhasContadas, QString::number(LV_->topLevelItemCount()));
    return validaNF(
        item, colunaNF(), [this] { return ExisteNF(textoIE(), NroNF_->text()); }, *lblObs_, *NroNF_);
}

bool DetalheNF::ValidaValor()
{
    return validaValor(selecionada(), colunaValor(), *lblObs_, *txtValor_);
}

// Start and end share validaMes: both columns are passed each time, and the flag says which of the
// two is being judged.
bool DetalheNF::ValidaInicio()
{
    return validaMes(selecionada(), colunaInicio(), colunaFim(), true, *DtInic_, *lblObs_);
}

bool DetalheNF::ValidaFim()
{
    return validaMes(selecionada(), colunaInicio(), colunaFim(), false, *DtFim_, *lblObs_);
}

// Colours the selected row by its tests and disables Sair if one fails. It does not enable Sair
// when all pass, as another row may still be red; that is left to VerificaSair.
void DetalheNF::PintaLinha()
{
    // Every test runs, each colouring its own box.
    const bool nf = ValidaNF();
    const bool valor = ValidaValor();
    // In a dialog without months both month tests count as passed, and the month boxes, which
    // don't exist there, are not touched.
    const bool inicio = !forma_.periodo || ValidaInicio();
    const bool fim = !forma_.periodo || ValidaFim();
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    // A row without a stored row of its own (the store refused its key) is refused until it gets one.
    const bool certa = nf && valor && inicio && fim && chaveNFDe(item).has_value();
    pinta(*item, !certa);
    if (!certa) {
        lblObs_->clear();
        Sair_->setEnabled(false);
    }
}

void DetalheNF::VerificaSair()
{
    Sair_->setEnabled(!temVermelha(*LV_));
}

void DetalheNF::AjustaLargura()
{
    detalhe::ajustaLargura(*LV_, forma_.lista.width(), forma_.larguraLarga);
}

// Sets the controls for a state and runs the insertion or removal that goes with it. The guard
// covers the whole switch, so clearing boxes and adding or deleting rows don't reach the change
// handlers.
void DetalheNF::setEstado(std::uint8_t estado)
{
    estado_ = estado;
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    // The IE box has its own switch because it opens only for a new row: in state 1 the number,
    // months and value can be edited but the IE is locked.
    const auto libera = [this](bool ie, bool outras) {
        for (QWidget* caixa : caixas()) {
            caixa->setEnabled(caixa == txtIE_ ? ie : outras);
        }
    };
    switch (estado) {
    case 0:
        poe(*txtIE_, QString(), MascaraIE);
        if (forma_.numero) {
            NroNF_->setText(QStringLiteral(" "));
        }
        if (forma_.periodo) {
            poe(*DtInic_, QString(), MascaraMes);
            poe(*DtFim_, QString(), MascaraMes);
        }
        txtValor_->setText(QStringLiteral("0.00"));
        libera(false, false);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(false);
        break;
    case 1:
        libera(false, true);
        LV_->setEnabled(true);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(true);
        break;
    case 2:
        libera(true, true);
        // Keeps the selection on the new row until its IE has been settled.
        LV_->setEnabled(false);
        Inserir_->setEnabled(false);
        Remover_->setEnabled(false);
        InsLinha();
        // The box was enabled by libera above; a disabled one would not take the focus.
        txtIE_->setFocus(Qt::OtherFocusReason);
        break;
    case 3:
        removeSelecionada([&] { DelLinhaSel(textoIE()); }, {});
        break;
    default:
        break;
    }
}

// Adds and selects a row holding an empty IE, nfDaLinhaNova, two empty months and a zero value,
// less the columns the dialog lacks. No key is attached, so PintaLinha refuses the row and Sair
// stays disabled until the row is stored.
void DetalheNF::InsLinha()
{
    LV_->setSortingEnabled(true);
    QStringList textos{QString()};
    if (forma_.numero) {
        textos << forma_.nfDaLinhaNova;
    }
    if (forma_.periodo) {
        textos << MesVazio << MesVazio;
    }
    QTreeWidgetItem* item = novoItem(LV_, textos << ValorZero);
    LV_->sortByColumn(ColIE, Qt::AscendingOrder);
    LV_->setCurrentItem(item);
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

// Copies the typed IE to the row and brings the stored row into line once it passes ValidaIE. A
// row stored as A and retyped to B keeps key A if the store refuses B, so a later removal still
// erases A.
void DetalheNF::txtIE_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString texto = textoIE();
    item->setText(ColIE, texto);
    // With sorting on, the changed text may move the row; it has to remain the current one.
    LV_->setCurrentItem(item);
    if (!ValidaIE()) {
        return;
    }
    const std::optional<ChaveNF> chave = chaveNFDe(item);
    // Typing back to the IE already stored writes nothing.
    if (chave && chave->ie == texto) {
        return;
    }
    // A row retyped from one acceptable IE into another takes its stored row along; the table holding
    // that IE and number already stores nothing twice.
    const ChaveNF nova{texto, chave ? chave->nf : forma_.nfGravadaNova};
    const bool gravou = chave ? armazem_->trocaIE(caminho(), código_, *chave, texto)
                              : armazem_->cria(caminho(), código_, nova);
    if (!gravou) {
        return;
    }
    if (!chave && forma_.numero) {
        platform::Settings::write(platform::context::NFInicial, forma_.nfGravadaNova);
    }
    guardaChaveNF(item, nova);
    MarcaQorInconsistente();
}

// Finishes an insertion: a refused IE takes its row away first, and the count taken afterwards
// gives state 0 if that was the only row, otherwise 1.
void DetalheNF::txtIE_LostFocus()
{
    if (!ValidaIE()) {
        setEstado(3);
    }
    setEstado(LV_->topLevelItemCount() == 0 ? 0 : 1);
}

// Strips non-digits, then moves the stored row to the new number and shows it. Each keystroke does
// this: typing 1, then 2, stores the number for 1 first and then moves that key to the number for
// 12.
void DetalheNF::NroNF_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString digitos = platform::digitsOnly(NroNF_->text());
    if (digitos != NroNF_->text()) {
        NroNF_->setText(digitos); // handled again, nested, with the digits only
        // The nested call has done all the work, so going on here would repeat it.
        return;
    }
    NroNF_->setCursorPosition(static_cast<int>(digitos.size()));
    if (item->text(colunaNF()) == digitos || ExisteNF(textoIE(), digitos) > 1) {
        return;
    }
    const QString nove = noveDigitos(digitos);
    const std::optional<ChaveNF> chave = chaveNFDe(item);
    // Another row of the same IE holding that number keeps it: this row's stored row keeps its own.
    if (chave && chave->nf != nove && armazem_->trocaNF(caminho(), código_, *chave, nove)) {
        guardaChaveNF(item, ChaveNF{chave->ie, nove});
        platform::Settings::write(platform::context::NFInicial, nove);
        MarcaQorInconsistente();
    } else if (!chave && ValidaIE() && gravaLinhaRecusada(*item, ChaveNF{item->text(ColIE), nove})) {
        platform::Settings::write(platform::context::NFInicial, nove);
    }
    // The row shows the new number even if the store kept the old one; the attached key still
    // tells which stored row is its own.
    item->setText(colunaNF(), nove);
    PintaLinha();
    VerificaSair();
}

// Creates the stored row first, since value and months are then written under its key. Returns
// false, with nothing attached or marked, if the store refuses it.
bool DetalheNF::gravaLinhaRecusada(QTreeWidgetItem& item, const ChaveNF& chave)
{
    // A row whose IE was typed while another row held that IE under the new rows' number was not stored;
    // its own number stores it now, with the value and months it already shows.
    if (!armazem_->cria(caminho(), código_, chave)) {
        return false;
    }
    guardaChaveNF(&item, chave);
    // A zero value is not written separately.
    if (const platform::Currency valor = platform::moneyOrZero(item.text(colunaValor())); !valor.isZero()) {
        armazem_->gravaValor(caminho(), código_, chave, valor);
    }
    if (forma_.periodo) {
        for (const bool inicio : {true, false}) {
            // A month that does not give a date is skipped, so an empty start does not stop the
            // end from being stored.
            if (const std::optional<QDate> dia =
                    platform::day20OfMonthYear(item.text(inicio ? colunaInicio() : colunaFim()))) {
                armazem_->gravaMes(caminho(), código_, chave, inicio, *dia);
            }
        }
    }
    MarcaQorInconsistente();
    return true;
}

// Puts the number into its full form on leaving the box.
void DetalheNF::NroNF_LostFocus()
{
    {
        // The row already received this form from NroNF_Change, so the handler is kept out.
        const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
        NroNF_->setText(noveDigitos(NroNF_->text()));
    }
    // A row left by the older program under the six-zero number is dropped.
    if (armazem_->apaga(caminho(), código_, ChaveNF{textoIE(), QStringLiteral("000000")})) {
        CarregaLista();
        VerificaSair();
    }
}

// Serves both month boxes; coluna tells which one changed and, compared with colunaInicio(), which
// of the two stored dates to write.
void DetalheNF::mes_Change(QLineEdit* caixa, int coluna)
{
    QTreeWidgetItem* item = selecionada();
    const QString texto = caixa->displayText();
    if (ocupado_ > 0 || !item || texto == item->text(coluna)) {
        return;
    }
    // The store and the row both get the normalised text, while the box keeps what was typed.
    const QString mes = normalizaMesAno(texto);
    const std::optional<ChaveNF> chave = chaveNFDe(item);
    // A month typed only in part cannot be a date: the stored month stays as it was.
    if (const std::optional<QDate> dia = platform::day20OfMonthYear(mes);
        chave && dia && armazem_->gravaMes(caminho(), código_, *chave, coluna == colunaInicio(), *dia)) {
        MarcaQorInconsistente();
    }
    // The row shows even an incomplete month, so that PintaLinha can judge it and VerificaSair act
    // on the result.
    item->setText(coluna, mes);
    PintaLinha();
    VerificaSair();
}

// Stores the value, corrects the total and updates the row. An emptied box is ignored, leaving the
// row's last value, unless valorVazioGrava is set: then moneyOrZero of the empty text is stored
// and the row goes blank.
void DetalheNF::txtValor_Change()
{
    QTreeWidgetItem* item = selecionada();
    const QString texto = txtValor_->Text();
    if (ocupado_ > 0 || !item || (texto.isEmpty() && !forma_.valorVazioGrava) ||
        texto == item->text(colunaValor())) {
        return;
    }
    if (const std::optional<ChaveNF> chave = chaveNFDe(item);
        chave && armazem_->gravaValor(caminho(), código_, *chave, platform::moneyOrZero(texto))) {
        MarcaQorInconsistente();
    }
    // Reads the old value from the row, so it must precede the setText below. Changing 80.00 to
    // 95.00 passes 95.00 and 80.00.
    ajustaTotal(*txtValorTotal_, texto, item->text(colunaValor()));
    item->setText(colunaValor(),
                  texto.isEmpty() ? QString() : platform::formatMoney(platform::moneyOrZero(texto)));
    PintaLinha();
    VerificaSair();
}

void DetalheNF::Remover_Click()
{
    if (LV_->topLevelItemCount() == 0) {
        return;
    }
    if (confirmaRemocao(QStringLiteral("Deseja realmente remover este IE do Remetente: "), textoIE())) {
        setEstado(3);
    }
}

// IE serves only to stop when it is empty. What is erased is the key attached to the row: one
// stored as A and then retyped into something unacceptable still erases A.
void DetalheNF::DelLinhaSel(const QString& IE)
{
    if (IE.isEmpty()) {
        return;
    }
    QTreeWidgetItem* item = selecionada();
    if (const std::optional<ChaveNF> chave = chaveNFDe(item)) {
        armazem_->apaga(caminho(), código_, *chave);
    }
    // A removal marks the declaration, whether or not the row had been stored.
    MarcaQorInconsistente();
    // The total is corrected while the value box still shows the row being removed; selecionaLinha
    // fills it with another row's value at the end.
    ajustaTotal(*txtValorTotal_, QString(), txtValor_->Text());
    delete item;
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

bool DetalheNF::listaVazia() const
{
    return LV_->topLevelItemCount() == 0;
}

// Read afresh from the store, so values shown in rows that were not stored don't enter the sum.
// Without a code it is zero.
platform::Currency DetalheNF::somaGravada()
{
    platform::Currency soma;
    if (!semCódigo()) {
        for (const ArmazemNF::Linha& linha : armazem_->linhas(caminho(), código_)) {
            soma += linha.valor;
        }
    }
    return soma;
}

// setEstado(2) adds a row without asking, so the disabled button is what prevents a second
// insertion while one is under way.
void DetalheNF::insere()
{
    if (Inserir_->isEnabled()) {
        setEstado(2);
    }
}

void DetalheNF::passaFoco()
{
    passaFocoEntre(*LV_, *txtIE_, *Inserir_);
}

// A red row met during the load disables Sair, but a load without one does not enable it; the
// check of all rows afterwards settles both cases.
void DetalheNF::recarrega()
{
    CarregaLista();
    VerificaSair();
}

// Entering the number or a month box runs its test again with lblObs_, since PintaLinha clears
// that line for a refused row. The flags are tested first because these boxes exist only in
// dialogs that use them.
void DetalheNF::focoEntrou(QObject* controle)
{
    if (controle == txtIE_) {
        selecionaTudoAoEntrar(*txtIE_);
    } else if (forma_.numero && controle == NroNF_) {
        ValidaNF();
        NroNF_->selectAll();
    } else if (forma_.periodo && controle == DtInic_) {
        ValidaInicio();
    } else if (forma_.periodo && controle == DtFim_) {
        ValidaFim();
    }
}

// The IE box counts only while enabled, which is during an insertion; losing the focus after
// setEstado has locked it must not end the insertion twice. The number box has no such condition,
// as it is open for listed rows as well.
void DetalheNF::focoSaiu(QObject* controle)
{
    if (controle == txtIE_ && txtIE_->isEnabled()) {
        txtIE_LostFocus();
    } else if (forma_.numero && controle == NroNF_) {
        NroNF_LostFocus();
    }
}

} // namespace Dovrik
