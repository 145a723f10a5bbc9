#pragma once

#include "editors/testing/DeclaracaoFixture.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

class QWidget;

namespace Kesmalt {
class ctl_CurrencyBox;
}
namespace editors::pagina {
class PaginaApuracao;
}
namespace platform::test {
class ControlWindow;
}

namespace editors::test {

// A declaration file for the assessment pages: the occurrence catalogue holds 002.00, 002.02, 003.02,
// 007.02, 008.02, 014.00 and 014.02 on both sides, each with no period and no dialog of its own.
class ApuracaoFixture : public DeclaracaoFixture {
protected:
    using Textos = std::map<QString, QString>;

    ApuracaoFixture();
    ~ApuracaoFixture() override;

    // A stored occurrence of the declaration.
    void ocorrencia(std::int32_t nroQor, const QString& codigo, platform::Currency valor, bool proprias = true);
    // Sets one amount of the declaration's row.
    void atribuiDeclaracao(std::int32_t nroQor, const QString& coluna, platform::Currency valor);
    // An amount of the declaration's row; Null stays Null.
    platform::Value quantiaDaDeclaracao(std::int32_t nroQor, const QString& coluna) const;
    QString origem(std::int32_t nroQor) const;
    // Every change of the column is refused by the database.
    void recusaGravar(const QString& coluna);

    // What every value of a block or a panel shows, by name: its "txt" labels and its money boxes.
    static Textos textos(const QWidget& controle);

    // The next sub-item window that opens: its title goes into `titulo`, the messages shown so far are
    // forgotten, and with a value the first code of its list (002.00, 014.00) receives it, typed, before
    // the window is closed.
    void naJanelaDeSubitem(QString* titulo, const QString& valor = {});

    // The text typed into a money box of the window as the user does: the focus into the box, its text
    // selected, then the keys.
    static void digita(platform::test::ControlWindow& janela, Kesmalt::ctl_CurrencyBox& caixa,
                       const QString& texto);

    // A click on the page's slip button, the due date confirmed in the dialog of the extra values: the
    // amount and the due date that the slip it showed holds.
    static QStringList guiaDoBotao(pagina::PaginaApuracao& pagina, const QString& vencimento);
};

} // namespace editors::test
