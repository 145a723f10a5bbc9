/*
 * Places, colours and tests the widgets that the detail dialogs share, and ties a list row to the
 * row stored behind it. Headings are laid out from the list's present geometry, so they must be
 * placed again after a width changes. The key that `guardaChaveNF` keeps in an item is read back
 * by `chaveNFDe`, apart from the texts on screen. The number and month tests read those texts,
 * report in a label and colour the box red or blue.
 */
#include "editors/Dovrik/DetalheComum.h"

#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/MonthDays.h"
#include "platform/Settings.h"
#include "platform/Texts.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace Dovrik::detalhe {

void poeCabecalhos(const QTreeWidget& lista, const std::vector<QLabel*>& cabecalhos, int topo, int altura)
{
    const int y = platform::twipsToPixels(topo);
    const int h = platform::twipsToPixels(altura);
    int esquerda = lista.x();
    // Columns start inside the frame, though the first heading starts at the outer edge. With x
    // 10, frame 1, columns of 50 and 60 and a width of 130, the headings run from 10 to 61 and
    // from 61 to 140.
    int fimDaColuna = lista.x() + lista.frameWidth();
    for (std::size_t coluna = 0; coluna < cabecalhos.size(); ++coluna) {
        fimDaColuna += lista.columnWidth(static_cast<int>(coluna));
        const int direita = coluna + 1 == cabecalhos.size() ? lista.x() + lista.width() : fimDaColuna;
        cabecalhos[coluna]->setGeometry(esquerda, y, direita - esquerda, h);
        esquerda = direita;
    }
}

void encaixa(QLabel& rotulo)
{
    const QString texto = rotulo.text();
    qsizetype brancos = 0;
    while (brancos < texto.size() && texto.at(brancos) == u' ') {
        ++brancos;
    }
    // Nothing changes when there are no leading blanks, when the text wraps or when it fits as it
    // stands.
    if (brancos == 0 || rotulo.wordWrap() || rotulo.sizeHint().width() <= rotulo.width()) {
        return;
    }
    const QFontMetrics medidas = rotulo.fontMetrics();
    // A framed caption draws its text half an x in, then the blanks.
    const int inicio = (rotulo.frameWidth() > 0 ? medidas.horizontalAdvance(u'x') / 2 : 0) +
                       medidas.horizontalAdvance(texto.left(brancos));
    rotulo.setText(texto.mid(brancos));
    if (!(QStyle::visualAlignment(rotulo.layoutDirection(), rotulo.alignment()) & Qt::AlignLeft)) {
        return;
    }
    // The indent is zeroed first so that the size hint measures the bare text. A width of 100, a
    // hint of 90 and blanks worth 24 then give an indent of 10; text wider than the label gets 0.
    rotulo.setIndent(0);
    rotulo.setIndent(std::clamp(rotulo.width() - rotulo.sizeHint().width(), 0, inicio));
}

void colore(QLineEdit& caixa, const QColor& cor)
{
    // Replaces the box's whole own style sheet, so a style set on the box earlier is lost.
    caixa.setStyleSheet(QStringLiteral("color: %1").arg(cor.name()));
}

void selecionaTudoAoEntrar(QLineEdit& caixa)
{
    // A zero timer fires once the current event has been handled; with the box as context, the
    // call is dropped if the box is destroyed first.
    QTimer::singleShot(0, &caixa, [&caixa] { caixa.selectAll(); });
}

QString noveDigitos(const QString& nf)
{
    bool numero = false;
    const qulonglong n = nf.toULongLong(&numero);
    // "123" becomes "000000123"; a number of more than nine digits is padded with nothing and not
    // cut.
    return numero ? QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) : nf;
}

std::optional<ChaveNF> chaveNFDe(const QTreeWidgetItem* item)
{
    // A null item and a row marked as not stored both end as a list without two entries, hence no
    // key.
    const QStringList chave = item ? item->data(0, Qt::UserRole).toStringList() : QStringList();
    if (chave.size() != 2) {
        return std::nullopt;
    }
    return ChaveNF{chave.at(0), chave.at(1)};
}

void guardaChaveNF(QTreeWidgetItem* item, const std::optional<ChaveNF>& chave)
{
    // The order IE, number is the one `chaveNFDe` reads; an empty list marks a row with nothing
    // stored behind it.
    item->setData(0, Qt::UserRole, chave ? QStringList{chave->ie, chave->nf} : QStringList());
}

