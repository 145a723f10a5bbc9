// The rules of the declaration header, of its CFOP lines against the reference and the regime, and of its
// export registrations: each case a small mutation of a sound file, read whole or refused with the exact
// message at its line.
#include "platform/Currency.h"
#include "prefile/layout/Record.h"
#include "prefile/reader/tests/ReaderFixture.h"

#include <gtest/gtest.h>

namespace Grasko::test {
namespace {

using prefile::Record;

QByteArray master()
{
    QByteArray line = validLines().first();
    line.replace(26, 4, "0001");
    return line;
}

// An empty `message`: the file is read whole.
void expectRead(ConsistePrefor& reader, const QByteArray& message, int line)
{
    if (message.isEmpty()) {
        EXPECT_FALSE(reader.bolRetMonitora) << reader.Mensagem().toStdString();
        return;
    }
    EXPECT_TRUE(reader.bolRetMonitora);
    EXPECT_EQ(reader.Mensagem(), QString::fromUtf8(message));
    EXPECT_EQ(reader.NroLinha(), line);
}

// A declaration without child records but the municipal shares and export registrations that its counts
// announce: the header is line 2.
TEST(DeclarationRules, HeaderRules)
{
    struct Case {
        const char* name;
        const char* regTrib;
        const char* ref;
        const char* refInicial; // null: zeros
        std::int64_t icmsFixo = 0;
        const char* message = nullptr;
        const char* ie = "123456785119";
        bool q30 = false;
        bool q31 = false;
    };
    const char* const semestre = "Tabela 2, CR=05, Campo - Ref/RefInicial\r\nInválido, Posição 38/44 ";
    const char* const primeiroSemestre = "Tabela 2, CR=05, Campo - Ref/RefInicial\r\nInválido, Posição 38/44";
    const char* const fixo = "Tabela 2, CR=05, Campo - ICMSFixPer\r\nInválido, Posição 99 ";
    const char* const segundaData = "Tabela 2, CR=05, Campo - RefInicial\r\nInválido, Posição 44";
    const char* const regime04 = "Tabela 2, CR=05, Campo - Ref\r\nInconsistente, Posição 38";
    const char* const q30 = "Tabela 2, CR=05, Campo - Q30\r\nInválido, Posição 158";
    const Case cases[] = {
        {"02: the first month of the second half", "02", "201209", "201207", 10000},
        {"02: the month itself", "02", "201209", "201209", 10000},
        {"02: the last month of the first half", "02", "201209", "201206", 10000, semestre},
        {"02: a later month", "02", "201209", "201210", 10000, semestre},
        {"02: the year before", "02", "201209", "201109", 10000, semestre},
        {"02: January for March", "02", "201203", "201201", 10000},
        {"02: March for March", "02", "201203", "201203", 10000},
        {"02: April for March", "02", "201203", "201204", 10000, primeiroSemestre},
        {"02: July for March", "02", "201203", "201207", 10000, primeiroSemestre},
        {"02: no second month", "02", "201203", {}, 10000, semestre},
        {"02: no fixed tax", "02", "201203", "201201", 0, fixo},
        {"03: a fixed tax", "03", "201203", {}, 10000, fixo},
        {"03: a second month", "03", "201203", "201201", 0, segundaData},
        {"04: a second month", "04", "200512", "200507", 0, segundaData},
        {"04: a fixed tax", "04", "200512", {}, 10000, fixo},
        {"04: July 2000", "04", "200007", {}},
        {"04: December 2005", "04", "200512", {}},
        {"04: June 2000", "04", "200006", {}, 0, regime04},
        {"04: January 2006", "04", "200601", {}, 0, regime04},
        {"04: municipal shares", "04", "200512", {}, 0, q30, "123456785119", true},
        {"04: municipal shares in 2006", "04", "200601", {}, 0, q30, "123456785119", true},
        {"special registration before 2012",
         "01",
         "201112",
         {},
         0,
         "Só é permitida a importação de referências a partir de 01/2012.",
         "876543216110"},
        {"special registration in 2012", "01", "201201", {}, 0, {}, "876543216110"},
        {"another taxpayer before 2012", "01", "201112", {}},
        // Before 2012 a second month is not looked at as a date: regimes without one refuse it for being
        // there.
        {"a second month 13 before 2012", "01", "201112", "201113", 0, segundaData},
        {"municipal shares before 2001",
         "01",
         "200012",
         {},
         0,
         "Tabela 2, CR=05 Campo - Ref x Q30 :\r\ninconsistentes, Posição 38 ",
         "123456785119",
         true},
        {"export registrations before 2002",
         "01",
         "200112",
         {},
         0,
         "Tabela 2, CR=05 Campo - Ref x Q31 :\r\ninconsistentes, Posição 38_x_162 ",
         "123456785119",
         false,
         true},
    };
    const QList<QByteArray> valid = validLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record h = header(QString::fromLatin1(c.ref), 0, 0);
        h.setText(u"RegTrib", QString::fromLatin1(c.regTrib))
            .setText(u"IE", QString::fromLatin1(c.ie))
            .setMoney(u"ICMSFixPer", platform::Currency::fromCents(c.icmsFixo))
            .setNumber(u"Q30", c.q30 ? 1 : 0)
            .setNumber(u"Q31", c.q31 ? 1 : 0);
        QList<QByteArray> lines{master(), h.line()};
        if (c.refInicial) {
            lines[1].replace(43, 6, c.refInicial);
        }
        if (c.q30) {
            lines << valid[23];
        }
        if (c.q31) {
            lines << valid[26];
        }
        ReaderFixture f;
        expectRead(f.run(joined(lines)), c.message, 2);
    }
}

// A declaration of one CFOP line of the month `ref` under the regime `regTrib`, the line given whole.
QByteArray oneLine(const char* ref, const QList<QByteArray>& cfopLines, const char* regTrib = "01")
{
    return joined(
        QList<QByteArray>{
            master(),
            header(QString::fromLatin1(ref), 0, 1).setText(u"RegTrib", QString::fromLatin1(regTrib)).line()} +
        cfopLines);
}

// A line of 10,00 without base, 1 cent of it retained as a substitute when `retido`.
QByteArray saida(const char* cfop, bool retido = false)
{
    return cfopLine(cfop, 1000, 0, 0, 1000, retido ? 1 : 0, 0, 0).line();
}

struct LineCase {
    const char* ref;
    const char* cfop;
    QByteArray message; // empty: read
    const char* regTrib = "01";
    bool retido = false;
};

void runLineCases(const QList<LineCase>& cases)
{
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cfop << " " << c.ref << " regime " << c.regTrib);
        ReaderFixture f;
        expectRead(f.run(oneLine(c.ref, {saida(c.cfop, c.retido)}, c.regTrib)), c.message, 3);
    }
}

