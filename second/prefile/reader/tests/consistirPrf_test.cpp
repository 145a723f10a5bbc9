#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/testing/ScriptedDialogs.h"
#include "second/data/tests/QvTest.h"
#include "second/prefile/reader/consistirPrf.h"
#include "second/prefile/writer/qvCtlGeraPrf.h"

#include <QFile>
#include <functional>

namespace {

using platform::Currency;
using platform::Value;

Value money(std::int64_t cents)
{
    return Currency::fromCents(cents);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

const QString Contato = QString::fromUtf16(u"Sr(a) usuário(a), entre em contato com a empresa\r\n"
                                           u"responsável pela geração do arquivo Pré-Formatado\r\n"
                                           u"e informe a mensagem abaixo : \r\n\r\n");

// A declaration that keeps every rule of the reader, written by the program's own writer into the file
// that other software would send: EPP-A months of 2002 whose interstate lines add up to their parents,
// municipal shares that reach the internal entries exactly, a stored key. Its lines:
//   1 01 | 2 55 | 3 58 March | 4 60 | 5 65 state 12 | 6 65 state 13 | 7 70 | 8 75 state 12 | 9 75 state 14
//   10 58 April | 11 60 | 12 80 1.1/11001 | 13 80 1.3/11002 | 14 80 3.7
class QvReaderTest : public Marsolt::test::QvTest {
protected:
    QvReaderTest()
    {
        const auto fixed = platform::db::Database::open(fixedTablesFile(), QString());
        for (const char16_t* sql :
             {u"INSERT INTO \"tblEstados\" VALUES ('19', 'XX', 'Dezenove'), ('26', 'YY', 'Vinte e seis')",
              u"INSERT INTO \"tblMunicípios\" VALUES ('3550', 'Vila Sem Zero'), ('200', 'Duzentos'), "
              u"('10000', 'Dez Mil')",
              u"INSERT INTO \"tblCódigosTORLU\" VALUES ('1.3', 'Cooperativas', NULL, 'Código 1'), "
              u"('3.8', 'Mais um valor', NULL, 'Código 3')"}) {
            fixed->execute(QString::fromUtf16(sql));
        }
        fixed->close();
        openCurrent();
        scratch_ = env.userDir() + QStringLiteral("/BDTempPrf.fix");
        QFile::copy(current(), scratch_);
        Marsolt::MantemDB().Db_Open(scratch_);
        path_ = env.path(QStringLiteral("outro.prf"));
        written_ = writeFixture();
        file_ = written_;
        file_.replace(18, 4, "0000");
    }

    QByteArray writeFixture()
    {
        exec(QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\", \"CNPJ\", \"CNAE\") "
                            "VALUES ('123.456.785.119', 'EMPRESA', '11.222.333/0001-81', '1234-3/01')"));
        exec(QStringLiteral(
            "INSERT INTO \"tblDeclaração\" (\"IE\", \"Exercício\", \"Tipo\", \"DeAcordo\", "
            "\"OrigemSoftware\", \"OrigemPreDig\", \"ChaveInterna\") VALUES ('123.456.785.119', "
            "2002, 1, 1, '******QV******', 1, '0123456789ABCDEF0123456789ABCDEF')"));
        const Value d = scalar(QStringLiteral("SELECT max(\"Declaração\") FROM \"tblDeclaração\""));
        const Value z = money(0);
        auto month = [&](int ref) {
            exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, ?, 1)"), {d, ref});
        };
        auto line = [&](int ref, int tipo, const char* uf, const QList<Value>& amounts) {
            exec(QStringLiteral(
                     "INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\", "
                     "\"ValorContábil_1\", \"BaseCálculo_1\", \"ValorContábil_2\", \"BaseCálculo_2\", "
                     "\"Imposto\", "
                     "\"Outras\", \"ICMSCobradoST\", \"PetróleoEnergia\", \"OutrosProdutos\") "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 QList<Value>{d, ref, tipo, QString::fromLatin1(uf)} + amounts);
        };
        month(3);
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" VALUES (?, 3, ?, ?, ?)"),
             {d, money(100000), money(100000), money(1000)});
        line(3, 0, "12",
             {money(60000), money(50000), money(1), money(2), money(6000), money(700), money(3), money(800),
              money(900)});
        line(3, 0, "13", {money(40000), money(40000), z, z, money(4000), z, z, z, z});
        exec(QStringLiteral("INSERT INTO \"tblSaídas\" VALUES (?, 3, ?, ?, ?, ?, ?, ?)"),
             {d, money(50000), money(15000), money(5000), z, money(5000), z});
        line(3, 1, "12", {money(10000), money(10000), z, z, money(1200), z, money(55), money(4), money(5)});
        line(3, 1, "14",
             {money(5000), money(5000), money(5000), money(4000), money(900), money(100), z, z, z});
        month(4);
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" VALUES (?, 4, ?, 0, 0)"), {d, money(20000)});
        exec(QStringLiteral(
                 "INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", \"Valor\") "
                 "VALUES (?, '1.1', '11001', ?), (?, '1.3', '11002', ?), (?, '3.7', NULL, ?)"),
             {d, money(70000), d, money(50000), d, money(1000)});

        const QString written = env.path(QStringLiteral("escrito.prf"));
        Yeltrav::qvCtlGeraPrf writer([] { return QDateTime(QDate(2003, 3, 31), QTime(10, 20, 30)); });
        writer.GravaCR01(written, 1, false);
        writer.GravaCR55(d.toLong(), false);
        writer.close();
        return contents(written);
    }

    // Reads `file` into the scratch database.
    bool read(const QByteArray& file)
    {
        save(path_, file);
        Tarvello::consistirPrf reader(dialogs);
        fechar_ = 0;
        QObject::connect(&reader, &Tarvello::consistirPrf::Fechar, [this] { ++fechar_; });
        reader.Monitora(path_, scratch_);
        linhas_ = reader.NroLinha();
        return reader.bolRetMonitora;
    }

