#pragma once

#include <QString>
#include <QStringView>

namespace QV {

// The texts each installation words for itself, read from its configuration: the framing declaration's
// explanatory line and its legal basis, and the About window's project lines and notice. A missing text
// shows as empty.
namespace textos {
inline constexpr QStringView Enquadramento = u"QV/FramingNotice";
inline constexpr QStringView BaseLegal = u"QV/LegalBasis";
inline constexpr QStringView BaseLegalDetalhe = u"QV/LegalBasisDetail";
inline constexpr QStringView SobreDescricao = u"QV/AboutDescription";
inline constexpr QStringView SobreAviso = u"QV/AboutNotice";
} // namespace textos

QString textoDaInstalacao(QStringView chave);

} // namespace QV
