#include "certify/Rastovel/AuthenticationCode.h"

#include "certify/Certifica/Arquivo.h"
#include "platform/digest/KeyedDigest.h"

namespace Rastovel {

using Certifica::Arquivo;

QByteArray AuthenticationCode::fieldsOf(const QByteArray& line)
{
    if (line.startsWith("01")) {
        return line.mid(2, 20);
    }
    if (line.startsWith("05")) {
        return line.mid(2, 12) + line.mid(35, 2);
    }
    if (line.startsWith("10")) {
        return line.mid(2, 21) + line.mid(83, 15);
    }
    return {};
}

int AuthenticationCode::stamp(const QString& path, const QByteArray& key)
{
    auto file = Arquivo::open(path, Arquivo::Mode::Binary);
    if (!file) {
        return CannotOpen;
    }
    QByteArray fieldText;
    for (QByteArray line = file->readLine(LineLength); !line.isEmpty(); line = file->readLine(LineLength)) {
        const QByteArray fields = fieldsOf(line);
        if (fieldText.size() + fields.size() + 1 > FieldTextCapacity) {
            return FieldTextTooLong;
        }
        fieldText += fields;
    }
    return platform::KeyedDigest(key).certify(path, fieldText) ? Success : DigestFailed;
}

} // namespace Rastovel
