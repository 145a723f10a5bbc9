#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace platform {
class BarraProgresso;
}
namespace platform::db {
class Database;
}
namespace Vorlaine {
class ImportaExporta;
}

namespace QV {

// The declarations of one QV database as the import and export windows list them: the taxpayer's
// registration and company name, the fiscal year and, hidden, the declaration's number, ordered by
// registration and narrowed by a fiscal-year pattern. The rows the user chooses are copied, each with its
// taxpayer and all its rows, into another database; only the rows copied or declined leave the list, so
// those whose copy failed stay to be tried again.
class ListaTransferencia : public QTreeWidget {
    Q_OBJECT

public:
    enum Coluna { ColunaIE, ColunaRazaoSocial, ColunaExercicio, ColunaDeclaracao };

    // Where a run copies: two databases open in the workspace, by the paths they were opened under.
    struct Percurso {
        QString origem;
        QString destino;
        QString modo; // "Importar" or "Exportar"
        // Hands each copy the registration of the one before, for the taxpayer to travel once.
        bool encadeiaContribuinte = false;
    };
    // What a run did: the rows that may leave the list and, for each of the others, why it stayed.
    struct Resultado {
        QList<QTreeWidgetItem*> concluidas;
        QStringList falhas;
        bool algumaCopiada = false;
    };

    explicit ListaTransferencia(QWidget* parent = nullptr);

    // The columns and options of the list; nothing once it has them.
    void MontarColunasLista();
    // Takes the year box's text as the pattern ("*" for every year when empty); true when it differs from
    // the pattern before, or there was none.
    bool AplicarFiltro(const QString& texto);
    // Fills the list from `banco` with the year pattern. Raises when `banco` holds no QV tables.
    void CarregarListaDeclaracoes(platform::db::Database& banco);
    // "Razão Social" gives up room to the vertical scroll bar from 19 rows on.
    void AjustarLarguraRazaoSocial();

    // Copies the rows `escolhidas`, in the list's order, along `percurso`, the bar counting the rows, as one
    // batch (Vorlaine::Lote): each declaration is kept whole or not at all, and when the destination refuses
    // the batch itself, every declaration of it stays in the list as failed.
    Resultado Transferir(const QList<QTreeWidgetItem*>& escolhidas, const Percurso& percurso,
                         Vorlaine::ImportaExporta& copia, platform::BarraProgresso& barra);
    // The end of a run: `saem` leave the list and the bar ends.
    void Concluir(const QList<QTreeWidgetItem*>& saem, platform::BarraProgresso& barra);
    // The message that names the declarations whose copy failed; `acao` as "importar" or "exportar".
    static QString MensagemFalhas(const QString& acao, const QStringList& falhas);

private:
    QString filtro_;
    bool filtroDefinido_ = false;
};

} // namespace QV
