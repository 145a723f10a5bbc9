// Opening a row of the sub-item list: the period and partner rules that refuse a code, the editor each
// code opens over its row, and the detail dialogs with the total they hand back.
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Mizvandt/ctl_IER.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/Ostrevin/ctl_OutHip.h"
#include "data/objects/Ocorrencia.h"
#include "editors/Dovrik/DetalhesSubitem.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/ListaSubitem.h"
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Dates.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Ui.h"

#include <QDialog>
#include <QScopedValueRollback>
#include <algorithm>

namespace Dovrik {

namespace {

using F = Fenlow::Ocorrência::Field;
using platform::pixelsToTwips;
using platform::twipsToPixels;

// The refusals of the list carry no title of their own: the library's name shows.
void recusa(const QString& mensagem)
{
    platform::msgBox(mensagem, platform::Buttons::Ok, platform::Icon::None, QStringLiteral("Dovrik"));
}

} // namespace

void ListaSubitem::abreLinhaAtual()
{
    ListaSubitem_DblClick();
}

void ListaSubitem::ListaSubitem_DblClick()
{
    RefData();
    const int linha = ListaSubitem_->Row();
    // The blank row of an empty list holds no code to open.
    if (linha < 1 || linha > ListaSubitem_->Rows()) {
        return;
    }
    const QString codigo = celula(linha, ColCodigo);
    if (opProprias_) {
        if (const auto referencia = platform::parseReferenceMonth(ReferenciaAtual_)) {
            if (const auto mensagem = RegrasSubitem::RecusaPorPeriodo(codigo, *referencia)) {
                recusa(*mensagem);
                return;
            }
        }
    }
    const std::int16_t refData =
        RegrasSubitem::EscolhaDependeDaReferencia(codigo, opProprias_) ? RefData() : 0;
    const RegrasSubitem::Escolha escolha = RegrasSubitem::EscolheEditor(codigo, opProprias_, refData);
    switch (escolha.editor) {
    case RegrasSubitem::Editor::Valor:
        AbreEditorValor();
        return;
    case RegrasSubitem::Editor::IER:
        AbreEditorIER();
        return;
    case RegrasSubitem::Editor::OutHip:
        AbreEditorOutHip();
        return;
    case RegrasSubitem::Editor::Dialogo:
        break;
    }
    if (escolha.exclusividade) {
        QStringList resultados;
        bool algum = false;
        for (const QString& parceiro : RegrasSubitem::Parceiros(codigo)) {
            resultados << ValorDoSubitem(parceiro);
            algum = algum || !resultados.last().isEmpty();
        }
        if (algum) {
            recusa(RegrasSubitem::MensagemExclusividade(resultados));
            return;
        }
    }
    AbreDetalheSubitem(escolha.detalhe);
}

QString ListaSubitem::ValorDoSubitem(const QString& codigo)
{
    if (!BancoAberto_) {
        return {};
    }
    Fenlow::Ocorrência& o = ocorrencia();
    o.DBIndex(CaminhoBanco_);
    o.Fetch(globais().NroQORAtual, opProprias_, codigo);
    const platform::Value valor = o.get(F::Valor);
    const bool comValor = !valor.isNull() && !valor.isEmpty() && valor.toCurrency() != platform::Currency();
    return comValor ? codigo : QString();
}

// The row's occurrence, stored with value 0 so that the detail rows have a code to hang on; the row takes
// the code of the first occurrence of its sub-item, the one the list shows.
void ListaSubitem::criaOcorrenciaDaLinha(int linha)
{
    Fenlow::Ocorrência& o = ocorrencia();
    o.DBIndex(CaminhoBanco_);
    o.Clear();
    o.set(F::NroQOR, globais().NroQORAtual);
    o.set(F::CódSubItem, celula(linha, ColCodigo));
    o.set(F::Ocorrência, celula(linha, ColOcorrencia));
    o.set(F::FLegal, celula(linha, ColFLegal));
    o.set(F::Valor, platform::Currency());
    o.set(F::opPróprias, opProprias_);
    o.Create();
    o.Fetch(globais().NroQORAtual, opProprias_, celula(linha, ColCodigo));
    poeCelula(linha, ColChave, o.get(F::Código).toText());
}

int ListaSubitem::topoDoEditor(int deslocamento) const
{
    // The row being opened is on screen: a grid that has not yet scrolled to a row just added reads an
    // earlier top row.
    const int linha = ListaSubitem_->Row();
    const int topo =
        std::clamp(ListaSubitem_->TopRow(), std::max(1, linha - ListaSubitem_->Lines() + 1), linha);
    return (linha - topo) * AlturaLinha + ListaSubitem_->RowHeight(0) + deslocamento;
}

void ListaSubitem::AbreDetalheSubitem(Detalhe detalhe)
{
    // Until its dialog is there, a kind opens nothing and stores nothing.
    if (BancoAberto_ && DetalhesSubitem::registrado(detalhe)) {
        const int linha = ListaSubitem_->Row();
        LinhaEditada_ = linha;
        if (celula(linha, ColChave).toInt() == -1 || celula(linha, ColValor) == u"0,00") {
            criaOcorrenciaDaLinha(linha);
        }
        ocorrencia().Fetch(globais().NroQORAtual, opProprias_, celula(linha, ColCodigo));
        const RegrasSubitem::Abertura& abertura = RegrasSubitem::abertura(detalhe);
        if (abertura.gravaSubItemAtual) {
            platform::Settings::write(platform::context::SubItemAtual, celula(linha, ColCodigo));
        }
        const std::unique_ptr<QDialog> dialogo =
            DetalhesSubitem::cria(detalhe, platform::Value(celula(linha, ColChave).toInt()), this);
        if (dialogo) {
            const int topo = topoDoEditor(abertura.deslocamento);
            const int esquerda = ListaSubitem_->ColWidth(ColCodigo) + 3 * ListaSubitem_->ColWidth(ColValor) -
                                 pixelsToTwips(dialogo->width()) + 560;
            dialogo->move(mapToGlobal(QPoint(twipsToPixels(esquerda), twipsToPixels(topo))));
            dialogo->exec();
        }
    }
    ListaSubitem_Atualizar();
}

// Shows an in-place editor `largura` twips wide over the current row, ending where the value column ends.
void ListaSubitem::mostraSobreLinha(QWidget* editor, int largura)
{
    const int larguraGrade = pixelsToTwips(ListaSubitem_->width());
    editor->show();
    LinhaEditada_ = ListaSubitem_->Row();
    editor->setGeometry(
        platform::twipsRect(larguraGrade - largura - 310, topoDoEditor(30), largura, AlturaLinha));
}

void ListaSubitem::AbreEditorValor()
{
    mostraSobreLinha(txtValor_, ListaSubitem_->ColWidth(ColValor));
    {
        const QScopedValueRollback escrevendo(mostrando_, true);
        txtValor_->setText(celula(LinhaEditada_, ColValor));
    }
    txtValor_->raise();
    txtValor_->setFocus(Qt::OtherFocusReason);
}

void ListaSubitem::AbreEditorOutHip()
{
    mostraSobreLinha(ctl_OutHip_, ListaSubitem_->ColWidth(ColOcorrencia) +
                                      ListaSubitem_->ColWidth(ColFLegal) + ListaSubitem_->ColWidth(ColValor));
    {
        const QScopedValueRollback escrevendo(mostrando_, true);
        ctl_OutHip_->setOcorrencia(celula(LinhaEditada_, ColOcorrencia));
        ctl_OutHip_->setFLegal(celula(LinhaEditada_, ColFLegal));
        ctl_OutHip_->setValor(celula(LinhaEditada_, ColValor));
    }
    // The row is being edited from now on, whether or not the window can give it the focus yet.
    EditandoOutHip_ = true;
    UltimoValorOutHip_ = ctl_OutHip_->Valor();
    ctl_OutHip_->raise();
    ctl_OutHip_->setFocus(Qt::OtherFocusReason);
}

void ListaSubitem::AbreEditorIER()
{
    const int linha = ListaSubitem_->Row();
    if (celula(linha, ColChave).toInt() == -1) {
        criaOcorrenciaDaLinha(linha);
        emit Alterou();
    }
    ctl_IER_->show();
    LinhaEditada_ = linha;
    const int larguraGrade = pixelsToTwips(ListaSubitem_->width());
    const QSize tamanho = ctl_IER_->size().isEmpty() ? ctl_IER_->sizeHint() : ctl_IER_->size();
    ctl_IER_->setGeometry(twipsToPixels(larguraGrade - ListaSubitem_->ColWidth(ColValor) - 280),
                          twipsToPixels(topoDoEditor(30)), tamanho.width(), tamanho.height());
    ctl_IER_->setCódigo(platform::Value(celula(linha, ColChave).toInt()));
    ctl_IER_->raise();
    ctl_IER_->setFocus(Qt::OtherFocusReason);
}

} // namespace Dovrik
