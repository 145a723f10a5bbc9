#pragma once

#include <QRect>
#include <QString>
#include <Qt>
#include <initializer_list>

class QLabel;
class QWidget;

// How the debit and credit blocks and the assessment panels of the ICMS and ICMS-ST pages draw their
// rows: a title on yellow, then bordered labels of item number, description, field number and value,
// placed in twips.
namespace editors::apuracao {

// Colours of the rows, 0x00BBGGRR.
inline constexpr int AzulEscuro = 0x800000;
inline constexpr int Amarelo = 0x00FFFF;

// A bordered label of a row, placed in twips.
QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, const QRect& lugar,
               Qt::Alignment alinhamento, bool negrito, int cor = AzulEscuro);

// The bold centred title across a block or a panel, on yellow.
QLabel* titulo(QWidget* pai, const QString& texto, const QRect& lugar);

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
void desenhaLinhas(QWidget* pai, const QString& textoTitulo, const Colunas& colunas,
                   std::initializer_list<Linha> linhas);

QRect valorDa(const Colunas& colunas, int linha);

QRect botaoDa(const Colunas& colunas, int linha);

// A value label of a row: right-aligned, bordered, in the window's colours.
QLabel* valor(QWidget* pai, const char* nome, const Colunas& colunas, int linha);

} // namespace editors::apuracao