std::int16_t contaNF(const QTreeWidget& lista, int n, const QString& ie, const QString& nf, int colunaNF)
{
    std::int16_t vezes = 0;
    // An `n` beyond the list's end is cut to its length, so no missing row is read.
    for (int i = 0; i < std::min(n, lista.topLevelItemCount()); ++i) {
        const QTreeWidgetItem* item = lista.topLevelItem(i);
        vezes += item->text(0) == ie && item->text(colunaNF) == nf ? 1 : 0;
    }
    return vezes;
}

bool validaNF(const QTreeWidgetItem* item, int colunaNF, const std::function<std::int16_t()>& repeticoes,
              QLabel& obs, QLineEdit& caixa)
{
    const auto recusa = [&](const QString& mensagem) {
        obs.setText(mensagem);
        colore(caixa, Vermelho);
        return false;
    };
    // `item` must not be null here: it is read without a test.
    const QString nf = item->text(colunaNF);
    if (nf.isEmpty() || platform::digitsOnly(nf) != nf) {
        return recusa(QStringLiteral("Número da NF Inválido!"));
    }
    // Counted after the digits test, so the callback is not run for a malformed number; a count of
    // 1 passes.
    if (repeticoes() > 1) {
        return recusa(QStringLiteral("Número da NF duplicado!"));
    }
    obs.clear();
    colore(caixa, Azul);
    return true;
}

QString normalizaMesAno(const QString& texto)
{
    if (texto.isEmpty() || texto == MesVazio) {
        return QStringLiteral("01/2002");
    }
    // Parsing and formatting again brings a valid month to a single form.
    const std::optional<QDate> dia = platform::day20OfMonthYear(texto);
    return dia ? platform::formatMonthYear(*dia) : texto;
}

bool validaMes(const QTreeWidgetItem* item, int colunaInicio, int colunaFim, bool inicio, QLineEdit& caixa,
               QLabel& obs)
{
    if (!item) {
        return false;
    }
    // Cleared before the tests, so that the silent false further down leaves no old message
    // standing.
    obs.clear();
    struct Textos {
        QString invalida, posteriorReferencia, foraDeOrdem;
    };
    const Textos t =
        inicio
            ? Textos{QStringLiteral("Data de início do período de apuração é inválida!"),
                     QStringLiteral("Data de início do período de apuração não pode ser posterior a data de "
                                    "referência!"),
                     QStringLiteral(
                         "Data de início do período de apuração não pode ser posterior a data final!")}
            : Textos{
                  QStringLiteral("Data final do período de apuração é inválida!"),
                  QStringLiteral("Data final do período de apuração não pode ser posterior a data de "
                                 "Referência!"),
                  QStringLiteral("Data final do período de apuração não pode ser anterior a data inicial!")};
    const auto recusa = [&](const QString& mensagem) {
        obs.setText(mensagem);
        colore(caixa, Vermelho);
        return false;
    };
    // Months become their 20th day, so comparing dates compares months: "03/2013" counts as
    // 20/03/2013.
    const std::optional<QDate> primeiro = platform::day20OfMonthYear(item->text(colunaInicio));
    const std::optional<QDate> ultimo = platform::day20OfMonthYear(item->text(colunaFim));
    const std::optional<QDate>& proprio = inicio ? primeiro : ultimo;
    // The same day of the reference month as the months typed, whatever form the reference takes.
    std::optional<QDate> referencia =
        platform::parseReferenceMonth(platform::Settings::read(platform::context::RefAtual));
    // Nineteen days after the 1st is the 20th, so a month equal to the reference is not past it.
    // Without a readable reference that test is skipped.
    if (referencia) {
        referencia = referencia->addDays(19);
    }
    if (!proprio) {
        return recusa(t.invalida);
    }
    if (referencia && *proprio > *referencia) {
        return recusa(t.posteriorReferencia);
    }
    // The box's own month is valid by now, so the other one is missing; the box keeps its colour.
    if (!primeiro || !ultimo) {
        return false;
    }
    // Equal months pass, which allows a period of a single month.
    if (*ultimo < *primeiro) {
        return recusa(t.foraDeOrdem);
    }
    colore(caixa, Azul);
    return true;
}

} // namespace Dovrik::detalhe
