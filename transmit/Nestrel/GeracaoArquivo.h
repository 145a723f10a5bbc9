#pragma once

#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace Nestrel {

class ListaDeclaracoes;

// The generation of the transmission file of the rows selected in one type's list (Gerar QOR Normais,
// Gerar Substitutivas, Gerar Coligidas): the next name of the type's monthly counter, the pre-formatted file
// and its container in the type's work folder under the user's folder, the container (and for a
// substitutive declaration its database copy) in the type's output folder, emptied first, with the rows
// marked generated in the same step; then the offer of a second copy and, for normal and coligida files,
// of the portal page. A step that fails stops the flow with a message and marks nothing; the files written
// stay.
//
// The clock gives the file's name and the marks' dates; every message, question and file dialog goes to
// `dialogos`; `lord` (the window's hidden list) receives the rows in writing order: IE with year and month,
// IE, "20/" and reference.
class GeracaoArquivo {
public:
    enum class Tipo { Normal, Substitutiva, Coligida };

    GeracaoArquivo(std::function<QDateTime()> relogio, platform::Dialogs& dialogos, QTreeWidget& lord);

    // False, told, when no row of `lista` is selected; otherwise the generation ran, and `lista` is left
    // sorted by IE. Raises what stopped it.
    bool gera(Tipo tipo, ListaDeclaracoes& lista);

private:
    struct Fluxo;
    static const Fluxo& fluxoDe(Tipo tipo);

    void geraArquivo(const Fluxo& fluxo, ListaDeclaracoes& lista, const QList<QTreeWidgetItem*>& selecionadas);
    void GeraArquivoPrf(const QString& caminho, const ListaDeclaracoes& lista, int selecionadas);
    void MontaLord(const ListaDeclaracoes& lista);
    void ColunasLord();
    bool CertificaArquivo(const QString& caminho);
    QString salvarComo(const QString& nome, const QString& filtro);
    void OferecePortal(const Fluxo& fluxo);
    void AbrePortal(const QUrl& endereco);
    platform::Answer pergunta(const QString& texto, platform::Buttons botoes, platform::Icon icone,
                              const QString& titulo, int padrao = 1);

    std::function<QDateTime()> relogio_;
    platform::Dialogs& dialogos_;
    QTreeWidget& Lord;
};

} // namespace Nestrel
