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

namespace Pelmar {

// The catalogue of the declaration reports behind the print command. Its eighteen rows are fixed: row i
// has its title, its report class and bit i (2 to the power i) of the preselection mask. A row whose
// report does not exist is not offered. The reports live as long as the catalogue, so a preview stays
// open after Executar returns, until the user closes it or the next Executar hides it.
class Relatorios {
public:
    static constexpr int QuantidadeLinhas = 18;
    // The ST-11 refund, offered only for declarations of 2002 on.
    static constexpr int LinhaRessarcimentoST11 = 15;

    static QString Titulo(int linha);

    // The reports that exist.
    Relatorios();
    // These reports, by row (null: not offered); for tests.
    explicit Relatorios(std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeLinhas> relatorios);
    ~Relatorios();
    Relatorios(const Relatorios&) = delete;
    Relatorios& operator=(const Relatorios&) = delete;

    // Hides every preview, shows the selection window modally with the rows of `OpcoesSelecionadas`
    // preselected (bits above 17 ignored), and builds each selected report for the declaration, in list
    // order, then previews or prints it as the user chose. Closing the window builds nothing. A
    // declaration without a row in tblQOR raises 3021 before the window opens; a report's error ends the
    // run there and reaches the caller, the reports before it already shown or printed.
    void Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                  std::int32_t NumeroQOR, std::int32_t OpcoesSelecionadas, QWidget* janela = nullptr);

    // The report of row `linha`, null when it is not offered.
    RelatorioDoCatalogo* relatorio(int linha) const
    {
        return relatorios_.at(static_cast<std::size_t>(linha)).get();
    }

    // Whether the declaration's reference year (of Ref1; Null counts as 1899) is 2002 or later; no row
    // raises 3021.
    static bool ReferenciaDesde2002(const std::shared_ptr<platform::db::Database>& BancoDados,
                                    std::int32_t NumeroQOR);

private:
    std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeLinhas> relatorios_;
};

// The one place that says which report class answers a catalogue row: rows without a class here are not
// offered. A report of the catalogue joins it by returning its NoCatalogo<Class> for its row.
std::unique_ptr<RelatorioDoCatalogo> CriarRelatorioDaLinha(int linha);

} // namespace Pelmar