public:
    QByteArray withLine(int number, const std::function<void(QByteArray&)>& change) const
    {
        QList<QByteArray> lines = file_.split('\n');
        change(lines[number - 1]);
        return lines.join('\n');
    }

    Value inScratch(const QString& sql, platform::db::FieldType type = platform::db::FieldType::Memo)
    {
        platform::db::Statement statement(*Marsolt::ObtemBancoAberto(scratch_), sql);
        if (!statement.columnField(0)) {
            statement.setResultType(0, type);
        }
        return statement.step() ? statement.value(0) : Value();
    }
    qint64 rowsInScratch(const char16_t* table)
    {
        return inScratch(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QString::fromUtf16(table)))
            .toLong();
    }
    QString boxText(qsizetype i) const { return dialogs.messages().value(i).text; }

    platform::test::ScriptedDialogs dialogs;
    QString scratch_;
    QString path_;
    QByteArray written_;
    QByteArray file_;
    std::int32_t linhas_ = 0;
    int fechar_ = 0;
};

TEST_F(QvReaderTest, ReadsBackWhatTheWriterWroteWithTheFrontEndVersionOfOthers)
{
    ASSERT_FALSE(read(file_)) << boxText(0).toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(inScratch(QStringLiteral("SELECT \"IE\" || '|' || \"CNPJ\" || '|' || \"CNAE\" || '|' || \"UF\" "
                                       "FROM \"tblContribuinte\""))
                  .toText(),
              QStringLiteral("123.456.785.119|11.222.333/0001-81|1234-3/01|KQ"));
    EXPECT_EQ(
        inScratch(QStringLiteral("SELECT \"Exercício\" || '|' || \"Sumário\" || '|' || \"Tipo\" || '|' || "
                                 "\"ChaveInterna\" || '|' || \"OrigemSoftware\" FROM \"tblDeclaração\""))
            .toText(),
        QStringLiteral("2002|004400000000|1|0123456789ABCDEF0123456789ABCDEF|******QV******"));
    // Amounts in ten-thousandths, month by month; a month with entries alone gets exits of zeros, and
    // the interstate lines get zeros where their record carries nothing.
    const struct {
        const char* sql;
        const char* rows;
    } tables[] = {
        {"SELECT group_concat(\"Ref\" || ':' || \"RegTrib\", ' ') FROM \"tblReferência\"", "3:1 4:1"},
        {"SELECT group_concat(\"Ref\" || ':' || \"EntradaInterna\" || ',' || \"EntradaInter\" || ',' || "
         "\"ImpAquisição\", ' ') FROM \"tblEntradas\"",
         "3:10000000,10000000,100000 4:2000000,0,0"},
        {"SELECT group_concat(\"Ref\" || ':' || \"SaídaInterna\" || ',' || \"SaídaInter\" || ',' || "
         "\"ImpDevido\" "
         "|| ',' || \"SaídaInternaNtrib\" || ',' || \"SaídaInterNtrib\" || ',' || \"TribIss\", ' ') FROM "
         "\"tblSaídas\"",
         "3:5000000,1500000,500000,0,500000,0 4:0,0,0,0,0,0"},
        {"SELECT group_concat(\"Tipo\" || '/' || \"UF\" || ':' || \"ValorContábil_1\" || ',' || "
         "\"BaseCálculo_1\" "
         "|| ',' || \"ValorContábil_2\" || ',' || \"BaseCálculo_2\" || ',' || \"Imposto\" || ',' || "
         "\"Outras\" || "
         "',' || \"ICMSCobradoST\" || ',' || \"PetróleoEnergia\" || ',' || \"OutrosProdutos\", ' ') FROM "
         "(SELECT * FROM \"tblDetalhesInterUFs\" ORDER BY \"Tipo\", \"UF\")",
         "0/12:6000000,5000000,0,0,600000,70000,0,80000,90000 0/13:4000000,4000000,0,0,400000,0,0,0,0 "
         "1/12:1000000,1000000,0,0,120000,0,5500,0,0 1/14:500000,500000,500000,400000,90000,10000,0,0,0"},
        {"SELECT group_concat(\"CódTORLU\" || '/' || \"Município\" || ':' || \"Valor\", ' ') FROM "
         "(SELECT * FROM \"tblTORLU\" ORDER BY \"CódTORLU\")",
         "1.1/11001:7000000 1.3/11002:5000000 3.7/00000:100000"},
    };
    for (const auto& t : tables) {
        EXPECT_EQ(inScratch(QString::fromUtf8(t.sql)).toText(), QString::fromLatin1(t.rows)) << t.sql;
    }
}

