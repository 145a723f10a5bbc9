#pragma once

#include "reports/RelatorioDoCatalogo.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QWidget;

namespace platform::db {
class Database;
}

namespace RELATORIOS_NAMESPACE {

// The catalogue of the declaration reports behind the print command of either program: QOR's eighteen
// rows, QV's ten. Row i has its title, its report class and bit i (2 to the power i) of the preselection
// mask. A row whose report does not exist is not offered. The reports live as long as the catalogue, so the
// previews of a run stay open after Executar returns, until the user closes them or the next Executar
// hides them. Both programs build it from this source; what tells them apart stands together at the top of
// Relatorios.cpp.
class Relatorios {
public:
#ifdef QOR_JOSTRA
    static constexpr int QuantidadeLinhas = 10;
#else
    static constexpr int QuantidadeLinhas = 18;
    // The ST-11 refund, offered only for declarations of 2002 on.
    static constexpr int LinhaRessarcimentoST11 = 15;
#endif

    static QString Titulo(int linha);

    // The reports that exist.
    Relatorios();
    // These reports, by row (null: not offered); for tests.
    explicit Relatorios(std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeLinhas> relatorios);
    // Releases the reports in the order of the list.
    ~Relatorios();
    Relatorios(const Relatorios&) = delete;
    Relatorios& operator=(const Relatorios&) = delete;

    // Hides every preview, shows the selection window modally with the rows of `OpcoesSelecionadas`
    // preselected (bits past the last row ignored), and builds each selected report in list order, then
    // previews or prints it as the user chose before the next is built, each taking what it needs of the IE
    // and the declaration. Closing the window builds nothing. In QOR a declaration without a row in tblQOR raises 3021 before the window opens. A
    // report's error ends the run there and reaches the caller, the reports before it already shown or
    // printed.
    void Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                  std::int32_t Declaracao, std::int32_t OpcoesSelecionadas, QWidget* janela = nullptr);

    // The report of row `linha`, null when it is not offered.
    RelatorioDoCatalogo* relatorio(int linha) const
    {
        return relatorios_.at(static_cast<std::size_t>(linha)).get();
    }

#ifndef QOR_JOSTRA
    // Whether the declaration's reference year (of Ref1; Null counts as 1899) is 2002 or later; no row
    // raises 3021.
    static bool ReferenciaDesde2002(const std::shared_ptr<platform::db::Database>& BancoDados,
                                    std::int32_t NumeroQOR);
#endif

private:
    std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeLinhas> relatorios_;
};

// The one place that says which report class answers a catalogue row: rows without a class here are not
// offered. A report of the catalogue joins it by returning its NoCatalogo<Class> for its row.
std::unique_ptr<RelatorioDoCatalogo> CriarRelatorioDaLinha(int linha);

} // namespace RELATORIOS_NAMESPACE
