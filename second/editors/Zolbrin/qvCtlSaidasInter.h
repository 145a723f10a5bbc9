#pragma once

#include "second/editors/common/TelaInterestadual.h"

#ifndef Q_MOC_RUN
#include "platform/ContextKeys.h"
#include "second/data/objects/Interestadual.h"
#endif

namespace Zolbrin {

// The interstate exits by state of destination: seven amounts per state (accounting value and tax base
// towards taxpayers and towards non-taxpayers, tax, other amounts, tax charged by substitution), to be
// detailed from the month's taxed and untaxed interstate exits typed on the monthly exits screen.
struct Estados {
    using F = Marsolt::Interestadual::Field;
    static constexpr int Valores = 7;
    static constexpr int Tipo = 1;
    static constexpr const char* nomeControle = "qvCtlSaidasInter";
    static constexpr const char* nomeDetVC = "txtDetVC";
    static constexpr const char* nomesFoco[2] = {"InicFoco", "PassaFoco"};
    static constexpr const char* nomeQuadroMensagem = "Frame3";
    static constexpr const char* nomeQuadroLista = "Frame2";
    static constexpr const char16_t* rotuloUF = u"   UF";
    static constexpr const char16_t* fecho =
        u"Caso sejam estes, os valores que deseja informar, desconsidere esta observação.";
    static constexpr platform::SettingKey chaveIndice = platform::context::QvIndiceSaidas;
    static constexpr platform::SettingKey chavePaint = platform::context::QvPaintSaida;
    static constexpr int AlturaLista = 1145;
    static constexpr int larguraColuna(int) { return 1506; }
    static constexpr int LarguraLista = 10960;
    static constexpr int LarguraLargaLista = 11216;
    static constexpr std::array<QvTelas::ColunaTotal, 5> totais{{{1, 2}, {3, 2}, {5, 1}, {6, 1}, {7, 1}}};

    static constexpr F campo(int k)
    {
        constexpr F campos[] = {F::ValorContábil_1, F::ValorContábil_1, F::ValorContábil_2, F::BaseCálculo_1,
                                F::BaseCálculo_2,   F::Imposto,         F::Outras,          F::ICMSCobradoST};
        return campos[k];
    }
    // Both accounting values make one total, both tax bases another.
    static constexpr int rotuloDoTotal(int k) { return k <= 2 ? 1 : k <= 4 ? 2 : k - 2; }

    static const std::vector<QvTelas::CabecalhoLista>& cabecalhosLista();
    static const std::vector<QvTelas::LinhaEdicao>& edicao();
    // Each month's taxed plus untaxed interstate exits, in the order the months' rows are stored.
    static std::vector<QvTelas::ValorDoMes> valoresDosMeses(const QString& banco, std::int32_t declaracao);
    static platform::Currency valorDoMes(const QString& banco, std::int32_t declaracao, int mes);
    // The observation of a state's amounts `a` (1 to 7) under a month with an amount; empty when none.
    static QString observacao(const std::array<platform::Currency, Valores + 1>& a);
    // The observation of every state of a month without an amount.
    static QString textoZero(const QString& mes);
};

class qvCtlSaidasInter : public QvTelas::TelaInterestadual<Estados> {
    Q_OBJECT

public:
    explicit qvCtlSaidasInter(QWidget* parent = nullptr);

signals:
    void Alterou();

protected:
    void emiteAlterou() override { emit Alterou(); }
};

} // namespace Zolbrin

extern template class QvTelas::TelaInterestadual<Zolbrin::Estados>;
