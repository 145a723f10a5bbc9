#pragma once

#include "data/database/MantemDB.h"
#include "data/objects/ICMS.h"
#include "data/objects/MarcaAlteracao.h"
#include "editors/Dovrik/frmSubitem.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/ui/Ui.h"

#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// What the debit and credit blocks and the assessment panels of the ICMS and ICMS-ST pages share: the
// texts of their amounts, the sums they read for one declaration, their rows of labels, and the sub-item
// window they open. Header only: each block's and panel's library stays linked to what it names.
namespace editors::apuracao {

using platform::Currency;

// A value as the blocks show it: a blank, then the amount.
inline QString comBranco(const QString& texto)
{
    return u' ' + texto;
}

// "#,##0.00".
inline QString moeda(Currency valor)
{
    return platform::formatMoney(valor);
}

// A balance of the panels, "#,##0.00 " with its trailing blank; below zero it is "0,00 ".
inline QString saldo(Currency valor)
{
    return valor.isNegative() ? QStringLiteral("0,00 ") : moeda(valor) + u' ';
}

// The open file of the current database (`DB/DbAtual`); null when none is open.
inline std::shared_ptr<platform::db::Database> bancoAtual()
{
    return Fenlow::ObtemBancoAberto(platform::Settings::read(platform::context::DbAtual));
}

// A sum of the declaration's rows as "#,##0.00", "0,00" when no row counts, empty without a database.
inline QString soma(const std::shared_ptr<platform::db::Database>& banco, const QString& sql,
                    const QList<platform::Value>& parametros)
{
    if (!banco) {
        return {};
    }
    const platform::Value total = banco->scalar(sql, parametros, platform::db::FieldType::Currency);
    return moeda(total.isNull() || total.isEmpty() ? Currency() : total.toCurrency());
}

// The tax of the declaration's CFOP lines whose code begins with one of `digitos`.
inline QString somaImposto(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                           std::initializer_list<const char*> digitos)
{
    QList<platform::Value> parametros{nroQor};
    QStringList marcas;
    for (const char* digito : digitos) {
        parametros.append(QString::fromLatin1(digito));
        marcas.append(QStringLiteral("?"));
    }
    return soma(banco,
                QStringLiteral(R"(SELECT Sum("Imposto") FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ? AND )"
                               R"(substr("CFOP", 1, 1) IN (%1))")
                    .arg(marcas.join(u", ")),
                parametros);
}

// The values of the declaration's occurrences of a sub-item group, own operations or tax substitution.
inline QString somaGrupo(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                         const QString& grupo, bool proprias)
{
    return soma(banco,
                QStringLiteral(R"(SELECT Sum("Valor") FROM "tblOcorrências" WHERE "NroQOR" = ? AND )"
                               R"("OpPróprias" = ? AND substr("CódSubItem", 1, 3) = ?)"),
                {nroQor, proprias, grupo});
}

// An amount of the declaration's row as "#,##0.00": "0,00" when the row is missing or the column Null,
// empty with the number -1 or without a database.
inline QString colunaDaDeclaracao(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                                  const QString& coluna)
{
    if (!banco || nroQor == -1) {
        return {};
    }
    return soma(banco,
                QStringLiteral(R"(SELECT %1 FROM "tblQOR" WHERE "NroQOR" = ?)").arg(platform::db::quoted(coluna)),
                {nroQor});
}

// Writes an amount into the declaration's row; a row that is not there, or a file no longer open, raises
// "no current record".
inline void gravaNaDeclaracao(const std::shared_ptr<platform::db::Database>& banco, std::int32_t nroQor,
                              const QString& coluna, Currency valor)
{
    const int gravadas =
        !banco ? 0
               : banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET %1 = ? WHERE "NroQOR" = ?)")
                                    .arg(platform::db::quoted(coluna)),
                                {valor, nroQor});
    if (gravadas == 0) {
        throw platform::Error(3021, QStringLiteral("editors.apuracao"),
                              QStringLiteral("Nenhum registro atual."));
    }
}

// A field of the ledger bound afresh to the current database, as "#,##0.00"; "0,00" when it gives nothing
// or no database is open.
inline QString campoDoLivro(Fenlow::ICMS& livro, platform::Value (Fenlow::ICMS::*campo)() const)
{
    const QString caminho = platform::Settings::read(platform::context::DbAtual);
    if (!Fenlow::ObtemBancoAberto(caminho)) {
        return moeda({});
    }
    livro.DBIndex(caminho);
    return moeda(platform::moneyOrZero((livro.*campo)().textOrEmpty()));
}

// The declaration changed below a page: no longer consistent, and typed by the user.
inline void marcaAlterada(std::int32_t nroQor)
{
    Fenlow::MarcaDeclaracaoAlterada(platform::Settings::read(platform::context::DbAtual), nroQor);
}

// Lists a group's occurrences of the declaration in the sub-item window, modally; every stored change
// marks the declaration. Returns when the window has closed.
inline void abreSubitem(QWidget* hospede, std::int32_t nroQor, const QString& grupo, bool proprias,
                        const QString& icmsSt, const QString& legenda)
{
    Dovrik::AbreSubitem({nroQor, grupo, proprias, icmsSt, legenda}, hospede->window(),
                        [nroQor] { marcaAlterada(nroQor); });
}

