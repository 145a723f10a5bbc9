#pragma once

#include "second/data/objects/declaracao.h"
#include "second/declaration/Kolvessa/Servicos.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QTreeWidget;

namespace platform::db::transmission {
struct Portal;
}
namespace Vorlaine {
class ImportaExporta;
}

namespace Kolvessa {

// The folders and the name code of the declarations of one tab (1 normal, 2 substitutive, 3 coligida).
struct PastasDaAba {
    QString saida;    // "TNormal": the result of the last generation of the type
    QString trabalho; // "LogNorm": the counter file and every declaration file with its by-products
    QString codigo;   // "DN"
};
PastasDaAba pastasDaAba(int aba);
// The columns of the lists: the row's text and its sub-items 1 to 5.
enum Coluna {
    ColunaIE = 0,
    ColunaRS = 1,
    ColunaExercicio = 2,
    ColunaDataHora = 3,
    ColunaDeclaracao = 4,
    ColunaTipo = 5
};

// QV's program folder, where the folders of every type lie: its folder under the user's documents.
QString pastaDoPrograma();

// The generation of the transmission file of the declarations selected in one tab's list: the next name
// from the type's counter, the declaration file, its certification, the copy into the output folder, for
// substitutive and coligida declarations the database copy, the questions of saving elsewhere and of the
// portal, the marking, and the list read again.
//
// Nothing is written before the name is known: a counter that cannot be read or has reached 999 stops it
// with a message. A step on the files that fails (a folder, a deletion, a copy, the writer, the database
// copy) is told naming its file, and, as after a failed certification, the generation ends without
// marking, the list read again; the name stays taken, so the next generation takes the following one.
// The output folder receives the generation's files in the step that marks its declarations: success is
// told only after both hold, and a failed copy elsewhere is told on its own.
class Geracao {
public:
    Geracao();
    ~Geracao();
    Geracao(const Geracao&) = delete;
    Geracao& operator=(const Geracao&) = delete;

    void setServicos(Servicos servicos) { servicos_ = std::move(servicos); }
    const Servicos& servicos() const { return servicos_; }

    // `aba` 1 to 3; `lista` the tab's list; `CarregaLista` reads it again in the default order.
    void Gerar(int aba, QTreeWidget& lista, const std::function<void()>& CarregaLista);

    // The number of rows selected for the last generation.
    std::int32_t QtdSelecionadas() const { return QtdSelecionadas_; }

private:
    struct Falha;

    // The steps after the name; the marking goes with the files' arrival in the output folder.
    void GeraArquivos(int aba, QTreeWidget& lista, const PastasDaAba& pastas, const QString& nome);
    void GravaArquivoPrf(const QString& caminho, const QTreeWidget& lista);
    bool CertificaArquivo(const QString& caminho);
    // Builds the copy in `destino`; its failures name `nomeado`, the file it is meant to become.
    void CopiaBanco(const QTreeWidget& lista, const QString& destino, const QString& nomeado);
    std::optional<QString> EscolheOutroLocal(const QString& nome);
    // Copies each pair (origin, target) after asking before replacing a file the user has.
    void SalvaEmOutroLocal(const QList<std::pair<QString, QString>>& copias);
    void AbrePortal(const platform::db::transmission::Portal& portal);
    // Puts each (origin, target) into the output folder and marks the selected declarations, together
    // (transmission::deliver): on failure, nothing of them stays there and nothing is marked.
    void PoeNaSaidaEMarca(const QTreeWidget& lista, const QString& trabalho, const QString& saida,
                          const QList<std::pair<QString, QString>>& arquivos);

    Servicos servicos_;
    std::int32_t QtdSelecionadas_ = 0;
    std::unique_ptr<Vorlaine::ImportaExporta> importa_;
    Marsolt::declaracao declaracao_;
};

} // namespace Kolvessa
