#pragma once

#include "controls/Calvetro/Variant.h"
#include "data/objects/TaxpayerRow.h"
#include "editors/Vendrasc/Variant.h"

#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace CALVETRO_NAMESPACE {
class CALVETRO_MASK;
}
namespace platform::db {
class Database;
}

namespace VENDRASC_NAMESPACE {

// The boxes of a taxpayer's register as both taxpayer screens lay them out on themselves (names, limits,
// frames, tab order, the notice), and what both screens do alike with them: show a row, empty the boxes,
// fill the municipality list, take Enter as Tab and wrap Tab inside the screen. What each screen stores and
// tells stays with the screen; where the two layouts differ, FormularioContribuinte.cpp says so under
// VENDRASC_QV.
class FormularioContribuinte {
public:
    using Field = Fenlow::TaxpayerRow::Field;
    using Mascara = CALVETRO_NAMESPACE::CALVETRO_MASK;
    // A box's change to store: its field and its text (a masked box's with the literals, the notes' with
    // the line breaks of the files).
    using Escrita = std::function<void(Field, const QString&)>;

    // Lays the boxes out on `tela`, which watches their keys: its eventFilter asks `éEnter`.
    explicit FormularioContribuinte(QWidget* tela);

    // Sends every change of a text box, the municipality or the notes to `texto`, and of a masked box to
    // `mascara`. The state box of the first application is a text box; that of the second is never written.
    void ligaEscritas(QWidget* tela, const Escrita& texto, const Escrita& mascara);
    // The row's fields in the boxes, a Null as ""; the state box is each screen's own. `Linha` is either
    // program's taxpayer entity.
    template <typename Linha> void mostra(const Linha& linha)
    {
        mostraValores([&linha](Field campo) { return linha.get(campo).textOrEmpty(); });
    }
    // Every box empty, the masked ones at their blank mask; the state box is each screen's own.
    void esvazia();
    // The names of `tblMunicípios` in the municipality list, once, the typed text kept. Raises what the read
    // raises.
    void carregaMunicipios(const std::shared_ptr<platform::db::Database>& banco);

    // Whether a file holding `quantos` taxpayers has any; when it has none, tells the user, as the commands
    // that choose one do.
    static bool háContribuintes(qsizetype quantos);
    // Enter, which moves on from every box but the notes (where it starts a new line).
    static bool éEnter(const QEvent* event);
    // Tab from the notes comes back to the company name; true when the move was taken here.
    bool tabNaTela(bool next);
    // The focus entering the screen goes on to the street.
    void focoEntrou(Qt::FocusReason motivo);

    QLineEdit* txtRS;
    QLineEdit* txtIE;
    Mascara* MaskEdBoxCNPJ;
    Mascara* MaskEdBoxCNAE;
    QLineEdit* txtLocalização;
    QLineEdit* txtNúmero;
    QLineEdit* txtComplemento;
    QLineEdit* txtBairro;
    Mascara* MaskEdBoxCEP;
    QComboBox* ComboMunicípio;
    QLineEdit* txtUF;
    QLineEdit* txtTelefone;
    QLineEdit* txtHomePage;
    QLineEdit* txtFAX;
    QLineEdit* txtContato;
    QLineEdit* txtEmail;
    QPlainTextEdit* txtObservação;

private:
    void mostraValores(const std::function<QString(Field)>& valor);
};

} // namespace VENDRASC_NAMESPACE
