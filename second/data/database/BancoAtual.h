#pragma once

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace Marsolt {

// The current database as each QV library binds to it when it is first used: the path of QV/DB/DbAtual
// and the file open under it in the workspace, read once and kept for the rest of the run. The path never
// changes during a run, so every library that asks gets the same pair.
struct BancoAtual {
    QString nome;
    std::shared_ptr<platform::db::Database> banco; // null when that file was not open at the first use

    // Whether that file is bound and still open.
    bool aberto() const;
};

// The pair as it stands now, read afresh: for what must see a file opened or closed during the run.
BancoAtual LeBancoAtual();
// The libraries' start routine: reads the pair at its first call and gives it at every call.
const BancoAtual& AbreBancoAtual();
// For tests: the next call reads the settings and the workspace again.
void resetBancoAtualForTests();

// What a QV library keeps for the process (`Derived`, its `Global`), reached through `shared()`: the first
// use binds the library to the current database.
template <typename Derived> class EstadoDoProcesso {
public:
    static Derived& shared()
    {
        AbreBancoAtual();
        return instance();
    }
    // Forgets everything, as at program start; the next use binds to the database anew.
    static void resetForTests()
    {
        resetBancoAtualForTests();
        instance() = Derived();
    }

    // Whether the library found the current database open when it was first used, and its path.
    bool bound() const { return AbreBancoAtual().aberto(); }
    const QString& caminho() const { return AbreBancoAtual().nome; }

private:
    static Derived& instance()
    {
        static Derived state;
        return state;
    }
};

// A business object a library keeps for the process, bound to the current database on its first use.
template <typename E> class NoBancoAtual {
public:
    E& get()
    {
        if (!ligado_ && AbreBancoAtual().aberto()) {
            objeto_.DBIndex(AbreBancoAtual().nome);
            ligado_ = true;
        }
        return objeto_;
    }
    // Forgets the object; the next use binds a fresh one.
    void reset()
    {
        objeto_ = E();
        ligado_ = false;
    }

private:
    E objeto_;
    bool ligado_ = false;
};

} // namespace Marsolt