TEST_F(QvReaderTest, RefusesTheProgramsOwnFileAtItsFrontEndVersion)
{
    ASSERT_TRUE(read(written_));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& box = dialogs.messages().first();
    EXPECT_EQ(box.text, Contato + QString::fromUtf16(u"Tabela 1, Registro01, Campo - VersaoFrontEnd\r\n"
                                                     u"Inconsistente, Posição 19\r\nLinha nº 1"));
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.title, QString::fromUtf16(u"Atenção"));
    EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
}

QByteArray& put(QByteArray& line, int position, const char* text)
{
    return line.replace(position - 1, static_cast<qsizetype>(qstrlen(text)), text);
}

TEST_F(QvReaderTest, EachRefusalNamesItsFieldAndLineAndLeavesNothing)
{
    const struct {
        const char* what;
        int line;
        std::function<void(QByteArray&)> change;
        const char16_t* first;
        const char16_t* second;
        int reported;
    } cases[] = {
        {"an IE beginning with 8", 2, [](QByteArray& l) { put(l, 3, "8"); },
         u"Tabela 2, Registro55, Campo - IE", u"Inconsistente, Posição 3", 2},
        {"a wrong CNAE digit", 2, [](QByteArray& l) { put(l, 33, "4"); },
         u"Tabela 2, Registro55, Campo - CNAE", u"Inválido , Posição 29", 2},
        {"a blank ending the summary", 2, [](QByteArray& l) { put(l, 51, " "); },
         u"Tabela 2, Registro55 Campo - Sumário", u"Inválido, Posição 40", 2},
        {"months 05 then 04", 3, [](QByteArray& l) { put(l, 3, "05"); }, u"Tabela 3, Registro58 Campo - Ref",
         u"Inconsistente, Posição 3", 10},
        {"state 26", 6, [](QByteArray& l) { put(l, 3, "26"); }, u" Tabela 5, Registro65, Campo - UF ",
         u"Inconsistente, Posição 3", 6},
        {"states 19 then 13", 5, [](QByteArray& l) { put(l, 3, "19"); }, u"Tabela 5, Registro65 Campo - UF",
         u"Fora de sequência, Posição 3", 6},
        {"code 37 twice", 13, [](QByteArray& l) { put(l, 3, "3700000"); },
         u"Tabela 8, Registro80 Campo - CódVEQ", u"Inconsistente, Posição 3", 14},
        {"no movement with exits", 3, [](QByteArray& l) { put(l, 7, "0"); },
         u"Tabela 3, Registro58, Campo - Movimento", u"Inválido, Posição 7", 3},
        {"a record 60 one character short", 4, [](QByteArray& l) { l.remove(2, 1); },
         u"Tabela 4, Registro60 Campo - Separadores", u"Inconsistente, Posição 52", 4},
        {"600,00 and 399,99 under 1.000,00", 6, [](QByteArray& l) { put(l, 5, "000000000039999"); },
         u"Tabela 4, Registro60 Campo - EntradaInter", u"Inconsistente, Posição 18", 6},
        {"one cent over the municipal-share limit", 13, [](QByteArray& l) { put(l, 10, "000000000050001"); },
         u"Tabela 8, Registro80 Campo - Valor", u"Inconsistente, Posição 10", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        EXPECT_TRUE(read(withLine(c.line, c.change)));
        ASSERT_EQ(dialogs.messages().size(), 1) << boxText(0).toStdString();
        EXPECT_EQ(boxText(0), Contato + QString::fromUtf16(c.first) + QStringLiteral("\r\n") +
                                  QString::fromUtf16(c.second) + QString::fromUtf16(u"\r\nLinha nº ") +
                                  QString::number(c.reported));
        EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
        EXPECT_EQ(rowsInScratch(u"tblContribuinte"), 0);
        EXPECT_EQ(fechar_, 1);
    }
}

TEST_F(QvReaderTest, MunicipalitiesAreLookedUpByValueAndStoredAsWritten)
{
    const struct {
        const char* what;
        std::function<QByteArray(const QvReaderTest&)> file;
        const char* stored;
    } cases[] = {
        {"a code with a zero in front",
         [](const QvReaderTest& t) { return t.withLine(12, [](QByteArray& l) { put(l, 5, "03550"); }); },
         "1.1/03550 1.3/11002 3.7/00000"},
        {"10000 after 00200",
         [](const QvReaderTest& t) {
             QByteArray file = t.withLine(12, [](QByteArray& l) { put(l, 3, "1100200"); });
             QList<QByteArray> lines = file.split('\n');
             put(lines[12], 3, "1110000");
             return lines.join('\n');
         },
         "1.1/00200 1.1/10000 3.7/00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Marsolt::ObtemBancoAberto(scratch_)->execute(QStringLiteral("DELETE FROM \"tblContribuinte\""));
        dialogs.clear();
        EXPECT_FALSE(read(c.file(*this))) << boxText(0).toStdString();
        EXPECT_EQ(
            inScratch(QStringLiteral("SELECT group_concat(\"CódTORLU\" || '/' || \"Município\", ' ') FROM "
                                     "(SELECT * FROM \"tblTORLU\" ORDER BY \"CódTORLU\", \"Município\")"))
                .toText(),
            QString::fromLatin1(c.stored));
    }
}

