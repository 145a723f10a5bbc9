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

namespace Jostra {

// The catalogue of the ten QV reports behind the QV print command. Item i of its list has its title, its
// report and bit i (2 to the power i) of the preselection. The reports live as long as the catalogue, so
// the previews of a run stay open together after Executar returns, until the next run hides them.
class Relatorios {
public:
    static constexpr int QuantidadeItens = 10;

    static QString Titulo(int item);

    // The ten reports.
    Relatorios();
    // These reports, by item; for tests.
    explicit Relatorios(std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeItens> relatorios);
    ~Relatorios();
    Relatorios(const Relatorios&) = delete;
    Relatorios& operator=(const Relatorios&) = delete;

    // Hides every preview, shows the selection window modally with the items of `OpcoesSelecionadas`
    // preselected (bits above 512 ignored), and builds each selected report in list order, previewing or
    // printing it as the user chose before the next is built: the registration from IE alone, the others
    // from the declaration alone. Closing the window builds nothing. A report's error ends the run there
    // and reaches the caller.
    void Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                  std::int32_t Declaracao, std::int32_t OpcoesSelecionadas, QWidget* janela = nullptr);

    RelatorioDoCatalogo& relatorio(int item) const { return *relatorios_.at(static_cast<std::size_t>(item)); }

private:
    std::array<std::unique_ptr<RelatorioDoCatalogo>, QuantidadeItens> relatorios_;
};

} // namespace Jostra
