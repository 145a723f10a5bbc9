/*
 * Certifies a declaration in two stages: one recursive walk over its records gathers the header
 * file and both digest texts in memory, then certify() writes and stamps the files on disk. The
 * container comes last because it is made by reading both stamped files back.
 */
#include "certify/Certifica/CertificationEngine.h"

#include "certify/Certifica/CaminhoArquivo.h"
#include "certify/Certifica/Container.h"
#include "certify/Certifica/Registro.h"
#include "platform/TextLines.h"
#include "platform/digest/KeyedDigest.h"

#include <QFile>

namespace Certifica {

namespace {

enum class Stop { None, WrongType, Other };

// One pass over the declaration file, gathering the header file and the two digest texts.
class Validation {
public:
    Validation(const Layout& layout, Arquivo& file)
        : layout_(layout)
        , file_(file)
    {}

    Stop walk(const RecordType& type)
    {
        // In text mode one character more than the record's length is asked for, so that a line
        // that is too long fails the length test in parse() and is not cut to fit: for length 111,
        // up to 112 characters are read.
        QByteArray text =
            layout_.mode == Arquivo::Mode::Binary ? file_.read(type.length) : file_.readLine(type.length + 1);
        // A short binary read can only be the end of the file. A short text line is a record of
        // the wrong length, which is left to parse().
        const bool ended = layout_.mode == Arquivo::Mode::Binary ? text.size() < type.length : text.isEmpty();
        if (ended) {
            return Stop::Other;
        }
        // Tested ahead of the length, so a record wrong in both counts as WrongType, which a
        // layout may refuse.
        if (Registro::typeOf(text) != type.type) {
            return Stop::WrongType;
        }
        const auto record = Registro::parse(type, std::move(text));
        if (!record) {
            return Stop::Other;
        }
        if (type.inHeader) {
            header += platform::toTextMode(record->text());
        }
        headerText += record->fields(type.headerFields);
        declarationText += record->fields(type.declarationFields);
        // Depth first: a count of 0002 walks two records of that child type, each with its own
        // children, before the next child type is looked at; 0000 reads nothing. A stop at any
        // depth ends the whole walk and keeps what was gathered.
        for (std::size_t i = 0; i < type.children.size(); ++i) {
            const RecordType& child = layout_.record(type.children[i].type);
            for (int n = record->count(i); n > 0; --n) {
                if (const Stop stop = walk(child); stop != Stop::None) {
                    return stop;
                }
            }
        }
        return Stop::None;
    }

    QByteArray header;
    QByteArray headerText;
    QByteArray declarationText;

private:
    const Layout& layout_;
    Arquivo& file_;
};

} // namespace

int CertificationEngine::certify(const QString& path, const QByteArray& key) const
{
    if (layout_.testsKey && key.size() != platform::KeyedDigest::KeyLength) {
        return result::DigestFailed;
    }
    const CaminhoArquivo paths(path);
    auto declaration = Arquivo::open(paths.declaracao(), layout_.mode);
    if (!declaration) {
        return layout_.cannotOpen;
    }
    // Has to come before the first removal or write below, since either would hit the declaration
    // itself.
    if (paths.overwrittenByOutputs()) {
        return result::NotWritten;
    }
    const QString header = paths.cabecalho();
    const QString container = paths.conteiner();
    // A run that does not succeed leaves no header file or container: the caller would otherwise find the
    // by-products of a refused or broken declaration beside it, ready to be taken for a certified one.
    const auto fail = [&](int code) {
        QFile::remove(header);
        QFile::remove(container);
        return code;
    };
    QFile::remove(container);

    Validation validation(layout_, *declaration);
    const Stop stop = validation.walk(layout_.records.front());
    // Written before the wrong type is looked at, so a failed write is reported ahead of a
    // refusal.
    if (!Arquivo::write(header, validation.header)) {
        return fail(result::NotWritten);
    }
    if (stop == Stop::WrongType && layout_.wrongType != 0) {
        return fail(layout_.wrongType);
    }

    const platform::KeyedDigest digest(key);
    // The header file is stamped first: if that fails, the declaration has not been touched yet.
    if (!digest.certify(header, validation.headerText) ||
        !digest.certify(paths.declaracao(), validation.declarationText)) {
        return fail(result::DigestFailed);
    }
    return writeContainer(container, header, paths.declaracao()) ? result::Success : fail(result::NotWritten);
}

bool CertificationEngine::writeContainer(const QString& path, const QString& header,
                                         const QString& declaration) const
{
    Container container(BlockCapacity);
    // Each file is added by its own call, so no block spans the two, and the header file's blocks
    // come first. Both are read again in the layout's mode, so a text layout packs lines that end
    // in LF alone.
    for (const QString& source : {header, declaration}) {
        auto file = Arquivo::open(source, layout_.mode);
        const bool added =
            file && (layout_.mode == Arquivo::Mode::Binary ? container.addPieces(*file, BlockLength)
                                                           : container.addLines(*file, BlockLength));
        if (!added) {
            return false;
        }
    }
    return Arquivo::write(path, container.bytes());
}

} // namespace Certifica
