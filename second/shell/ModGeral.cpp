#include "second/shell/ModGeral.h"

#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/ScratchFiles.h"
#include "platform/db/OutputNote.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Ui.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/Versao.h"

#include <QApplication>
#include <QDir>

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

std::unique_ptr<FrmPrincipal> Main()
{
    const QString pasta = pastaDoPrograma();
    for (const ValorDeContexto& valor : contextoInicial(pasta)) {
        platform::Settings::write(valor.chave, valor.valor);
    }
    QString banco = pasta + QStringLiteral("/QVDB.mdb");
    if (!Marsolt::CorrigeConverteDB().Corrige(banco)) {
        platform::msgBox(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(banco) +
                             QStringLiteral(" não pode ser aberto!"),
                         platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção!"));
        return nullptr;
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
        return nullptr;
    }
    auto janela = std::make_unique<FrmPrincipal>();
    janela->show();
    return janela;
}

bool MesmoArquivo(const QString& um, const QString& outro)
{
    return !um.isEmpty() && !outro.isEmpty() && platform::Paths::sameFile(um, outro);
}

} // namespace QV
