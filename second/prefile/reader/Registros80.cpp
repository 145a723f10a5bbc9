/*
 * Reads the q80_ records 80 of a declaration, which split amounts by code and municipality, and
 * stores each as a TORLU row. LerRegistros80 drives the loop and calls ConsistirRegistro80 and
 * GravarTORLU for each record. At the end it holds the sums of some codes against
 * totalEntradaInterna_ and totalSaidas_, so the records 60 and 70 of all months must have been
 * read before.
 */
#include "platform/Currency.h"
#include "second/data/objects/TORLU.h"
#include "second/prefile/reader/CamposPrf.h"
#include "second/prefile/reader/TabelasFixas.h"
#include "second/prefile/reader/consistirPrf.h"

namespace Tarvello {

namespace {

// "11" as the code "1.1".
QString codigoTORLU(QByteArrayView codVEQ)
{
    const QByteArray code = codVEQ.toByteArray();
    return QString::fromLatin1(code.left(1) + '.' + code.mid(1, 1));
}

} // namespace

bool consistirPrf::LerRegistros80()
{
    std::int64_t codigoAnterior = 0;
    QByteArray chaveAnterior;
    int qtdCodigo37 = 0;
    int qtdCodigo38 = 0;
    std::int64_t somaCodigos1 = 0;
    std::int64_t somaCodigos2 = 0;
    for (std::int32_t i = 0; i < q80_; ++i) {
        ++nroLinha_;
        const bool whole = ler(r80_, 26);
        // If r80_ holds fewer than 26 bytes, both separators cannot be there, so this message
        // comes before the one about Q80.
        if (r80_.mid(24, 2) != "\r\n") {
            return para(u"Tabela 8, Registro80 Campo - Separadores ", u"Inconsistente, Posição 25");
        }
        if (!whole) {
            return para(u"Tabela 8, Registro80 Campo - Q80", u"Inconsistente, Posição 111");
        }
        const QByteArrayView codVEQ = campo(r80_, u"80", u"CódVEQ");
        if (LefRigNumChr(codVEQ)) {
            return para(u"Tabela 8, Registro80 Campo - CódVEQ", u"Inconsistente, Posição 3");
        }
        if (fixas_->ConsultaTabelaFixa(u"80", codigoTORLU(codVEQ))) {
            return para(u"Tabela 8, Registro80, Campo - CódVEQ", u"Não encontrado na tabela, Posição 3");
        }
        const QByteArrayView municipio = campo(r80_, u"80", u"Município");
        if (LefRigNumChr(municipio)) {
            return para(u"Tabela 8, Registro80 Campo - Município", u"Inconsistente, Posição 5");
        }
        // The record keeps its five characters; the look-up alone goes by the code's value.
        if (!codVEQ.startsWith('3') && fixas_->ConsultaTabelaFixa(u"80", QString::fromLatin1(municipio))) {
            return para(u"Tabela 8, Registro80, Campo - Município", u"Inconsistente, Posição 5");
        }
        const std::int64_t codigo = valor(r80_, u"80", u"CódVEQ");
        qtdCodigo37 += codigo == 37 ? 1 : 0;
        qtdCodigo38 += codigo == 38 ? 1 : 0;
        // A second 37 or 38 is refused here, ahead of the order tests, so the message names CódVEQ
        // and not Município.
        if (qtdCodigo37 > 1 || qtdCodigo38 > 1) {
            return para(u"Tabela 8, Registro80 Campo - CódVEQ", u"Inconsistente, Posição 3");
        }
        // Equal codes pass, as one code may list several municipalities; the key of code and
        // municipality below must then rise strictly. 1100010 may be followed by 1100011 or
        // 1300001, not by 1100010 again.
        if (codigo < codigoAnterior) {
            return para(u"Tabela 8, Registro80 Campo - CódVEQ", u"Fora de sequência, Posição 3");
        }
        codigoAnterior = codigo;
        const QByteArray chave = codVEQ.toByteArray().append(municipio);
        if (!chaveAnterior.isEmpty() && !(chave > chaveAnterior)) {
            return para(u"Tabela 8, Registro80 Campo - Município", u"Inconsistente, Posição 5");
        }
        chaveAnterior = chave;
        if (ConsistirRegistro80()) {
            return true;
        }
        // Read only now, because ConsistirRegistro80 tests the characters of Valor.
        const std::int64_t cents = valor(r80_, u"80", u"Valor");
        if (cents == 0) {
            return para(u"Tabela 8, Registro80 Campo - Valor", u"Inconsistente, Posição 10");
        }
        GravarTORLU();
        if (codigo == 11 || codigo == 13) {
            somaCodigos1 += cents;
        } else if (codigo >= 22 && codigo <= 26) {
            somaCodigos2 += cents;
        }
    }
    // Both sides are cents and equality passes: codes 11 and 13 with 60000 and 50000 give 110000,
    // refused against a totalEntradaInterna_ of 100000. The rows have already gone to Create by
    // now.
    if (somaCodigos1 > totalEntradaInterna_ || somaCodigos2 > totalSaidas_) {
        return para(u"Tabela 8, Registro80 Campo - Valor", u"Inconsistente, Posição 10");
    }
    // Cleared for the next declaration, since LerRegistros60 and LerRegistros70 only add to them;
    // this happens with q80_ at 0 too.
    totalEntradaInterna_ = 0;
    totalSaidas_ = 0;
    return false;
}

bool consistirPrf::ConsistirRegistro80()
{
    const QByteArrayView cr = campo(r80_, u"80", u"CR");
    if (LefRigNumChr(cr)) {
        return para(u"Tabela 8, Registro80, Campo - CR ou Q80", u"Inconsistentes, Posição 1");
    }
    if (cr != "80") {
        return para(u"Tabela 8, Registro80, Campo - CR ou Q80", u"Inconsistentes, Posição 1 ou 122");
    }
    // Codes starting with 3 must carry a municipality of zero, which is why the loop skips the
    // look-up for them.
    if (campo(r80_, u"80", u"CódVEQ").startsWith('3') && valor(r80_, u"80", u"Município") != 0) {
        return para(u"Tabela 8, Registro80, Campo - Município", u"Inconsistente, Posição 5");
    }
    if (LefRigNumChr(campo(r80_, u"80", u"Valor"))) {
        return para(u"Tabela 8, Registro80, Campo - Valor", u"Inconsistente, Posição 10");
    }
    return false;
}

void consistirPrf::GravarTORLU()
{
    using TF = Marsolt::TORLU::Field;
    Marsolt::TORLU& share = *torlu_;
    share.set(TF::Declaração, declaracaoAtual());
    share.set(TF::CódTORLU, codigoTORLU(campo(r80_, u"80", u"CódVEQ")));
    // Kept as text, so leading zeros of the code survive.
    share.set(TF::CódMunicípio, QString::fromLatin1(campo(r80_, u"80", u"Município")));
    share.set(TF::Valor, platform::Currency::fromCents(valor(r80_, u"80", u"Valor")));
    share.Create();
}

} // namespace Tarvello