// Codes that the catalogue holds and the reference or the regime refuses.
TEST(DeclarationRules, CfopRulesOfTheLine)
{
    const char* const semQuadro = "Tabela 3, CR=10, Posição 3:\r\nCampo CFOP Inválido (CFOP de Grupo ou não "
                                  "localizado na tabela para a referência informada): 536000";
    runLineCases({
        {"201203", "560200",
         "Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200212 CFOP = 560200"},
        {"201203", "560500",
         "Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200412 560500\r\n"
         "CFOP de grupo ou não localizado na tabela para a referência informada"},
        {"200512", "560600", "Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido: 560600"},
        {"200601", "560600",
         "Tabela 3, CR=10, Posição 3 - Este CFOP está desabilitado no Programa da QOR. CFOP: 560600"},
        {"200712", "536000", semQuadro},
        // From 2008 the code passes the catalogue, and its transport activity asks for municipal shares.
        {"200801", "536000",
         "Tabela 2, CR=05, Campos - Q30 ou CFOP Inconsistentes\r\n"
         "Posições 158 ou 03 respectivamente (Transportes: Ref > 200212)"},

        {"200212", "571000", {}, "04"},
        {"200212", "512000",
         "Tabela 3, CR=10, Campo - CFOP Inválido, Posição 3 (Reg. Trib. = 4, Ref <= 200212): 512000", "04"},
        {"200312", "540100", {}, "04"},
        {"200312", "510200",
         "Tabela 3, CR=10, Campo - CFOP Inválido, Posição 3 (Reg. Trib. = 4, Ref > 200312 ): 510200", "04"},
        {"200401", "565100", {}, "04"},
        {"200401", "510200",
         "Tabela 3, CR=10, Campo - CFOP Inválido, Posição 3 (Reg. Trib. = 4, Ref > 200312): 510200", "04"},
    });

    // A line of the regime 04 announces no interstate records.
    QByteArray comEstado = saida("540100");
    comEstado.replace(143, 4, "0001");
    ReaderFixture f;
    expectRead(f.run(oneLine("200312", {comEstado, validLines()[6]}, "04")),
               "Tabela 3, CR=10, Campo - Q14\r\nInconsistente, Posição 144 (Regime = 04)", 3);
}

// Codes that the catalogue holds for every period but that a declaration may carry only from a month on, and
// the two codes of sales to order that no longer exist.
TEST(DeclarationRules, CfopAgainstTheReference)
{
    const QByteArray cedo = "Tabela 03, CR=10, Campo - CFOP_x_Referencia\r\nInconsistente ";
    const QByteArray extinto = "Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200212 - CFOP = ";
    runLineCases({
        {"200606", "150500", cedo},
        {"200606", "150600", cedo},
        {"200606", "550400", cedo},
        {"200606", "550500", cedo},
        {"200607", "150500", {}},
        {"200607", "550500", {}},
        {"200906", "566700", cedo},
        {"200906", "766700", cedo},
        {"200907", "766700", {}},
        {"201006", "193400", cedo},
        {"201006", "593400", cedo},
        {"201007", "593400", {}},
        {"201012", "112800", cedo},
        {"201012", "312800", cedo},
        {"201101", "312800", {}},
        {"201203", "510900", extinto + "510900"},
        {"201203", "511000", extinto + "511000"},
    });
}

