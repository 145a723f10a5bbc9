#include "certify/Certifica/Container.h"

#include "platform/digest/Zcompress.h"

namespace Certifica {

bool Container::add(QByteArrayView block) {
    const auto compressed = platform::Zcompress(block, capacity_);
    if (!compressed || compressed->size() > 999999) {
        return false;
    }
    bytes_ += QByteArray::number(compressed->size()).rightJustified(6, '0') + *compressed;
    return true;
}

} // namespace Certifica
