/*
 * Offers the current declaration as properties and runs the dialogs that choose, delete or create
 * one, all on the shared GlobalRef state. Outcomes go out through MudouReferencia, which carries a
 * pointer to the shared Cancelado flag, so a handler reads the result there and can also change
 * it. Setting the month loads the matching declaration, so the taxpayer has to be set first.
 */
#include "utility/reference/RefInterface.h"

#include "data/objects/Referencia.h"
#include "data/objects/Referencias.h"
#include "platform/Dates.h"
#include "platform/Value.h"
#include "platform/ui/Dialogs.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/frmtbl_CriaReferencia.h"
#include "utility/reference/frmtbl_ExcluiReferencia.h"
#include "utility/reference/frmtbl_SelecionaReferencia.h"

#include <QApplication>

namespace Wolvane {

namespace {

using F = Fenlow::Referencia::Field;
using platform::Value;

// The reference holds only until the declaration is dropped or the state reset, so it is fetched
// anew for each use.
Fenlow::Referencia& atual()
{
    return GlobalRef::instance().ReferenciaAtual();
}

// A month as "mm/yyyy", whether it is held as a date or as the text the holder set.
QString textoMes(const Value& mes)
{
    if (mes.type() == platform::ValueType::Date) {
        return platform::formatMonthYear(mes.toDate());
    }
    return mes.textOrEmpty();
}

// The key is a full date in text: month "03/2004" becomes "20/03/2004". The path is the one
// BancoAtual last read, so callers run that first.
void buscaAtual(const Value& ie, const Value& mes)
{
    auto& referencia = atual();
    referencia.DBIndex(GlobalRef::instance().CaminhoBanco());
    referencia.Fetch(ie, QStringLiteral("20/") + textoMes(mes));
}

} // namespace

RefInterface::RefInterface(QObject* parent)
    : QObject(parent)
{}

// Const, yet it acts on the shared state: with no declaration it tells the user and sets
// Cancelado. It too relies on the path BancoAtual last read.
bool RefInterface::temReferencias() const
{
    Fenlow::Referencias referencias;
    referencias.DBIndex(GlobalRef::instance().CaminhoBanco());
    referencias.Fetch(atual().get(F::IE).textOrEmpty());
    if (referencias.Count() != 0) {
        return true;
    }
    platform::msgBox(
        QStringLiteral("Não existe nenhuma Referência cadastrada!\r\nPor favor, cadastre ao menos "
                       "uma Referência antes de executar esta operação."),
        platform::Buttons::Ok, platform::Icon::None, QStringLiteral("Atenção!"));
    GlobalRef::instance().Cancelado = true;
    return false;
}

void RefInterface::SelecionarReferencia()
{
    if (temReferencias()) {
        frmtbl_SelecionaReferencia dialogo(QApplication::activeWindow());
        dialogo.exec();
    }
    // Raised even when there was nothing to choose; Cancelado is then already true.
    emit MudouReferencia(&GlobalRef::instance().Cancelado);
}

void RefInterface::ExcluirReferencia()
{
    if (!temReferencias()) {
        // Drops the whole current declaration, its taxpayer included, and returns without raising
        // MudouReferencia.
        GlobalRef::instance().descartaReferenciaAtual();
        return;
    }
    {
        // The inner block destroys the dialog before the signal, so handlers run with it gone.
        frmtbl_ExcluiReferencia dialogo(QApplication::activeWindow());
        dialogo.exec();
    }
    emit MudouReferencia(&GlobalRef::instance().Cancelado);
}

void RefInterface::NovaReferencia()
{
    {
        frmtbl_CriaReferencia dialogo(QApplication::activeWindow());
        dialogo.exec();
    }
    emit MudouReferencia(&GlobalRef::instance().Cancelado);
}

void RefInterface::SelecionarReferenciaInternamente()
{
    SelecionarRefLote(atual().get(F::IE), atual().get(F::Ref1));
}

void RefInterface::SelecionarRefLote(const Value& pvtIE, const Value& pvtRef)
{
    auto& global = GlobalRef::instance();
    // BancoAtual also refreshes the path that buscaAtual uses. The taxpayer tested is that of the
    // current declaration, not pvtIE, so IE must be set beforehand even when a caller passes its
    // own.
    if (!global.BancoAtual() || atual().get(F::IE).textOrEmpty().isEmpty()) {
        return;
    }
    buscaAtual(pvtIE, pvtRef);
    // No dialog runs here, so a true left by an earlier one has to be cleared before handlers
    // look.
    global.Cancelado = false;
    emit MudouReferencia(&global.Cancelado);
}

Value RefInterface::IE() const
{
    return atual().get(F::IE);
}

void RefInterface::setIE(const Value& value)
{
    // Without a database the value is ignored and the old taxpayer stays.
    if (GlobalRef::instance().BancoAtual()) {
        atual().set(F::IE, value);
    }
}

Value RefInterface::NroQOR() const
{
    return atual().get(F::NroQOR);
}

Value RefInterface::Tipo() const
{
    // While the number is 0 the type reads as an empty value, even after setTipo stored one.
    if (atual().get(F::NroQOR).toLong() == 0) {
        return {};
    }
    return atual().get(F::Tipo);
}

void RefInterface::setTipo(const Value& value)
{
    atual().set(F::Tipo, value);
}

Value RefInterface::Ref1() const
{
    return textoMes(atual().get(F::Ref1));
}

void RefInterface::setRef1(const Value& value)
{
    if (GlobalRef::instance().BancoAtual()) {
        // Stored first, because the selection reads the month back from the declaration. With a
        // taxpayer set, a plain assignment therefore fetches and raises MudouReferencia.
        atual().set(F::Ref1, value);
        SelecionarReferenciaInternamente();
    }
}

Value RefInterface::Ref2() const
{
    return textoMes(atual().get(F::Ref2));
}

Value RefInterface::RegTrib() const
{
    return atual().get(F::RegTrib);
}

void RefInterface::setRegTrib(const Value& value)
{
    atual().set(F::RegTrib, value);
}

Value RefInterface::Cancelado() const
{
    return GlobalRef::instance().Cancelado;
}

void RefInterface::setCancelado(const Value& value)
{
    GlobalRef::instance().Cancelado = value.toBool();
}

void RefInterface::setCNAE(const Value& value)
{
    if (!GlobalRef::instance().BancoAtual()) {
        return;
    }
    // The digits in their order: the hyphen and the slash of "9999-9/99" drop out, and so do the places of
    // a code never typed ("____-_/__"), so such a taxpayer has no CNAE; a code given as its digits alone
    // is kept whole.
    QString digitos;
    for (const QChar c : value.textOrEmpty()) {
        if (c >= u'0' && c <= u'9') {
            digitos.append(c);
        }
    }
    // "1234-5/67" becomes "1234567"; a code without digits replaces the former one with the empty
    // text.
    GlobalRef::instance().CnaeAtual = digitos;
}

// The state outlives each RefInterface, so destroying the object would not clear it between tests.
void RefInterface::resetForTests()
{
    GlobalRef::reset();
}

} // namespace Wolvane
