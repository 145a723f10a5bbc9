#pragma once

#include "second/editors/common/TelaInterestadual.h"

#ifndef Q_MOC_RUN
#include "platform/ContextKeys.h"
#include "second/data/objects/Interestadual.h"
#endif

namespace Abrelto {

// The interstate entries by state of origin: six amounts per state (accounting value, tax base, tax, other
// amounts, and the tax collected by substitution split into petroleum and energy and other products), to
// be detailed from the month's interstate entries typed on the monthly entries screen.
struct Estados {
    using F = Marsolt::Interestadual::Field;
    static constexpr int Valores = 6;
    static constexpr int Tipo = 0;
    static constexpr const char* nomeControle = "qvCtlEntradaInter";
    static constexpr const char* nomeDetVC = "txtdetVC";
    static constexpr const char* nomesFoco[2] = {"inicFoco", "passaFoco"};
    static constexpr const char* nomeQuadroMensagem = "Frame2";
    static constexpr const char* nomeQuadroLista = "Frame3";
    static constexpr const char16_t* rotuloUF = u" UF";
    static constexpr const char16_t* fecho =
        u"Caso sejam estes os valores que deseja informar, desconsidere esta observação.";
    static constexpr platform::SettingKey chaveIndice = platform::context::QvIndiceEntradas;
    static constexpr platform::SettingKey chavePaint = platform::context::QvPaintEntrada;
    static constexpr int AlturaLista = 1140;
    // Amounts 1 to 4 are wider than the two parts of the tax collected by substitution.
    static constexpr int larguraColuna(int k) { return k <= 4 ? 1740 : 1650; }
    static constexpr int LarguraLista = 10725;
    static constexpr int LarguraLargaLista = 10981;
    static constexpr std::array<QvTelas::ColunaTotal, 5> totais{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}};

    static constexpr F campo(int k)
    {
        constexpr F campos[] = {F::ValorContábil_1, F::ValorContábil_1, F::BaseCálculo_1,   F::Imposto,
                                F::Outras,          F::PetróleoEnergia, F::OutrosProdutos};
        return campos[k];
    }
    // Amounts 5 and 6 make up the tax collected by substitution: one total.
    static constexpr int rotuloDoTotal(int k) { return k <= 4 ? k : 5; }

    static const std::vector<QvTelas::CabecalhoLista>& cabecalhosLista();
    static const std::vector<QvTelas::LinhaEdicao>& edicao();
    // Each month's interstate entries, in the order the months' rows are stored.
    static std::vector<QvTelas::ValorDoMes> valoresDosMeses(const QString& banco, std::int32_t declaracao);
    static platform::Currency valorDoMes(const QString& banco, std::int32_t declaracao, int mes);
    // The observation of a state's amounts `a` (1 to 6) under a month with an amount; empty when none.
    static QString observacao(const std::array<platform::Currency, Valores + 1>& a);
    // The observation of every state of a month without an amount.
    static QString textoZero(const QString& mes);
};

class qvCtlEntradaInter : public QvTelas::TelaInterestadual<Estados> {
    Q_OBJECT

public:
    explicit qvCtlEntradaInter(QWidget* parent = nullptr);

signals:
    void Alterou();

protected:
    void emiteAlterou() override { emit Alterou(); }
};

} // namespace Abrelto

extern template class QvTelas::TelaInterestadual<Abrelto::Estados>;
