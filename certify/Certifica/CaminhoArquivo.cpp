#include "certify/Certifica/CaminhoArquivo.h"

#include <QFile>
#include <QFileInfo>

namespace Certifica {

CaminhoArquivo::CaminhoArquivo(QString path)
    : path_(std::move(path))
{
    // The file's own name as the system splits the path (a native Windows path has back slashes).
    const QString name = QFileInfo(path_).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    stemLength_ = dot >= 0 ? path_.size() - name.size() + dot : path_.size();
}

QString CaminhoArquivo::comExtensao(QStringView extension) const
{
    return path_.left(stemLength_) + u'.' + extension.toString();
}

QString CaminhoArquivo::fromNative(const char* path)
{
    return path == nullptr ? QString() : QFile::decodeName(path);
}

} // namespace Certifica
