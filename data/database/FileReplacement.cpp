#include "data/database/FileReplacement.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Fenlow {

namespace {

[[noreturn]] void failed(const QString& what, const QString& path) {
    throw platform::Error(
        platform::errc::PathFileAccess, QStringLiteral("Fenlow.MantemDB"),
        QStringLiteral("Não foi possível %1 %2.").arg(what, QDir::toNativeSeparators(path)));
}

void sync(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        failed(QStringLiteral("gravar"), path);
    }
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) {
        failed(QStringLiteral("gravar"), path);
    }
}

} // namespace

FileReplacement::FileReplacement(const QString& target, const QString& prefix)
    : target_(QFileInfo(target).absoluteFilePath())
    , copy_(QFileInfo(target_).absolutePath() + u'/' + prefix + QStringLiteral("-XXXXXX.mdb")) {
    if (!copy_.open()) {
        failed(QStringLiteral("criar um arquivo temporário na pasta de"), target);
    }
    copy_.close();
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::copyOriginal() {
    QFile original(target_);
    QFile copy(path());
    if (!original.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed(QStringLiteral("copiar"), target_);
    }
    while (!original.atEnd()) {
        const QByteArray block = original.read(1 << 20);
        if (block.isEmpty() || copy.write(block) != block.size()) {
            failed(QStringLiteral("copiar"), target_);
        }
    }
}

void FileReplacement::flush() {
    QFile::setPermissions(path(), QFile::permissions(target_));
    sync(path(), O_RDWR);
}

void FileReplacement::replace() {
    if (std::rename(QFile::encodeName(path()).constData(), QFile::encodeName(target_).constData()) != 0) {
        failed(QStringLiteral("substituir"), target_);
    }
    copy_.setAutoRemove(false);
    sync(QFileInfo(target_).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace Fenlow
