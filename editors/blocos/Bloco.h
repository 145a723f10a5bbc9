#pragma once

#include "editors/common/ApuracaoLinhas.h"

#include <QString>
#include <QStringView>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class QPushButton;
class QRect;

namespace Fenlow {
class ICMS;
}
namespace platform {
class Value;
}
namespace platform::db {
class Database;
}

namespace editors::blocos {

// The side of the assessment a block shows.
struct Lado {
    // Own operations, their amounts summed from the declaration's rows; or tax substitution, its amounts
    // read from the ICMS ledger, whose declaration the main window sets.
    bool proprias;
    // The kind the sub-item list opens with, and the caption of its window before the group's name.
    QStringView tipo;
    QStringView janela;
};
extern const Lado proprias;
extern const Lado substituicao;

// What tells a block of one side from its twin on the other (BlocoDebito.cpp and BlocoCredito.cpp hold
// them).
struct Variante {
    QStringView nome;
    const Lado& lado;
    apuracao::Colunas colunas;
    int larguraTwips;
    int alturaTwips;
    // The rows' amounts as the ledger gives them (051, 052, 053 and 055; 056, 057 and 058); none on the
    // side of own operations.
    std::array<platform::Value (Fenlow::ICMS::*)() const, 4> doLivro;
};

// Where the columns of the blocks of tax substitution sit.
apuracao::Colunas colunasST();

// A sub-item group of a block's row and the name its window shows.
struct Grupo {
    QStringView codigo;
    QStringView legenda;
};

// What the debits and the credits blocks share: the declaration and the database they read, and the two
// buttons that list the occurrences of their rows' groups.
class Bloco : public QWidget {
    Q_OBJECT

public:
    ~Bloco() override;

    std::int32_t NroQOR() const { return nroQor_; }
    // Binds the current database and keeps the number; shows nothing until Mostrar.
    void setNroQOR(std::int32_t numero);

signals:
    void Recalcular();

protected:
    Bloco(const Variante& variante, QWidget* parent);

    // The buttons of the two groups; once a group's window has closed, `grupoFechou` brings the block up
    // to date.
    std::array<QPushButton*, 2> botoesDosGrupos(const std::array<Grupo, 2>& grupos,
                                                const std::array<QRect, 2>& lugares);
    virtual void grupoFechou(const Grupo& grupo) = 0;

    const Variante& variante() const { return variante_; }
    const Lado& lado() const { return variante_.lado; }
    // The database the number was given with, found again at every reading.
    std::shared_ptr<platform::db::Database> banco() const;
    Fenlow::ICMS& livro() const { return *livro_; }

private:
    void abreGrupo(const Grupo& grupo);

    const Variante& variante_;
    std::int32_t nroQor_ = -1;
    QString caminho_;
    std::unique_ptr<Fenlow::ICMS> livro_;
};

} // namespace editors::blocos
