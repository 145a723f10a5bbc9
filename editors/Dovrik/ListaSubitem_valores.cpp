// The values of the sub-item list: the value box over a row, the sender list, the other-hypothesis rows,
// the total a detail dialog hands back, and the running total they all move.
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Mizvandt/ctl_IER.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/Ostrevin/ctl_OutHip.h"
#include "data/objects/Ocorrencia.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/ListaSubitem.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Settings.h"

#include <QScopedValueRollback>

namespace Dovrik {

namespace {

using F = Fenlow::Ocorrência::Field;
using platform::Currency;

// Judges the parsed amount and not the text, so different spellings of zero take the same branch
// in the callers.
bool zero(const QString& texto)
{
    return platform::moneyOrZero(texto) == Currency();
}

// Brings a dialog's total to the text that gravaValor takes. Null and empty values become an empty
// string, numbers are formatted as money, and other text passes as it stands because gravaValor
// parses it again.
QString textoDe(const platform::Value& valor)
{
    if (valor.isNull() || valor.isEmpty()) {
        return {};
    }
    if (valor.isNumeric()) {
        return platform::formatMoney(valor.toCurrency());
    }
    return valor.toText();
}

// An empty text of the other-hypothesis row is stored as Null.
platform::Value textoOuNulo(const QString& texto)
{
    return texto.isEmpty() ? platform::Value::null() : platform::Value(texto);
}

} // namespace

// Moves the running total by a difference instead of summing the rows: with 100,00 shown, an old
// text of 10,00 and a new one of 25,00 give 100 - 10 + 25 = 115,00. Callers must pass as
// `anterior` exactly what the total already counts and then remember `novo`, or an amount is
// counted twice.
void ListaSubitem::AtualizaTotalParcial(const QString& anterior, const QString& novo)
{
    txtTotal_->setText(platform::formatMoney(platform::moneyOrZero(txtTotal_->Text()) -
                                             platform::moneyOrZero(anterior) + platform::moneyOrZero(novo)));
}

// The text found at entry is the amount the total already counts; txtValor_Change subtracts it on
// the first change.
void ListaSubitem::txtValor_GotFocus()
{
    UltimoValorTxt_ = txtValor_->Text();
}

void ListaSubitem::txtValor_Change()
{
    const QString texto = txtValor_->Text();
    // An empty text leaves UltimoValorTxt_ alone, so the total keeps the last counted amount until
    // something is typed: going from 10 through empty to 5 moves it once, by -10 + 5. Text set by
    // code, under mostrando_ or without the focus, must not move the total.
    if (mostrando_ || !txtValor_->HasFocus() || texto.isEmpty()) {
        return;
    }
    AtualizaTotalParcial(UltimoValorTxt_, texto);
    UltimoValorTxt_ = texto;
}

void ListaSubitem::txtValor_LostFocus()
{
    // Hiding the box moves the focus once more: a box already saved and hidden is not saved again.
    if (txtValor_->isVisible()) {
        gravaValor(txtValor_->Text(), false);
    }
}

// Stores one amount for the row in LinhaEditada_ and brings its cells into line. A key of -1 marks
// a row without a stored occurrence: a non-zero amount creates one and zero stores nothing. A row
// with a key is updated when the amount differs and deleted when it is zero. `devolvido` tells
// that the amount came back from a detail dialog. The running total is not touched here; the
// callers move it.
void ListaSubitem::gravaValor(const QString& valor, bool devolvido)
{
    if (!BancoAberto_) {
        return;
    }
    const int linha = LinhaEditada_;
    if (linha < 1 || linha > ListaSubitem_->Rows()) {
        txtValor_->hide();
        return;
    }
    const QString codigo = celula(linha, ColCodigo);
    Fenlow::Ocorrência& o = ocorrencia();
    if (celula(linha, ColChave) == u"-1") {
        if (!zero(valor)) {
            // An amount from a dialog goes to the database the context names now, so the path is
            // read again first.
            if (devolvido) {
                CaminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
            }
            o.DBIndex(CaminhoBanco_);
            o.Clear();
            o.set(F::NroQOR, globais().NroQORAtual);
            o.set(F::CódSubItem, codigo);
            o.set(F::Ocorrência, celula(linha, ColOcorrencia));
            o.set(F::FLegal, celula(linha, ColFLegal));
            o.set(F::Valor, platform::moneyOrZero(valor));
            o.set(F::opPróprias, opProprias_);
            o.Create();
            // The row is the occurrence just stored, whatever else holds its code.
            poeCelula(linha, ColChave, o.get(F::Código).toText());
            poeCelula(linha, ColValor, platform::formatMoney(platform::moneyOrZero(valor)));
            emit Alterou();
        }
    } else {
        o.DBIndex(CaminhoBanco_);
        o.set(F::NroQOR, globais().NroQORAtual);
        o.set(F::CódSubItem, codigo);
        o.set(F::Ocorrência, celula(linha, ColOcorrencia));
        o.set(F::FLegal, celula(linha, ColFLegal));
        o.set(F::Código, celula(linha, ColChave).toInt());
        o.set(F::opPróprias, opProprias_);
        if (!zero(valor)) {
            // Compared as amounts, so leaving the box without a real change writes nothing and
            // emits no Alterou.
            if (platform::moneyOrZero(valor) != platform::moneyOrZero(celula(linha, ColValor))) {
                o.set(F::Valor, platform::moneyOrZero(valor));
                o.Update();
                poeCelula(linha, ColValor, platform::formatMoney(platform::moneyOrZero(valor)));
                emit Alterou();
            }
        } else if (!(devolvido && globais().DetalheAberto)) {
            // A dialog still open may be editing the detail rows behind a zero total.
            o.Delete();
            // With the key back at -1 the row can stay in the list, and its next non-zero amount
            // creates a new occurrence.
            poeCelula(linha, ColValor, Zero);
            poeCelula(linha, ColChave, QStringLiteral("-1"));
            if (codigo == RegrasSubitem::CodigoOutrasHipoteses(grupo_)) {
                tiraLinha(linha);
            }
            emit Alterou();
        }
    }
    txtValor_->hide();
}

void ListaSubitem::AtualizaValorTotal(const platform::Value& valor)
{
    gravaValor(textoDe(valor), true);
}

void ListaSubitem::ctl_IER_GotFocus()
{
    EditandoIER_ = true;
    UltimoValorIER_ = platform::formatMoney(ctl_IER_->ValorTotal());
}

// UltimoValorIER_ follows the total at each message, so the next one adds only what changed since.
void ListaSubitem::ctl_IER_msgValor()
{
    const QString total = platform::formatMoney(ctl_IER_->ValorTotal());
    AtualizaTotalParcial(UltimoValorIER_, total);
    UltimoValorIER_ = total;
}

void ListaSubitem::ctl_IER_LostFocus()
{
    if (!EditandoIER_) {
        return;
    }
    {
        // ctl_IER_msgValor has already moved the total; mostrando_ keeps txtValor_Change from
        // counting the amount again when the text is set.
        const QScopedValueRollback escrevendo(mostrando_, true);
        txtValor_->setText(platform::formatMoney(ctl_IER_->ValorTotal()));
    }
    ctl_IER_->hide();
    gravaValor(txtValor_->Text(), false);
    // Cleared after the save: an exception in gravaValor leaves the flag set, so a later call
    // tries again.
    EditandoIER_ = false;
}

void ListaSubitem::ctl_OutHip_GotFocus()
{
    EditandoOutHip_ = true;
    UltimoValorOutHip_ = ctl_OutHip_->Valor();
}

void ListaSubitem::ctl_OutHip_Change()
{
    if (mostrando_ || !EditandoOutHip_) {
        return;
    }
    const QString valor = ctl_OutHip_->Valor();
    AtualizaTotalParcial(UltimoValorOutHip_, valor);
    UltimoValorOutHip_ = valor;
}

// Stores the amount and both texts of the row together; a zero amount deletes the occurrence and
// its row. Inserir_Click creates the occurrence before it opens this editor, so there is an Update
// here and no Create.
void ListaSubitem::ctl_OutHip_LostFocus()
{
    if (!EditandoOutHip_) {
        return;
    }
    const int linha = LinhaEditada_;
    try {
        if (linha >= 1 && linha <= ListaSubitem_->Rows()) {
            Fenlow::Ocorrência& o = ocorrencia();
            o.DBIndex(CaminhoBanco_);
            o.set(F::NroQOR, globais().NroQORAtual);
            o.set(F::CódSubItem, celula(linha, ColCodigo));
            o.set(F::Código, celula(linha, ColChave).toInt());
            o.set(F::opPróprias, opProprias_);
            const QString valor = ctl_OutHip_->Valor();
            if (!zero(valor)) {
                const QString texto = ctl_OutHip_->Ocorrencia();
                const QString fLegal = ctl_OutHip_->FLegal();
                o.set(F::Ocorrência, textoOuNulo(texto));
                o.set(F::FLegal, textoOuNulo(fLegal));
                o.set(F::Valor, platform::moneyOrZero(valor));
                o.Update();
                const QString mostrado = platform::formatMoney(platform::moneyOrZero(valor));
                if (celula(linha, ColFLegal) != fLegal || celula(linha, ColOcorrencia) != texto ||
                    celula(linha, ColValor) != mostrado) {
                    poeCelula(linha, ColOcorrencia, texto);
                    poeCelula(linha, ColFLegal, fLegal);
                    poeCelula(linha, ColValor, mostrado);
                }
            } else {
                o.Delete();
                tiraLinha(linha);
            }
        }
    } catch (const platform::Error&) {
        // The row stays open: leaving it again tries once more.
        emit Alterou();
        throw;
    }
    ctl_OutHip_->hide();
    EditandoOutHip_ = false;
    emit Alterou();
}

// Takes over the total a dialog left in ValorRetornado; an empty text means there is none. The row
// is stored first, then the running total moves by the difference from ValorAnterior: 80,00
// returned after 50,00 adds 30,00. Keeping the new amount as ValorAnterior and clearing
// ValorRetornado stops a second call from counting it again.
void ListaSubitem::ListaSubitem_Atualizar()
{
    GlobaisSubItem& g = globais();
    if (g.ValorRetornado.isEmpty()) {
        return;
    }
    const QString valor = g.ValorRetornado;
    AtualizaValorTotal(valor);
    AtualizaTotalParcial(g.ValorAnterior, valor);
    g.ValorAnterior = valor;
    g.ValorRetornado.clear();
}

void ListaSubitem::Inserir_Click()
{
    const QString codigo = RegrasSubitem::CodigoOutrasHipoteses(grupo_);
    const std::int32_t numero = globais().NroQORAtual;
    if (!BancoAberto_ || codigo.isEmpty() || numero == 0 || numero == -1) {
        return;
    }
    Fenlow::Ocorrência& o = ocorrencia();
    o.DBIndex(CaminhoBanco_);
    o.Clear();
    o.set(F::NroQOR, numero);
    o.set(F::CódSubItem, codigo);
    // The record gets a single space in both texts while the cells stay empty;
    // ctl_OutHip_LostFocus later replaces the spaces with the typed text or Null.
    o.set(F::Ocorrência, QStringLiteral(" "));
    o.set(F::FLegal, QStringLiteral(" "));
    o.set(F::Valor, Currency());
    o.set(F::opPróprias, opProprias_);
    o.Create();
    // Several rows share the code: the new row is the occurrence of the key the engine gave it.
    const QString chave = o.get(F::Código).toText();

    const int linhas = ListaSubitem_->Rows();
    // Numbering follows the last row's number and not the row count, so after "07" comes "08" even
    // when earlier rows were removed. An empty list starts at "01".
    const int numeroLinha = linhas == 0 ? 1 : celula(linhas, ColSequencia).toInt() + 1;
    const int linha = linhas + 1;
    insereLinha(linha, {QStringLiteral("%1").arg(numeroLinha, 2, 10, QLatin1Char('0')), codigo, QString(),
                        QString(), Zero, chave});
    ListaSubitem_->setRows(linha);
    tiraLinhaEmBranco();
    FormataListaSubitem();
    ListaSubitem_->setRowHeight(linha, AlturaLinha);
    std::int16_t nova = static_cast<std::int16_t>(linha);
    ListaSubitem_->SelecionaLinha(nova);
    ListaSubitem_->setTopRow(linha);
    // ctl_OutHip_LostFocus finds the row to store through LinhaEditada_, so it is set before the
    // editor opens.
    LinhaEditada_ = linha;
    AbreEditorOutHip();
}

// Runs the lost-focus step of an editor still open, so its amount is stored without waiting for
// the focus to move. Each step hides its box or clears its flag, so a focus event that follows
// does not store it again.
void ListaSubitem::ConcluiEdicao()
{
    if (txtValor_->isVisible()) {
        txtValor_LostFocus();
    }
    if (EditandoOutHip_) {
        ctl_OutHip_LostFocus();
    }
    if (EditandoIER_) {
        ctl_IER_LostFocus();
    }
}

} // namespace Dovrik