// Colours of the rows, 0x00BBGGRR.
inline constexpr int AzulEscuro = 0x800000;
inline constexpr int Amarelo = 0x00FFFF;

// A bordered label of a row, placed in twips.
inline QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, const QRect& lugar,
                      Qt::Alignment alinhamento, bool negrito, int cor = AzulEscuro)
{
    auto* label = platform::place(new QLabel(texto, pai), nome, lugar);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(alinhamento | Qt::AlignVCenter);
    QFont fonte = label->font();
    fonte.setBold(negrito);
    label->setFont(fonte);
    pintaTexto(label, cor);
    return label;
}

// The bold centred title across a block or a panel, on yellow.
inline QLabel* titulo(QWidget* pai, const QString& texto, const QRect& lugar)
{
    QLabel* label = rotulo(pai, QStringLiteral("lblTitulo"), texto, lugar, Qt::AlignHCenter, true, 0);
    label->setAutoFillBackground(true);
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, platform::colorFromBgr(Amarelo));
    label->setPalette(cores);
    return label;
}

// One row of a block or a panel: item number, description, field number; a row without a description
// leaves its place to the host's own labels.
struct Linha {
    const char16_t* item;
    const char16_t* descricao;
    const char16_t* campo;
    bool negrito;
};

// Where a block's or a panel's columns and rows sit, in twips.
struct Colunas {
    int item = 0;
    int descricao = 570;
    int campo = 4920;
    int valor = 5490;
    int botao = 7440;
    int topoTitulo = 0;
    int topoLinhas = 270;
    int passo = 270;
    int altura = 285;
};

inline constexpr int LarguraItem = 585;
inline constexpr int LarguraDescricao = 4365;
inline constexpr int LarguraValor = 1950;

// The title and the labels of the rows; the value of row `i` goes at `valorDa(colunas, i)`.
inline void desenhaLinhas(QWidget* pai, const QString& textoTitulo, const Colunas& colunas,
                          std::initializer_list<Linha> linhas)
{
    titulo(pai, textoTitulo, platform::twipsRect(colunas.item, colunas.topoTitulo, 7455, 255));
    int topo = colunas.topoLinhas;
    for (const Linha& linha : linhas) {
        const QString item = QString::fromUtf16(linha.item);
        const QString campo = QString::fromUtf16(linha.campo);
        if (!item.isEmpty()) {
            rotulo(pai, QStringLiteral("lblItem") + item, item,
                   platform::twipsRect(colunas.item, topo, LarguraItem, colunas.altura), Qt::AlignHCenter,
                   true);
        }
        if (linha.descricao != nullptr) {
            rotulo(pai, QStringLiteral("lblDescricao") + (campo.isEmpty() ? item : campo),
                   QString::fromUtf16(linha.descricao),
                   platform::twipsRect(colunas.descricao, topo, LarguraDescricao, colunas.altura),
                   Qt::AlignLeft, linha.negrito);
        }
        if (!campo.isEmpty()) {
            rotulo(pai, QStringLiteral("lblCampo") + campo, campo,
                   platform::twipsRect(colunas.campo, topo, LarguraItem, colunas.altura), Qt::AlignHCenter,
                   true);
        }
        topo += colunas.passo;
    }
}

inline QRect valorDa(const Colunas& colunas, int linha)
{
    return platform::twipsRect(colunas.valor, colunas.topoLinhas + linha * colunas.passo, LarguraValor,
                               colunas.altura);
}

inline QRect botaoDa(const Colunas& colunas, int linha)
{
    return platform::twipsRect(colunas.botao, colunas.topoLinhas + linha * colunas.passo, 280, 280);
}

// A value label of a row: right-aligned, bordered, in the window's colours.
inline QLabel* valor(QWidget* pai, const char* nome, const Colunas& colunas, int linha)
{
    auto* label = platform::place(new QLabel(pai), QString::fromLatin1(nome), valorDa(colunas, linha));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The year of the current reference, whatever form it takes; 0 when it holds no month.
inline int anoDaReferencia()
{
    const auto mes = platform::parseReferenceMonth(platform::Settings::read(platform::context::RefAtual));
    return mes ? mes->year() : 0;
}

// The position of the text's first carriage return plus 4, 0 without one: where the user's own remarks
// start after their heading line and two line breaks.
inline std::int16_t primeiroCrLf(const QString& texto)
{
    const qsizetype posicao = texto.indexOf(QChar(13));
    return posicao < 0 ? std::int16_t(0) : static_cast<std::int16_t>(posicao + 1 + 4);
}

// Whether the focus came into the control from elsewhere in its window, as when the user opens its tab.
// Coming back to the window, from a modal window the control opened or from another program, is no entry.
inline bool entrouNoControle(const QWidget& controle, const QWidget* antes, const QWidget* agora)
{
    return agora != nullptr && controle.isAncestorOf(agora) && antes != nullptr &&
           antes->window() == agora->window() && !controle.isAncestorOf(antes);
}

} // namespace editors::apuracao
