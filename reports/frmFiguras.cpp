/*
 * Supplies the report pictures by name. The public accessors differ only in the file name they
 * pass to carregar, which finds the file in the data folder, decodes it, and either returns the
 * image or throws.
 */
#include "reports/frmFiguras.h"

#include "platform/Error.h"
#include "platform/Paths.h"

#include <QDir>
#include <QStringList>

namespace RELATORIOS_NAMESPACE {

namespace {

const QString IconeR = QStringLiteral("IconeRelatorio.png");
const QString IconeG = QStringLiteral("IconeGuia.png");
const QString BrasaoColorido = QStringLiteral("BrasaoColorido.png");
const QString BrasaoMonocromatico = QStringLiteral("BrasaoMonocromatico.png");
const QString Portaria = QStringLiteral("PortariaOSK_27_95.png");
const QString Tesoura = QStringLiteral("Tesoura.png");

} // namespace

QImage frmFiguras::imgIconeR()
{
    return carregar(IconeR);
}

QImage frmFiguras::imgIconeG()
{
    return carregar(IconeG);
}

QImage frmFiguras::imgBrasaoColorido()
{
    return carregar(BrasaoColorido);
}

QImage frmFiguras::imgBrasaoMonocromatico()
{
    return carregar(BrasaoMonocromatico);
}

QImage frmFiguras::imgPortariaOSK_27_95()
{
    return carregar(Portaria);
}

QImage frmFiguras::imgTesoura()
{
    return carregar(Tesoura);
}

// The list is built on the first call and shared afterwards. A new picture needs an entry here as
// well as its accessor, or whoever copies the files by this list will miss it.
const QStringList& frmFiguras::arquivos()
{
    static const QStringList todos{IconeR, IconeG, BrasaoColorido, BrasaoMonocromatico, Portaria, Tesoura};
    return todos;
}

QImage frmFiguras::carregar(const QString& arquivo)
{
    const QString caminho = platform::Paths::dataFile(arquivo);
    QImage figura(caminho);
    // QImage reports a failed load only by being null, so without this test the caller would
    // receive an empty picture.
    if (figura.isNull()) {
        throw platform::Error(platform::errc::FileNotFound, QStringLiteral(RELATORIOS_BIBLIOTECA),
                              QStringLiteral("A figura dos relatórios não foi encontrada: %1.")
                                  .arg(QDir::toNativeSeparators(caminho)));
    }
    return figura;
}

} // namespace RELATORIOS_NAMESPACE
