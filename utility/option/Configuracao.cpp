/*
 * Reads and writes numbered records of fixed length in Morv.cfg. A record holds its number in
 * bytes 0 and 1, a flag in bytes 2 and 3, both little-endian, and from byte 4 a text in code page
 * 1252. Reading and writing both load the whole file, and writing puts it back whole with one
 * record replaced. Nothing is cached, so each call works on the file as it then is.
 */
#include "utility/option/Configuracao.h"

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace Quilvane {

namespace {

const QString Source = QStringLiteral("Configuracao");
constexpr auto Versao = u"0800";
constexpr int BadRecordNumber = 63;

qint64 offsetOf(std::int16_t numero) {
    if (numero < 1) {
        throw platform::Error(
            BadRecordNumber, Source,
            QStringLiteral("Número de registro inválido no arquivo de configuração Morv.cfg."));
    }
    // Records are numbered from 1: record 1 starts at byte 0 and record 3 at twice the record
    // length.
    return qint64(numero - 1) * Configuracao::RecordLength;
}

QByteArray readAll() {
    QFile file(Configuracao::path());
    if (!file.exists()) {
        // The old program created the file on first use; an empty one reads as all records cleared.
        if (file.open(QIODevice::WriteOnly)) {
            file.close();
        }
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::Error(platform::errc::PathFileAccess, Source,
                              QStringLiteral("Não foi possível ler o arquivo de configuração Morv.cfg."));
    }
    return file.readAll();
}

} // namespace

QString Configuracao::path() {
    return platform::Paths::userFile(QStringLiteral("Morv.cfg"));
}

QString Configuracao::versionText() {
    return QStringLiteral("Versão ") + QString::fromUtf16(Versao);
}

Configuracao::Registro Configuracao::LerRegistro(std::int16_t numero) {
    const qint64 offset = offsetOf(numero);
    QByteArray record = readAll().mid(offset, RecordLength);
    // Past the end of the file mid() gives fewer bytes or none; the zeros fill the record up, so
    // that a missing one reads as flag 0 and the reads below stay within the buffer.
    record.append(QByteArray(RecordLength - record.size(), '\0'));
    Registro registro;
    registro.flag = qFromLittleEndian<qint16>(record.constData() + 2);
    registro.texto = platform::fromCp1252(record.mid(4, TextLength));
    return registro;
}

void Configuracao::GravarRegistro(std::int16_t numero, std::optional<std::int16_t> flag,
                                  const std::optional<QString>& texto) {
    const qint64 offset = offsetOf(numero);
    // Starts from zeros, so a flag or text that is not given is cleared in the file, not kept.
    QByteArray record(RecordLength, '\0');
    qToLittleEndian<qint16>(numero, record.data());
    qToLittleEndian<qint16>(flag.value_or(0), record.data() + 2);
    if (texto) {
        // Cut or padded to exactly TextLength characters, which are as many bytes in this code
        // page; another length would make replace() shift the end of the record.
        const QByteArray label = platform::toCp1252(texto->left(TextLength).leftJustified(TextLength, u' '));
        record.replace(4, TextLength, label);
    }
    QByteArray content = readAll();
    // Fills any gap with zeros: writing record 3 to an empty file leaves records 1 and 2 cleared.
    if (content.size() < offset + RecordLength) {
        content.append(QByteArray(offset + RecordLength - content.size(), '\0'));
    }
    content.replace(offset, RecordLength, record);
    QSaveFile file(path());
    // QSaveFile replaces the old file only at commit(), so a failed write leaves the previous
    // content in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw platform::Error(platform::errc::PathFileAccess, Source,
                              QStringLiteral("Não foi possível gravar o arquivo de configuração Morv.cfg."));
    }
}

// Two separate writes, so if the second fails the first record has already been changed.
void Configuracao::GravarPadroes() {
    GravarRegistro(1, 0, versionText());
    GravarRegistro(2, 1, versionText());
}

} // namespace Quilvane
