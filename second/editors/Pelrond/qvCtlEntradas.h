#pragma once

#include "second/editors/common/TelaMensal.h"

#include <functional>
#include <vector>

#ifndef Q_MOC_RUN
#include "second/data/objects/Entrada.h"
#endif

namespace Pelrond {

// The monthly entries screen: per month its regime and three amounts (internal entries, interstate entries,
// the tax on interstate acquisitions), with a warning on the tax against the interstate entries.
struct Meses {
    using Linha = Marsolt::Entrada;
    static constexpr int Colunas = 3;
    static constexpr int TipoInterestadual = 0;
    static constexpr bool RegraME = false;
    static constexpr bool ObservacaoAoDigitar = true;
    static constexpr const char* nomeControle = "qvCtlEntradas";
    static constexpr const char* nomeLista = "cmbEntr";

    static constexpr Linha::Field campo(int coluna) { return static_cast<Linha::Field>(2 + coluna); }
    static bool colunaDaPasta(int coluna) { return coluna == 1; }
    static const std::vector<QvTelas::Cabecalho>& cabecalhos();
    static QString observacao(const std::array<platform::Currency, Colunas>& valores);
    // Whether the month's amounts hold interstate entries.
    static bool temInterestadual(const std::function<platform::Currency(int)>& valor);
};

class qvCtlEntradas : public QvTelas::TelaMensal<Meses> {
    Q_OBJECT

public:
    explicit qvCtlEntradas(QWidget* parent = nullptr);

signals:
    void Alterou();
    // The host enables its interstate entries tab with `habilita`.
    void PastaInterestadual(bool* habilita);

protected:
    void emiteAlterou() override { emit Alterou(); }
    void emitePastaInterestadual(bool* habilita) override { emit PastaInterestadual(habilita); }
};

} // namespace Pelrond

extern template class QvTelas::TelaMensal<Pelrond::Meses>;
