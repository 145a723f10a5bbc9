#pragma once

#include "platform/Settings.h"

// Every key of the current context that the programs share through the per-user settings store.
namespace platform::context {

inline constexpr QStringView Qor = u"NovaQor";
inline constexpr QStringView Qv = u"QV";

// The main application.
inline constexpr SettingKey DbAtual{Qor, u"DB", u"DbAtual"};
inline constexpr SettingKey RefAtual{Qor, u"pRef", u"RefAtual"};
inline constexpr SettingKey IEAtual{Qor, u"IE", u"IEatual"};
inline constexpr SettingKey RegTribAtual{Qor, u"pRegTrib", u"RegTribAtual"};
inline constexpr SettingKey DataLimite{Qor, u"Data", u"DataLimite"};
inline constexpr SettingKey IndiceEntradas{Qor, u"IdxEntradas", u"IndiceAtual"};
inline constexpr SettingKey IndiceSaidas{Qor, u"IdxSaidas", u"IndiceAtual"};
inline constexpr SettingKey PaintEntrada{Qor, u"PaintEntrada", u"ValorPaint"};
inline constexpr SettingKey PaintSaida{Qor, u"PaintSaida", u"ValorPaint"};
inline constexpr SettingKey SubItemAtual{Qor, u"SubItem", u"SubItemAtual"};
inline constexpr SettingKey NFInicial{Qor, u"NroNF", u"NFinic"};
// The number of rows of the substituted taxpayers' invoice list, as its invoice test last counted them.
inline constexpr SettingKey LinhasNF701{Qor, u"LV", u"idx701"};
// The same count for the substitute taxpayers' invoice list.
inline constexpr SettingKey LinhasNF210{Qor, u"LV", u"idx210"};

// The second application.
inline constexpr SettingKey QvDbAtual{Qv, u"DB", u"DbAtual"};
inline constexpr SettingKey QvDbModelo{Qv, u"DB", u"DbModelo"};
inline constexpr SettingKey QvTblFixas{Qv, u"DB", u"tblFixas"};
inline constexpr SettingKey QvDeclaracaoAtual{Qv, u"Declaracao", u"DeclaracaoAtual"};
inline constexpr SettingKey QvExercicioAtual{Qv, u"Exercicio", u"ExercicioAtual"};
inline constexpr SettingKey QvIEAtual{Qv, u"IE", u"IEAtual"};
inline constexpr SettingKey QvReferenciaAtual{Qv, u"Ref", u"ReferenciaAtual"};
inline constexpr SettingKey QvTipoAtual{Qv, u"Tipo", u"TipoAtual"};
inline constexpr SettingKey QvAppPath{Qv, u"DirPrj", u"AppPath"};
inline constexpr SettingKey QvCNAEAtual{Qv, u"CNAE", u"CNAEAtual"};
inline constexpr SettingKey QvIndiceEntradas{Qv, u"IdxEntradas", u"IndiceAtual"};
inline constexpr SettingKey QvIndiceSaidas{Qv, u"Idxsaídas", u"IndiceAtual"};
inline constexpr SettingKey QvPaintEntrada{Qv, u"PaintEntrada", u"ValorPaint"};
inline constexpr SettingKey QvPaintSaida{Qv, u"PaintSaída", u"ValorPaint"};

} // namespace platform::context
