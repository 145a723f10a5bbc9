/*
 * Builds the transmission files without validating the records: lines are picked by their first
 * two characters for the header file, both files get their digests, and the container is packed
 * from them. It reads both back from the disk, so it has to come after the digests.
 */
#include "certify/Rastovel/TransmissionContainer.h"

#include "certify/Certifica/Arquivo.h"
#include "certify/Certifica/CaminhoArquivo.h"
#include "certify/Certifica/Container.h"
#include "platform/digest/KeyedDigest.h"

#include <QFile>

namespace Rastovel {

using Certifica::Arquivo;

int TransmissionContainer::build(const QString& path, const QByteArray& key)
{
    const Certifica::CaminhoArquivo paths(path);
    // Has to come before fail() can run, as its removals would delete the declaration.
    if (paths.overwrittenByOutputs()) {
        return Failed;
    }
    const QString header = paths.cabecalho();
    const QString container = paths.conteiner();
    const auto fail = [&] {
        QFile::remove(header);
        QFile::remove(container);
        return Failed;
    };

    auto declaration = Arquivo::open(path, Arquivo::Mode::Binary);
    if (!declaration) {
        return fail();
    }
    QByteArray extract;
    // A line longer than LineLength arrives in parts, and each part is judged by its own first two
    // characters.
    for (QByteArray line = declaration->readLine(LineLength); !line.isEmpty();
         line = declaration->readLine(LineLength)) {
        if (line.startsWith("01") || line.startsWith("05") || line.startsWith("55")) {
            extract += line;
        }
    }
    // The extract is written once, its digest included: its bytes are known here, and a second write
    // to append the digest cost another flush to the disk.
    const platform::KeyedDigest digest(key);
    const auto headerCode = digest.digest(extract);
    if (!headerCode || !Arquivo::write(header, extract + *headerCode)) {
        return fail();
    }
    // Removed before the declaration changes, so that an older container does not outlast the
    // content it was made from.
    QFile::remove(container);
    if (!digest.MDArquivo(path)) {
        return fail();
    }

    // PieceLength is both the size of a piece and the bound of its compressed form, so a full
    // piece must not grow when compressed.
    Certifica::Container blocks(PieceLength);
    for (const QString& source : {header, path}) {
        auto file = Arquivo::open(source, Arquivo::Mode::Binary);
        if (!file || !blocks.addPieces(*file, PieceLength)) {
            return fail();
        }
    }
    return Arquivo::write(container, blocks.bytes()) ? 0 : fail();
}

} // namespace Rastovel