TEST_F(QvReaderTest, ThePreScanCountsLinesAndTellsEveryWrongCountOnce)
{
    // A second master record, before anything after it is looked at.
    EXPECT_TRUE(read(file_.left(32) + file_));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(boxText(0), QStringLiteral("Informado mais de um Registro mestre CR01"));
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Critical);

    dialogs.clear();
    EXPECT_TRUE(read(withLine(14, [](QByteArray& l) { put(l, 1, "99"); })));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(boxText(0), Contato + QString::fromUtf16(u"CR = 99. Inconsistente, Posição 1\r\nLinha nº 14"));
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::None);
    EXPECT_EQ(dialogs.messages().first().title, QString());

    dialogs.clear();
    EXPECT_TRUE(read(withLine(2, [](QByteArray& l) { put(l, 103, "00030004"); })));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(fechar_, 0) << "the count box closes nothing";
    EXPECT_EQ(boxText(0), QStringLiteral("Quantidade de registros CR58 informado diverge do apurado\r\n"
                                         "Quantidade de registros CR80 informado diverge do apurado\r\n"));

    // A lone CR ends a line; a lone LF does not, so two records 80 become one line.
    for (const auto& [end, refused, lines] : {std::tuple{"\r", false, 14}, std::tuple{"\n", true, 13}}) {
        QByteArray file = file_;
        const qsizetype thirteen = file.size() - 26 * 2;
        file.replace(thirteen - 2, 2, end);
        save(path_, file);
        platform::test::ScriptedDialogs quiet;
        Tarvello::consistirPrf reader(quiet);
        EXPECT_EQ(reader.CompararTotais(path_), refused) << end;
        EXPECT_EQ(reader.NroLinha(), lines) << end;
    }
}

TEST_F(QvReaderTest, ThePreScanCountsMoreLinesThanSixteenBitsHold)
{
    // Four declarations of 9.999 municipal shares each: 40.001 lines.
    QByteArray file = QByteArray("01022003033110203000000100") + "0004\r\n";
    const QByteArray share = "801111001000000000000001\r\n";
    for (int year = 2002; year < 2006; ++year) {
        QByteArray declaration = file_.split('\n')[1] + '\n';
        put(declaration, 36, QByteArray::number(year).constData());
        put(declaration, 103, "00009999");
        file += declaration + share.repeated(9999);
    }
    save(path_, file);
    Tarvello::consistirPrf reader(dialogs);
    EXPECT_FALSE(reader.CompararTotais(path_)) << boxText(0).toStdString();
    EXPECT_EQ(reader.NroLinha(), 40001);
}

TEST_F(QvReaderTest, ARowTheScratchDatabaseRefusesEndsTheReadingAsFailed)
{
    Marsolt::ObtemBancoAberto(scratch_)->execute(
        QStringLiteral("CREATE TRIGGER \"recusa\" BEFORE INSERT ON \"tblTORLU\" BEGIN SELECT RAISE(ABORT, "
                       "'recusada'); END"));
    EXPECT_TRUE(read(file_));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(boxText(0).startsWith(QStringLiteral("Open Monitora "))) << boxText(0).toStdString();
    EXPECT_EQ(boxText(1), Contato + QString::fromUtf16(u"Inconsistente\r\nLinha nº 12"));
    EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
}

} // namespace
