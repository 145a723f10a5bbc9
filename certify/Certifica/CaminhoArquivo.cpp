#include "certify/Certifica/CaminhoArquivo.h"

#include <QFile>

namespace Certifica {

CaminhoArquivo::CaminhoArquivo(QString path)
    : path_(std::move(path))
{
    const qsizetype dot = path_.lastIndexOf(u'.');
    stemLength_ = dot > path_.lastIndexOf(u'/') ? dot : path_.size();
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