// The retained taxes of substitution: the codes that may carry them in each period.
TEST(DeclarationRules, SubstitutionRetentionSets)
{
    const QByteArray campos = "Tabela 03, CR=10, Campo - CFOP_x_ImpRetSubstitutoST_x_ImpRetSubstituÍdo\r\n"
                              "Inconsistente, Posição 3_x_99_x_114 (ImpRetSubstituido: ";
    runLineCases({
        {"200112", "512000",
         "Tabela 03, CR=10, Campo - ImpRetSubstitutoST_x_ImpRetSubstituÍdo\r\nInconsistente, Posição "
         "99_x_114",
         "01", true},
        {"200112", "512000", {}},
        {"200201", "571000", {}, "01", true},
        {"200201", "599100", {}, "01", true},
        {"200201", "512000", campos + QByteArray("Ref <= 200212)"), "01", true},
        {"200301", "540100", {}, "01", true},
        {"200301", "510200", campos + QByteArray("Ref > 200212)"), "01", true},
        {"200401", "565100", {}, "01", true},
        {"200401", "510200", campos + QByteArray("Ref > 200312 e Ref <= 200712)"), "01", true},
        {"200801", "136000", {}, "01", true},
        {"200801", "510200", campos + QByteArray("Ref > 200712)"), "01", true},
        {"200805", "510200", campos + QByteArray("Ref > 200805)"), "01", true},
    });

    // 6.360 is an interstate exit: the fixture's exit to the free zone, under that code. From 05/2008 it may
    // retain, and its transport activity then asks for municipal shares.
    const std::pair<const char*, const char*> exits[] = {
        {"200805", "Tabela 2, CR=05, Campos - Q30 ou CFOP Inconsistentes\r\n"
                   "Posições 158 ou 03 respectivamente (Transportes: Ref > 200212)"},
        {"200804", "Tabela 03, CR=10, Campo - CFOP_x_Referencia\r\nInconsistente "}};
    for (const auto& [ref, message] : exits) {
        SCOPED_TRACE(ref);
        QList<QByteArray> exit = validLines().mid(8, 4);
        exit[0].replace(2, 6, "636000");
        ReaderFixture f;
        expectRead(f.run(oneLine(ref, exit)), message, 3);
    }
}

// A line of an activity whose value is shared among municipalities: the declaration must say how.
TEST(DeclarationRules, ActivityAgainstMunicipalShares)
{
    struct Case {
        const char* cfop;
        const char* torlu; // the code of the one municipal share of 10,00 in Águas Claras; null: none
        QByteArray message;
        int line = 3;
    };
    const QByteArray atividade =
        "Tabela 8, CR=30, Campos: CodVeq ou CFOP inválidos\r\nPosições 03 ou 03 respectivamente";
    const Case cases[] = {
        {"535300",
         {},
         "Tabela 2, CR=05, Campos - Q30 ou CFOP Inconsistentes\r\n"
         "Posições 158 ou 03 respectivamente (Transportes: Ref > 200212)"},
        {"530100",
         {},
         "Tabela 2, CR=05, Campo - Q30 ou CFOP Inconsistentes\r\n"
         "Posições 158 ou 03 respectivamente (Comunicações: Ref > 200212)"},
        {"525100",
         {},
         "Tabela 2, CR=05, Campo - Q30 ou CFOP Inconsistentes\r\n"
         "Posições 158 ou 03 respectivamente (Energia Elétrica: Ref > 200212)"},
        {"535300", "23", {}},
        {"530100", "24", {}},
        {"525100", "25", {}},
        {"535300", "22", atividade + "\r\n(Regra: Atividade de Transportes)", 4},
        {"530100", "22", atividade + " \r\n(Regra: Atividade de Comunicações)", 4},
        {"525100", "22", atividade + "\r\n(Regra: Atividade de Energia Elétrica)", 4},
        {"510200", "23", "Tabela 8, CR=30 Campo - CódVEQ_x_CFOP\r\nInconsistente , Posição 3_x_3", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cfop << " " << (c.torlu ? c.torlu : "-"));
        QList<QByteArray> lines{
            master(), header(QStringLiteral("201203"), 0, 1).setNumber(u"Q30", c.torlu ? 1 : 0).line(),
            saida(c.cfop)};
        if (c.torlu) {
            lines << Record(u"30")
                         .setText(u"CódVEQ", QString::fromLatin1(c.torlu))
                         .setText(u"Município", QStringLiteral("00012"))
                         .setMoney(u"Valor", platform::Currency::fromCents(1000))
                         .line();
        }
        ReaderFixture f;
        expectRead(f.run(joined(lines)), c.message, c.line);
    }
}

// The first export registration of the sound file, replaced: a number it is not is refused.
TEST(DeclarationRules, ExportRegistrationIsANumber)
{
    for (const char* re :
         {"000000000000000", " 00120000000001", "00012000000000 ", "000120000.00001", "000120000,00001"}) {
        SCOPED_TRACE(re);
        QList<QByteArray> lines = validLines();
        lines[26].replace(2, 15, re);
        ReaderFixture f;
        expectRead(f.run(joined(lines)), "Tabela 18, CR=31, Campo - RE\r\nInconsistente, Posição 3", 27);
    }
}

} // namespace
} // namespace Grasko::test
