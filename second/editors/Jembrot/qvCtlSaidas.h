#pragma once

#include "second/editors/common/TelaMensal.h"

#include <functional>
#include <vector>

#ifndef Q_MOC_RUN
#include "second/data/objects/Saida.h"
#endif

namespace Jembrot {

// The monthly exits screen: per month its regime and six amounts (taxed internal and interstate exits, the
// tax due, untaxed internal and interstate exits, operations taxed by the municipal service tax), with a
// warning on the tax due against the taxed exits. An "ME" month has no taxed exits nor tax due: its first
// three boxes stay disabled.
struct Meses {
    using Linha = Marsolt::Saida;
    static constexpr int Colunas = 6;
    static constexpr int TipoInterestadual = 1;
    static constexpr bool RegraME = true;
    static constexpr bool ObservacaoAoDigitar = false;
    static constexpr const char* nomeControle = "qvCtlSaidas";
    static constexpr const char* nomeLista = "cmbSaida";

    static constexpr Linha::Field campo(int coluna) { return static_cast<Linha::Field>(2 + coluna); }
    static bool colunaDaPasta(int coluna) { return coluna == 1 || coluna == 4; }
    static const std::vector<QvTelas::Cabecalho>& cabecalhos();
    static QString observacao(const std::array<platform::Currency, Colunas>& valores);
    // Whether the month's amounts hold interstate exits, taxed or not.
    static bool temInterestadual(const std::function<platform::Currency(int)>& valor);
};

class qvCtlSaidas : public QvTelas::TelaMensal<Meses> {
    Q_OBJECT

public:
    explicit qvCtlSaidas(QWidget* parent = nullptr);

signals:
    void Alterou();
    // The host enables its interstate exits tab with `habilita`.
    void PastaInterestadual(bool* habilita);

protected:
    void emiteAlterou() override { emit Alterou(); }
    void emitePastaInterestadual(bool* habilita) override { emit PastaInterestadual(habilita); }
};

} // namespace Jembrot

extern template class QvTelas::TelaMensal<Jembrot::Meses>;
