#pragma once

#include <QString>
#include <QStringView>

namespace Certifica {

// The path of a declaration file split into folder, name and extension, and the paths of the files
// derived from it beside it: "G0503001.prf" gives "G0503001.HDR" and "G0503001.KWT". Only a full stop
// of the file's own name counts, so a derived path never leaves the declaration file's folder; a name
// without one gets the extension appended.
class CaminhoArquivo {
public:
    explicit CaminhoArquivo(QString path);

    // The path given, unchanged.
    const QString& declaracao() const { return path_; }
    QString comExtensao(QStringView extension) const;
    QString cabecalho() const { return comExtensao(u"HDR"); }
    QString conteiner() const { return comExtensao(u"KWT"); }
    // True when the declaration is itself named like its header file or container: writing them would
    // destroy it.
    bool overwrittenByOutputs() const { return cabecalho() == path_ || conteiner() == path_; }

    static QString fromNative(const char* path);

private:
    QString path_;
    qsizetype stemLength_;
};

} // namespace Certifica
