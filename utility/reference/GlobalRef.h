#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace Fenlow {
class Referencia;
}
namespace platform::db {
class Database;
}

namespace Wolvane {

// The current declaration of the process: every RefInterface and every dialog of this library reads and
// changes this one state, so a component that makes its own RefInterface sees the declaration the main
// window chose.
class GlobalRef {
public:
    static GlobalRef& instance();
    // Forgets everything, as at the start of the process.
    static void reset();
    ~GlobalRef();

    // The current declaration; a cleared one is made on first use.
    Fenlow::Referencia& ReferenciaAtual();
    // Drops the current declaration; the next use makes a cleared one.
    void descartaReferenciaAtual();

    // Reads the path of the current database from the settings into CaminhoBanco and gives that database,
    // opening it when it is not open yet; nullptr when there is none or it cannot be had, the user then told
    // why (once for a path and a reason).
    std::shared_ptr<platform::db::Database> BancoAtual();
    // The path BancoAtual last read; the business objects bind to the database of this name.
    const QString& CaminhoBanco() const { return caminhoBanco_; }

    // The outcome of the last dialog: true when it was cancelled or there was nothing to choose.
    bool Cancelado = false;
    // The current taxpayer's CNAE as seven digits.
    QString CnaeAtual;
    // Whether the last header click of the selection (deletion) list sorted it; kept between showings.
    bool selecaoOrdenada = false;
    bool exclusaoOrdenada = false;

private:
    GlobalRef();
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;

    std::unique_ptr<Fenlow::Referencia> referenciaAtual_;
    QString caminhoBanco_;
};

// "Normal", "Substitutiva", "Coligida" for the declaration types 1 to 3; the empty text otherwise.
QString TextoTipoQOR(std::int16_t tipo);

} // namespace Wolvane
