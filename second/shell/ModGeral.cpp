#include "second/shell/ModGeral.h"

#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ScratchFiles.h"
#include "platform/db/OutputNote.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/Versao.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMenuBar>

namespace QV {

namespace ctx = platform::context;

QString pastaDoPrograma()
{
    return platform::Paths::userDir();
}

std::vector<ValorDeContexto> contextoInicial(const QString& pasta)
{
    return {
        {ctx::QvIEAtual, QString()},
        {ctx::QvCNAEAtual, QString()},
        {ctx::QvExercicioAtual, QString()},
        {ctx::QvDeclaracaoAtual, QString()},
        {ctx::QvReferenciaAtual, QStringLiteral("1")},
        {ctx::QvAppPath, pasta},
        {ctx::QvDbAtual, pasta + QStringLiteral("/QVDB.mdb")},
        // The fixed tables and the model are installed read-only data, not files of the user's folder.
        {ctx::QvTblFixas, platform::Paths::dataFile(QStringLiteral("qv/tblFixas.fix"))},
        {ctx::QvDbModelo, platform::Paths::dataFile(QStringLiteral("qv/tblMod.fix"))},
    };
}

void prepararAplicacao()
{
    QCoreApplication::setApplicationName(Titulo());
    platform::applyProgramFont();
    const QString saida = platform::Paths::outputDir(QStringLiteral("QV"));
    // A generation stopped between its output folder and its marks: the two agree again.
    platform::db::OutputNote::settleBelow(saida, Marsolt::MantemDB::databasePassword());
    // What a program stopped midway left in the folders it writes: its scratch files and its lock files.
    for (const QString& pasta : {platform::Paths::userDir(), saida}) {
        platform::ScratchFiles::removeStaleBelow(pasta);
    }
    platform::speakPortuguese();
}

namespace {

// Repairs the database (made from the model when missing) and opens it; false after telling the user.
bool abrirBanco(QString banco)
{
    if (!Marsolt::CorrigeConverteDB().Corrige(banco)) {
        platform::msgBox(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(banco) +
                             QStringLiteral(" não pode ser aberto!"),
                         platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção!"));
        return false;
    }
    std::int16_t abertos = -1;
    try {
        abertos = Marsolt::MantemDB().Db_Open(banco);
    } catch (const platform::Error&) {
        // Told to the user below, as every failure to open.
    }
    if (abertos == -1) {
        platform::msgBox(QStringLiteral("Não foi possível abrir o banco de dados."), platform::Buttons::Ok,
                         platform::Icon::None, Titulo());
        return false;
    }
    return true;
}

// Opens the database once the window has painted itself: the window paints before its children and shows
// them all at the end of the paint, so what is queued at the first paint runs with the window on the
// screen. Every command reaches the database, so the menus stay off until it is open; a database that
// cannot be opened closes the window, and the program ends as it did before the window showed.
class AberturaAoMostrar final : public QObject {
public:
    AberturaAoMostrar(FrmPrincipal& janela, QString banco)
        : QObject(&janela)
        , janela_(janela)
        , banco_(std::move(banco))
    {
        janela_.menuBar()->setEnabled(false);
        janela_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &janela_ && evento->type() == QEvent::Paint) {
            janela_.removeEventFilter(this);
            QMetaObject::invokeMethod(this, &AberturaAoMostrar::abrir, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void abrir()
    {
        deleteLater();
        // A window closed before it showed opens nothing.
        if (!janela_.isVisible()) {
            return;
        }
        bool aberto = false;
        platform::guarded([&] { aberto = abrirBanco(banco_); });
        if (aberto) {
            janela_.menuBar()->setEnabled(true);
        } else {
            janela_.close();
        }
    }

    FrmPrincipal& janela_;
    QString banco_;
};

} // namespace

std::unique_ptr<FrmPrincipal> Main(Abertura abertura)
{
    const QString pasta = pastaDoPrograma();
    for (const ValorDeContexto& valor : contextoInicial(pasta)) {
        platform::Settings::write(valor.chave, valor.valor);
    }
    const QString banco = pasta + QStringLiteral("/QVDB.mdb");
    if (abertura == Abertura::AntesDeMostrar && !abrirBanco(banco)) {
        return nullptr;
    }
    auto janela = std::make_unique<FrmPrincipal>();
    if (abertura == Abertura::AoMostrar) {
        new AberturaAoMostrar(*janela, banco);
    }
    janela->show();
    return janela;
}

bool MesmoArquivo(const QString& um, const QString& outro)
{
    return !um.isEmpty() && !outro.isEmpty() && platform::Paths::sameFile(um, outro);
}

} // namespace QV
