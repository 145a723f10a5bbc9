#pragma once

#include <QString>
#include <array>

// What the QV entry screens share about the months of a fiscal year.
namespace QvTelas {

// "Jan" … "Dez" for 1 to 12; an empty text for any other number.
inline QString AbreviaturaDoMes(int mes)
{
    static const std::array<const char*, 12> nomes{"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                                   "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nomes[static_cast<std::size_t>(mes - 1)]) : QString();
}

// The month of an abbreviation; 0 for any other text.
inline int NumeroDoMes(const QString& abreviatura)
{
    for (int mes = 1; mes <= 12; ++mes) {
        if (abreviatura == AbreviaturaDoMes(mes)) {
            return mes;
        }
    }
    return 0;
}

// The colours of the entry screens, as 0x00BBGGRR: amounts and rows, and those under a warning.
inline constexpr int AzulEscuro = 0x800000;
inline constexpr int Vermelho = 0x0000FF;
inline constexpr int Preto = 0x000000;
inline constexpr int Amarelo = 0x00FFFF;

inline const QString Atencao = QStringLiteral("Atenção!");
inline const QString Desconsidere =
    QStringLiteral("Caso sejam estes os valores que deseja informar, desconsidere esta observação.");

} // namespace QvTelas
