#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::db {
class Database;
}

namespace QV {

// The report catalogue as the print command uses it: the reports of a database, taxpayer and declaration,
// with those of the bits of `OpcoesSelecionadas` preselected (bit i the (i+1)-th report).
class Relatorios {
public:
    virtual ~Relatorios() = default;
    virtual void Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                          std::int32_t Declaracao, std::int32_t OpcoesSelecionadas) = 0;

    // What the main window's first print command creates; until one is installed, there is no catalogue
    // and printing shows nothing.
    using Fabrica = std::function<std::unique_ptr<Relatorios>()>;
    static void instalar(Fabrica fabrica);
    static std::unique_ptr<Relatorios> criar();
};

} // namespace QV
