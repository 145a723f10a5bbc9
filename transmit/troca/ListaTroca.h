#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/ui/ListaRelatorio.h"

#include <QDate>
#include <optional>
#include <span>

class QRect;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Calvetro {
class ctl_MASK;
}

namespace platform::db {
class Recordset;
}

namespace Troca {

// What the export and the import of declarations share in their list of declarations: the taxpayer's
// IE, its company name, the reference as the lists show it and the declaration's hidden number, in the
// first four columns; a window may add columns after them.
enum Coluna { ColIE, ColRazaoSocial, ColReferencia, ColNroQOR };

// The reference box ("##/####", empty) and the list, placed on `janela` at their places in twips; the list
// gets its columns later (configuraLista).
Calvetro::ctl_MASK* caixaReferencia(QWidget& janela, const QRect& lugar);
QTreeWidget* listaDeclaracoes(QWidget& janela, const QRect& lugar);

// The headings and settings of the list, made the first time only: the four columns, then `extras`;
// several rows selected at once, kept selected when the list loses the focus, the headings clickable, the
// columns of width 0 hidden, and the list as wide as its first three columns.
void configuraLista(QTreeWidget& lista, std::span<const platform::ColunaLista> extras = {});
// The company name gives room to the scroll bar that more than 18 rows bring.
void ajustaColunaRazaoSocial(QTreeWidget& lista);
// A row of the declaration that `linha` stands on (IE, RazãoSocial, RegTrib, NroQOR, Ref1, Ref2).
QTreeWidgetItem* adicionaLinha(QTreeWidget& lista, const platform::db::Recordset& linha);

// The file dialog of the exchange files: every file, or those named *.mdb, chosen first.
platform::FileRequest pedidoArquivo();

// The month that the reference box asks the list for.
class FiltroReferencia {
public:
    // Takes the box's typed characters and its text ("06/2003"): nothing typed is every month, else the
    // typed month's 20th day, under which a reference is stored; a text that is no month leaves the filter
    // as it was. True when the filter changed (and on the first call).
    bool aplica(const QString& digitado, const QString& texto);
    // None: every month.
    const std::optional<QDate>& mes() const { return mes_; }

private:
    bool feito_ = false;
    std::optional<QDate> mes_;
};

} // namespace Troca
