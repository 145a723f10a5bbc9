/*
 * Checks how a declaration's amounts are shared out among municipalities and explains the
 * disagreements to the user. ConsisteTORLU loads the tblTORLU rows once into a Rateios, compares
 * the sums by code with the three value columns of tblDetalhesCFOPs, and adds an item for each
 * problem; the item's key names the code and the comparison that failed. ExplicaTORLU receives
 * such a code and comparison and returns the text for the period of the reference. The two sides
 * are tied only by the spelling of those keys, so a new comparison needs its text in
 * montaExplicacoes too. Both share the run's context, which holds the database and the movement
 * and double-click flags.
 */
#include "checks/core/RegrasTORLU.h"

#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"
#include "checks/core/RegrasComuns.h"
#include "platform/Amounts.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlFunctions.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Hulvane {

namespace {

using platform::Currency;
using platform::db::FieldType;
using platform::db::Recordset;

// Serves both as the name of the inconsistency group and as the first part of every item
// ConsisteTORLU adds to it.
const QString AbaTORLU = QStringLiteral("TORLU-B");

// The codes whose rows are checked for zeros and repeated municipalities, and all the codes of the group.
const QStringList CodigosVerificados{QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.3"),
                                     QStringLiteral("2.2"), QStringLiteral("2.3"), QStringLiteral("2.4"),
                                     QStringLiteral("2.5"), QStringLiteral("2.6")};
// Built from CodigosVerificados when the program starts, so it has to stay below it: constants of
// one source file are initialised from top to bottom. The 3.X codes count for movement and for the
// confirmation item, but are not checked for zeros or repeated municipalities.
const QStringList TodosCodigos =
    CodigosVerificados + QStringList{QStringLiteral("3.1"), QStringLiteral("3.5"), QStringLiteral("3.6")};

// The explanations name the new codes from 01/2003 on.
const QDate UltimaReferenciaCodigosAntigos(2002, 12, 20);
// The 2.3 list takes 5.360 in from 01/2008 on.
const QDate UltimaReferencia5360Fora(2007, 12, 20);

// The open database the group read when it started, when the run holds one; nullptr otherwise. Looking
// NovaQor/DB/DbAtual up again for every query would cost more than the query.
std::shared_ptr<platform::db::Database> bancoDoGrupo()
{
    // Callers hold the returned shared pointer for the length of their query, and test it for
    // nullptr before using it.
    return contexto().banco;
}

// The declaration's municipal-share rows, read once: the group asks some forty questions of a handful of
// rows, and a query for each cost far more than its answer. A code and a municipality compare as their
// columns compare them (PTBR); an empty value is neither zero nor a value.
class Rateios {
public:
    // The only place that fills a Rateios. The result is a snapshot: a row changed afterwards is
    // not seen until daDeclaracao is called again.
    static Rateios daDeclaracao()
    {
        Rateios rateios;
        const auto aberto = bancoDoGrupo();
        // Without a database the object stays empty, so every sum is 0 and every test answers
        // false.
        if (!aberto) {
            return rateios;
        }
        auto linhas = Recordset::snapshot(
            aberto,
            QStringLiteral(R"(SELECT "CódTORLU", "Município", "Valor" FROM "tblTORLU" WHERE "NroQOR" = ?)"),
            {numeroDeclaracao()});
        for (; !linhas.eof(); linhas.moveNext()) {
            const platform::Value codigo = linhas.field(QStringLiteral("CódTORLU"));
            const platform::Value municipio = linhas.field(QStringLiteral("Município"));
            const platform::Value valor = linhas.field(QStringLiteral("Valor"));
            // Null columns are kept as nullopt rather than as "" or 0, because the zero and
            // repetition tests below must tell an absent value from a real one.
            rateios.linhas_.push_back(
                {codigo.isNull() ? std::nullopt : std::optional<QString>(codigo.textOrEmpty()),
                 municipio.isNull() ? std::nullopt : std::optional<QString>(municipio.textOrEmpty()),
                 valor.isNull() ? std::nullopt : std::optional<Currency>(valor.toCurrency())});
        }
        return rateios;
    }

    // Adds the amounts of the code's rows, an absent one as nothing: rows of 100, empty and 50
    // give 150. A code without rows gives 0, which callers cannot tell apart from amounts that
    // cancel out.
    Currency soma(const QString& codigo) const
    {
        Currency total;
        for (const Linha& linha : doCodigo(codigo)) {
            total += linha->valor.value_or(Currency());
        }
        return total;
    }
    // True as soon as one row holds an explicit 0; a row whose amount is absent does not count.
    bool temZero(const QString& codigo) const
    {
        const auto linhas = doCodigo(codigo);
        return std::any_of(linhas.begin(), linhas.end(),
                           [](const Linha& linha) { return linha->valor && linha->valor->isZero(); });
    }
    // Looks at single rows, not at the sum: amounts of 100 and -100 add up to 0, yet this answers
    // true.
    bool temValor(const QString& codigo) const
    {
        const auto linhas = doCodigo(codigo);
        return std::any_of(linhas.begin(), linhas.end(),
                           [](const Linha& linha) { return linha->valor && !linha->valor->isZero(); });
    }
    // Two rows of the code with the same municipality; rows without one count as one municipality.
    bool temMunicipioRepetido(const QString& codigo) const
    {
        // Compares each pair of rows once, which is cheap for the handful a declaration has.
        // Amounts play no part, so two rows of one municipality are a repetition even when one of
        // them is zero.
        const auto linhas = doCodigo(codigo);
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            for (std::size_t j = i + 1; j < linhas.size(); ++j) {
                if (mesmo(linhas[i]->municipio, linhas[j]->municipio)) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    // One row of tblTORLU, with nullopt where the column was null.
    struct Rateio {
        std::optional<QString> codigo;
        std::optional<QString> municipio;
        std::optional<Currency> valor;
    };
    using Linha = const Rateio*;

    // Equality for municipalities that, unlike SQL's, takes two absent values as equal.
    static bool mesmo(const std::optional<QString>& a, const std::optional<QString>& b)
    {
        // With at least one side absent, the answer is true only if both are; this also keeps the
        // dereference below from touching an empty optional.
        if (!a || !b) {
            return !a && !b;
        }
        return platform::db::SqlFunctions::comparePtbr(*a, *b) == 0;
    }

    // Returns pointers into linhas_, not copies, so they hold only while this object lives and its
    // rows are not changed. The public methods use them up before returning.
    std::vector<Linha> doCodigo(const QString& codigo) const
    {
        std::vector<Linha> linhas;
        for (const Rateio& linha : linhas_) {
            // A row without a code belongs to no code; the test on linha.codigo must come first
            // because the comparison dereferences it.
            if (linha.codigo && platform::db::SqlFunctions::comparePtbr(*linha.codigo, codigo) == 0) {
                linhas.push_back(&linha);
            }
        }
        return linhas;
    }

    // Filled by daDeclaracao before the object is handed out and only read after that, which is
    // what keeps the pointers of doCodigo valid.
    std::vector<Rateio> linhas_;
};

// Adds the sums of several codes: 200 in 1.3 and 50 in 1.1 give 250. A code named twice in the
// list would be counted twice.
Currency somaCodigos(const Rateios& rateios, std::initializer_list<const char16_t*> codigos)
{
    Currency total;
    for (const char16_t* codigo : codigos) {
        total += rateios.soma(QString::fromUtf16(codigo));
    }
    return total;
}

// Base + exempt + other of the lines that `condicao` selects (with its parameters after the number).
Currency somaTresColunas(const QString& condicao, const QList<platform::Value>& parametros)
{
    // `condicao` is pasted into the statement right after AND, so alternatives joined by OR need
    // parentheses of their own. Without them the OR would escape the filter on NroQOR and add
    // lines of other declarations. Values belong in `parametros`, in the order of their question
    // marks, since the declaration number is bound first.
    const auto aberto = bancoDoGrupo();
    if (!aberto) {
        return {};
    }
    // The sums are computed columns, so the last argument states the type under which each is
    // read.
    const auto somas = Recordset::snapshot(
        aberto,
        QStringLiteral(
            R"(SELECT SUM("BaseCálculo") AS "x1", SUM("IsentasNãoTrib") AS "x2", SUM("Outras") AS "x3"
                          FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ? AND )") +
            condicao,
        QList<platform::Value>{numeroDeclaracao()} + parametros,
        {{QStringLiteral("x1"), FieldType::Currency},
         {QStringLiteral("x2"), FieldType::Currency},
         {QStringLiteral("x3"), FieldType::Currency}});
    if (somas.eof()) {
        return {};
    }
    // An aggregate without GROUP BY yields one row even when no line matches, and its sums are
    // then null; amountOrZero lets such a column count as 0.
    return platform::amountOrZero(somas.field(QStringLiteral("x1"))) +
           platform::amountOrZero(somas.field(QStringLiteral("x2"))) +
           platform::amountOrZero(somas.field(QStringLiteral("x3")));
}

// Appends the codes from `de` to `ate`, both included, with the number padded to three digits: (5,
// 351, 359) gives the nine codes 5.351 to 5.359. Nothing is appended when `de` is greater than
// `ate`.
void faixa(QStringList& lista, int grupo, int de, int ate)
{
    for (int numero = de; numero <= ate; ++numero) {
        lista.append(QStringLiteral("%1.%2").arg(grupo).arg(numero, 3, 10, QLatin1Char('0')));
    }
}

// The CFOP codes whose lines code `codigo` (2.3 transport, 2.4 communication, 2.5 electricity) distributes in
// the month `referencia`.
QStringList montaCfopsDoCodigo(const QString& codigo, QDate referencia)
{
    // A code other than 2.3 and 2.4 falls through to the electricity lists, so callers may pass
    // only the three codes named above.
    QStringList lista;
    // The old codes have two digits after the point, the new ones three. The comparison includes
    // the limit itself, so a reference of 20/12/2002 still gets the old codes.
    if (referencia <= UltimaReferenciaCodigosAntigos) {
        if (codigo == u"2.3") {
            return {QStringLiteral("5.61"), QStringLiteral("5.62"), QStringLiteral("5.63"),
                    QStringLiteral("6.61"), QStringLiteral("6.62"), QStringLiteral("6.63"),
                    QStringLiteral("7.61")};
        }
        if (codigo == u"2.4") {
            return {QStringLiteral("5.51"), QStringLiteral("5.52"), QStringLiteral("5.53")};
        }
        // Gives twelve codes: 5.41 to 5.46 and 6.41 to 6.46.
        for (const int grupo : {5, 6}) {
            for (int numero = 41; numero <= 46; ++numero) {
                lista.append(QStringLiteral("%1.%2").arg(grupo).arg(numero));
            }
        }
        return lista;
    }
    if (codigo == u"2.3") {
        // Up to the limit the range is split around 5.360, which leaves 48 codes of group 5
        // instead of 49; groups 6 and 7 are the same in both periods.
        if (referencia > UltimaReferencia5360Fora) {
            faixa(lista, 5, 351, 399);
        } else {
            faixa(lista, 5, 351, 359);
            faixa(lista, 5, 361, 399);
        }
        faixa(lista, 6, 351, 399);
        faixa(lista, 7, 351, 399);
    } else if (codigo == u"2.4") {
        faixa(lista, 5, 301, 349);
        faixa(lista, 6, 301, 349);
        faixa(lista, 7, 301, 349);
    } else {
        // 5.153 and 6.153 lie outside the 251 to 299 ranges and have to be added one by one.
        lista.append(QStringLiteral("5.153"));
        faixa(lista, 5, 251, 299);
        lista.append(QStringLiteral("6.153"));
        faixa(lista, 6, 251, 299);
        faixa(lista, 7, 251, 299);
    }
    return lista;
}

// The same lists, built once for each code and period: a run over many declarations asks for them in
// every one.
QStringList cfopsDoCodigo(const QString& codigo, QDate referencia)
{
    static QHash<QString, QStringList> listas;
    // One letter for each period in which the lists can differ; 2.3 in 05/2007 is kept under
    // "2.3b". The borders must be the ones montaCfopsDoCodigo uses: a new border there without a
    // new letter here would hand the list of whichever month was asked for first to the whole
    // period.
    const QChar periodo = referencia <= UltimaReferenciaCodigosAntigos ? u'a'
                          : referencia <= UltimaReferencia5360Fora     ? u'b'
                                                                       : u'c';
    const QString chave = codigo + periodo;
    auto lista = listas.constFind(chave);
    if (lista == listas.cend()) {
        lista = listas.insert(chave, montaCfopsDoCodigo(codigo, referencia));
    }
    // Returned by value: the copy shares its data and so costs little, and it stays good when a
    // later insert moves the entries of the hash.
    return *lista;
}

// Joins the pieces with Quebra; an empty piece becomes a blank line between paragraphs.
QString linhas(std::initializer_list<QString> pedacos)
{
    QStringList todas(pedacos);
    return todas.join(Quebra);
}

// Reads the rows again through SomaCodigoTORLU, so an explanation shows the amounts as they are
// now and not as they were when the check ran.
QString valor(const QString& codigo)
{
    return QStringLiteral(" %1 -- R$ ").arg(codigo) + platform::formatMoney(SomaCodigoTORLU(codigo));
}

const QString Lancados = QStringLiteral("Foram lançados valores nos seguintes códigos da Torlu abaixo: ");
const QString Confirme = QStringLiteral("Caso estes valores acima estejam corretos dê duplo clique.");

// The fixed explanations by compared code, one piece per line: the text for references after 12/2002,
// then the one up to 12/2002.
struct Explicacao {
    QStringList novo;
    QStringList antigo;
};

// The keys must match, letter for letter, the code and comparison that ConsisteTORLU writes after
// "E:TORLU-B ", without any trailing space. In them Y is the sum shared out among the
// municipalities and X the sum of the CFOP lines: "2.3 Y=0" means lines exist but nothing was
// distributed. The longest key has seven characters, the length to which ExplicaTORLU cuts.
QHash<QString, Explicacao> montaExplicacoes()
{
    const QString naoUltrapassar = QStringLiteral("não deve ultrapassar a soma dos campos Base de Cálculo, ");
    const QString isentasAntigo = QStringLiteral("IsentasNTrib e Outras dos CFOPs ");
    const QString deveLancar = QStringLiteral("da TORLU-B, deve obrigatoriamente lançar um dos seguintes ");
    // These two helpers put the code into sentences that the 2.3, 2.4 and 2.5 texts have in
    // common.
    const auto detalhados = [](const char16_t* codigo) {
        return QStringLiteral("A soma dos valores detalhados por município, no código TORLU-B %1,")
            .arg(QString::fromUtf16(codigo));
    };
    const auto preenchido = [](const char16_t* codigo) {
        return QStringLiteral("Contribuinte que tenha preenchido informações no código %1 ")
            .arg(QString::fromUtf16(codigo));
    };
    QHash<QString, Explicacao> explicacoes{
        {QStringLiteral("1.X Y>X"),
         {{QStringLiteral("A soma dos valores detalhados por município, nos códigos TORLU-B 1.1 e 1.3, "),
           naoUltrapassar, QStringLiteral("IsentasNTrib e Outras dos CFOPs 1.XXX ")},
          {QStringLiteral("A soma dos valores detalhados por município, nos códigos TORLU-B 1.1 e 1.3, "),
           naoUltrapassar, QStringLiteral("IsentasNTrib e Outras dos CFOPs 1.XX ")}}},
        {QStringLiteral("2.X"),
         {{QStringLiteral("A somatória dos valores distribuídos aos municípios na TORLU-B "),
           QStringLiteral("código 2.X não deve ser superior a somatória dos campos Base de Cálculo, "),
           QStringLiteral("IsentasNTrib e Outras dos CFOPs 5.XXX, 6.XXX e 7.XXX!")},
          {QStringLiteral("A somatória dos valores distribuídos aos municípios na TORLU-B "),
           QStringLiteral("código 2.X não deve ser superior a somatória dos campos Base de Cálculo, "),
           QStringLiteral("IsentasNTrib e Outras dos CFOPs 5.XX, 6.XX e 7.XX!")}}},
        {QStringLiteral("2.3 Y>X"),
         {{detalhados(u"2.3"), naoUltrapassar,
           QStringLiteral("IsentasNTrib e Outras dos CFOPs (5.351 a 5.399) "),
           QStringLiteral("e (6.351 a 6.399) e (7.351 a 7.399) (Transportes).")},
          {detalhados(u"2.3"), naoUltrapassar, isentasAntigo,
           QStringLiteral("5.61, 5.62, 5.63, 6.61, 6.62 ,6.63 e 7.61 (Transportes).")}}},
        {QStringLiteral("2.4 Y>X"),
         {{detalhados(u"2.4"), naoUltrapassar,
           QStringLiteral("IsentasNTrib e Outras dos CFOPs (5.301 a 5.349) "),
           QStringLiteral("e (6.301 a 6.349) e (7.301 a 7.349) (Comunicações).")},
          {detalhados(u"2.4"), naoUltrapassar, isentasAntigo,
           QStringLiteral("5.51, 5.52 e 5.53 (Comunicações).")}}},
        {QStringLiteral("2.5 Y>X"),
         {{detalhados(u"2.5"), naoUltrapassar,
           QStringLiteral("IsentasNTrib e Outras dos CFOPs 5.153, 6.153 e (5.251 a 5.299) e "),
           QStringLiteral("(6.251 a 6.299) e (7.251 a 7.299) (Energia Elétrica).")},
          {detalhados(u"2.5"), naoUltrapassar, isentasAntigo,
           QStringLiteral("5.43, 5.44, 5.45 e 5.46 (Energia Elétrica).")}}},
        {QStringLiteral("2.3 Y=0"),
         {{QStringLiteral("Contribuinte que tenha lançado CFOPs: "),
           QStringLiteral("CFOPs (5.351 a 5.399), (6.351 a 6.399) ou (7.351 a 7.399) (Transportes), "),
           QStringLiteral("deve obrigatoriamente preencher o código 2.3 em Informações "),
           QStringLiteral("para a TORLU-B.")},
          {QStringLiteral("Contribuinte que tenha lançado CFOPs: "),
           QStringLiteral("CFOPs 5.61, 5.62, 5.63, 6.61, 6.62, 6.63 ou 7.61 (Transportes), "),
           QStringLiteral("deve obrigatoriamente preencher o código 2.3 em Informações "),
           QStringLiteral("para a TORLU-B.")}}},
        {QStringLiteral("2.3 X=0"),
         {{preenchido(u"2.3"), deveLancar,
           QStringLiteral("CFOPs: (5.351 a 5.399), (6.351 a 6.399) ou (7.351 a 7.399) (Transportes).")},
          {preenchido(u"2.3"), deveLancar,
           QStringLiteral("CFOPs: 5.61, 5.62, 5.63, 6.61, 6.62, 6.63 ou 7.61 (Transportes).")}}},
        {QStringLiteral("2.4 Y=0"),
         {{QStringLiteral("Contribuinte que tenha lançado CFOPs (5.301 a 5.349), "),
           QStringLiteral("(6.301 a 6.349) ou (7.301 a 7.349) (Comunicações), deve obrigatoriamente "),
           QStringLiteral("preencher o código 2.4 em Informações para a TORLU-B.")},
          {QStringLiteral("Contribuinte que tenha lançado CFOPs 5.51, 5.52"),
           QStringLiteral("ou 5.53 (Comunicações), deve obrigatoriamente "),
           QStringLiteral("preencher o código 2.4 em Informações para a TORLU-B.")}}},
        {QStringLiteral("2.4 X=0"),
         {{preenchido(u"2.4"), deveLancar,
           QStringLiteral("CFOPs: (5.301 a 5.349), (6.301 a 6.349) ou (7.301 a 7.349) (Comunicações).")},
          {preenchido(u"2.4"), deveLancar, QStringLiteral("CFOPs: 5.51, 5.52 ou 5.53 (Comunicações).")}}},
        {QStringLiteral("2.5 Y=0"),
         {{QStringLiteral(
               "Contribuinte que tenha lançado CFOPs 5.153, 6.153 e (5.251 a 5.299), (6.251 a 6.299) "),
           QStringLiteral("ou (7.251 a 7.299) (Energia Elétrica), deve obrigatoriamente preencher o "),
           QStringLiteral("código 2.5 em Informações para a TORLU-B.")},
          {QStringLiteral("Contribuinte que tenha lançado CFOPs 5.41, 5.42, 5.43, 5.44,"),
           QStringLiteral("5.45, 5.46, 6.41, 6.42, 6.43, 6.44, 6.45 ou 6.46 (Energia Elétrica), deve "),
           QStringLiteral("obrigatoriamente preencher o código 2.5 em Informações para a TORLU-B.")}}},
        {QStringLiteral("2.5 X=0"),
         {{QStringLiteral("Contribuinte que tenha preenchido informações no código 2.5 da TORLU-B,"),
           QStringLiteral("deve obrigatoriamente lançar um dos seguintes CFOPs: 5.153, 6.153 e"),
           QStringLiteral("(5.251 a 5.299), (6.251 a 6.299) ou (7.251 a 7.299) (Energia Elétrica). ")},
          {QStringLiteral("Contribuinte que tenha preenchido informações no código 2.5 da TORLU-B,"),
           QStringLiteral("deve obrigatoriamente lançar um dos seguintes CFOPs: 5.41, 5.42, 5.43, 5.44, "),
           QStringLiteral("5.45, 5.46, 6.41, 6.42, 6.43, 6.44, 6.45 ou 6.46 (Energia Elétrica). ")}}},
    };
    // The zero and repetition texts depend on neither code nor period, so the same list fills both
    // halves. The loop adds two entries for each verified code, such as "1.1 M=0" and "1.1 Dpl"; a
    // code added to CodigosVerificados gets its texts here without further work.
    for (const QString& codigo : CodigosVerificados) {
        const QStringList zeros{QStringLiteral("Há lançamento de zeros para este código TORLU-B!")};
        const QStringList duplicidade{
            QStringLiteral("Há lançamento de municípios em duplicidade para este código TORLU-B!")};
        explicacoes.insert(codigo + QStringLiteral(" M=0"), {zeros, zeros});
        explicacoes.insert(codigo + QStringLiteral(" Dpl"), {duplicidade, duplicidade});
    }
    return explicacoes;
}

// The text of any other code: what the group asks of every declaration.
const QStringList Orientacao{
    QStringLiteral("Ocorrendo compras de produtores agropecuários kaquenses "
                   "não equiparados a comerciantes ou a industriais, seus "
                   "valores deverão, obrigatoriamente, ser informados, por "
                   "município de origem, nos códigos 1.1 e/ou 1.3 de Informações "
                   "para a TORLU-B."),
    {},
    QStringLiteral("Quaisquer outras operações com mercadorias ou prestações de "
                   "serviços que devam ser rateadas por município, conforme "
                   "legislação em vigor, também devem, obrigatoriamente, ser "
                   "declaradas em Informações para a TORLU-B."),
    {},
    QStringLiteral("Consistir a referência sem nada informar na TORLU-B, corresponde "
                   "a certificar a não existência de valores a declarar.")};

// The text of a compared code; `permite` becomes true where the user may confirm the values.
QString textoDe(const QString& comparado, bool novo, bool& permite)
{
    // Cleared first, so that only the two branches that ask for confirmation can leave it true.
    permite = false;
    if (comparado == u"1.2") {
        // Without a positive sum there is nothing to confirm: the text is empty and the permission
        // stays off.
        if (SomaCodigoTORLU(QStringLiteral("1.2")) > Currency()) {
            permite = true;
            return linhas({Lancados, {}, valor(QStringLiteral("1.2")), {}, Confirme});
        }
        return {};
    }
    // Permission is given here without looking at the sums; all three codes are listed, those at
    // zero included.
    if (comparado == u"3.X") {
        permite = true;
        return linhas({Lancados,
                       {},
                       valor(QStringLiteral("3.1")),
                       valor(QStringLiteral("3.5")),
                       valor(QStringLiteral("3.6")),
                       {},
                       Confirme});
    }
    // Built on the first call and kept, since the texts do not depend on the declaration.
    static const QHash<QString, Explicacao> explicacoes = montaExplicacoes();
    const auto fixa = explicacoes.constFind(comparado);
    // A key that is not in the table, a misspelt one included, gets the general guidance and not
    // an error.
    if (fixa == explicacoes.cend()) {
        return Orientacao.join(Quebra);
    }
    return (novo ? fixa->novo : fixa->antigo).join(Quebra);
}

} // namespace

// This and the three functions below read the rows afresh at each call. Code with several
// questions about one declaration should keep a single Rateios, as ConsisteTORLU does.
Currency SomaCodigoTORLU(const QString& codigo)
{
    return Rateios::daDeclaracao().soma(codigo);
}

// Also false when no database is open, so false does not prove that the rows were looked at.
bool ExisteZeroTORLU(const QString& codigo)
{
    return Rateios::daDeclaracao().temZero(codigo);
}

// Not the same as a sum other than 0, because amounts of opposite sign may cancel out.
bool ExisteValorTORLU(const QString& codigo)
{
    return Rateios::daDeclaracao().temValor(codigo);
}

// Rows without a municipality repeat each other too, so two of them are enough for true.
bool ExisteDuplicidadeTORLU(const QString& codigo)
{
    return Rateios::daDeclaracao().temMunicipioRepetido(codigo);
}

// Adds base, exempt and other of the declaration's lines whose CFOP is in the list; CFOPs outside
// it are read but not added.
Currency SomaCFOPsLista(const QStringList& cfops)
{
    const auto aberto = bancoDoGrupo();
    // An empty list selects nothing, so the query is spared.
    if (cfops.isEmpty() || !aberto) {
        return {};
    }
    // The declaration's few lines summed by CFOP and looked up in the list, compared as the column compares
    // them: a statement that bound the hundreds of codes of a list would cost far more than the sums.
    auto somas = Recordset::snapshot(
        aberto,
        QStringLiteral(R"(SELECT "CFOP", SUM("BaseCálculo") AS "x1", SUM("IsentasNãoTrib") AS "x2",
                                 SUM("Outras") AS "x3"
                          FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ? GROUP BY "CFOP")"),
        {numeroDeclaracao()},
        {{QStringLiteral("x1"), FieldType::Currency},
         {QStringLiteral("x2"), FieldType::Currency},
         {QStringLiteral("x3"), FieldType::Currency}});
    Currency total;
    for (; !somas.eof(); somas.moveNext()) {
        const QString cfop = somas.field(QStringLiteral("CFOP")).textOrEmpty();
        // Asks whether the CFOP is in the list at all, so a code listed twice does not count its
        // lines twice. Should the grouping keep apart two spellings that compare as equal here,
        // each group passes the test and both are added.
        const bool daLista = std::any_of(cfops.begin(), cfops.end(), [&](const QString& codigo) {
            return platform::db::SqlFunctions::comparePtbr(cfop, codigo) == 0;
        });
        if (daLista) {
            total += platform::amountOrZero(somas.field(QStringLiteral("x1"))) +
                     platform::amountOrZero(somas.field(QStringLiteral("x2"))) +
                     platform::amountOrZero(somas.field(QStringLiteral("x3")));
        }
    }
    return total;
}

// Works in a fixed order: flags, period and regime, the rows by themselves, then the rows against
// the CFOP lines. The tests on tblTORLU all use one snapshot, so they agree with each other.
void ConsisteTORLU()
{
    Contexto& ctx = contexto();
    // A stopped run leaves here before anything is touched, and the flags keep their earlier
    // values.
    if (ctx.parar) {
        return;
    }
    // Cleared before the period and regime are tested, so a declaration to which these rules do
    // not apply does not keep the flags of the previous one.
    ctx.permissoes.torlu = false;
    ctx.movimento.torlu = false;
    const auto declaracao = declaracaoEmExame(ctx.leBanco());
    // A reference of 20/01/2001 is the first to be checked; regime "04" is left out whatever the
    // month.
    if (!declaracao || declaracao->referencia < QDate(2001, 1, 20) || declaracao->regime == u"04") {
        return;
    }
    GrupoInconsistencias grupo(AbaTORLU);
    const Rateios rateios = Rateios::daDeclaracao();
    // Builds the three parts of an item, tab, key and label, as in "TORLU-B # E:TORLU-B 1.1 M=0 #
    // TORLU-B 1.1".
    const auto item = [&grupo](const QString& chave, const QString& rotulo) {
        grupo.adicionaTexto(AbaTORLU + QStringLiteral(" # ") + chave + QStringLiteral(" # ") + rotulo);
    };
    for (const QString& codigo : CodigosVerificados) {
        if (rateios.temZero(codigo)) {
            item(QStringLiteral("E:TORLU-B ") + codigo + QStringLiteral(" M=0"),
                 QStringLiteral("TORLU-B ") + codigo);
        }
    }
    for (const QString& codigo : CodigosVerificados) {
        if (rateios.temMunicipioRepetido(codigo)) {
            item(QStringLiteral("E:TORLU-B ") + codigo + QStringLiteral(" Dpl"),
                 QStringLiteral("TORLU-B ") + codigo);
        }
    }
    // One amount other than 0 under any code, 3.X included, is enough for movement; rows holding
    // only zeros or empty amounts leave the flag false.
    for (const QString& codigo : TodosCodigos) {
        if (rateios.temValor(codigo)) {
            ctx.movimento.torlu = true;
            break;
        }
    }
    // The keys beginning with "J:", here and for 3.X, are the ones whose explanation lets the user
    // confirm by double click; those beginning with "E:" get no such permission.
    if (!rateios.soma(QStringLiteral("1.2")).isZero()) {
        item(QStringLiteral("J:TORLU-B 1.2"), QStringLiteral("TORLU-B 1.2"));
    }
    // Equal sums pass: 300 shared out against 250 in the lines is reported, 250 against 250 is
    // not. Code 1.2 takes no part, having its own item above.
    if (somaCodigos(rateios, {u"1.3", u"1.1"}) >
        somaTresColunas(QStringLiteral(R"(PATTERN_MATCH("CFOP", '1*'))"), {})) {
        item(QStringLiteral("E:TORLU-B 1.X Y>X"), QStringLiteral("TORLU-B 1.X"));
    }
    // x is what the CFOP lines hold and y what was distributed. With x = 1000, y = 1200 gives
    // "Y>X", y = 0 gives "Y=0" and y = 800 gives nothing; with x = 0, y = 500 gives "X=0". The
    // conditions exclude one another, so each code yields at most one item.
    for (const QString& codigo : {QStringLiteral("2.3"), QStringLiteral("2.4"), QStringLiteral("2.5")}) {
        const Currency x = SomaCFOPsLista(cfopsDoCodigo(codigo, declaracao->referencia));
        const Currency y = rateios.soma(codigo);
        const QString chave = QStringLiteral("E:TORLU-B ") + codigo;
        const QString rotulo = QStringLiteral("TORLU-B ") + codigo;
        if (x > Currency()) {
            if (!y.isZero() && y > x) {
                item(chave + QStringLiteral(" Y>X "), rotulo);
            }
            if (y.isZero()) {
                item(chave + QStringLiteral(" Y=0 "), rotulo);
            }
        }
        if (y > Currency() && x.isZero()) {
            item(chave + QStringLiteral(" X=0 "), rotulo);
        }
    }
    // Tests the sum of the three codes together, so amounts that cancel out bring no item even
    // though they count as movement.
    if (!somaCodigos(rateios, {u"3.6", u"3.5", u"3.1"}).isZero()) {
        item(QStringLiteral("J:TORLU-B 3.X"), QStringLiteral("TORLU-B 3.X"));
    }
    const Currency saidas = somaTresColunas(
        QStringLiteral(
            R"((PATTERN_MATCH("CFOP", '5*') OR PATTERN_MATCH("CFOP", '6*') OR PATTERN_MATCH("CFOP", '7*')))"),
        {});
    // Compares the whole group with all exits, which also covers 2.2 and 2.6, codes without a CFOP
    // list of their own. With exits of 1000, 400 in 2.3 and 700 in 2.2 are reported, although 2.3
    // alone may fit its own lines.
    if (somaCodigos(rateios, {u"2.2", u"2.3", u"2.4", u"2.5", u"2.6"}) > saidas) {
        item(QStringLiteral("E:TORLU-B 2.X"), QStringLiteral("TORLU-B 2.X"));
    }
}

QString ExplicaTORLU(const QString& codigo)
{
    Contexto& ctx = contexto();
    // The strict comparison mirrors the <= used for the CFOP lists, so text and list change in the
    // same month.
    const bool novo = referenciaParaExplicar(ctx.banco) > UltimaReferenciaCodigosAntigos;
    const bool zeros = codigo.size() > 8;
    bool permite = false;
    // A code of up to eight characters is cut to seven, which drops the trailing space the Y>X,
    // Y=0 and X=0 keys carry: "2.3 Y>X " becomes "2.3 Y>X" and is found in the table. Shorter ones
    // such as "1.2" or "2.X" pass unchanged.
    QString texto = textoDe(codigo.left(zeros ? 11 : 7), novo, permite);
    if (zeros) {
        texto +=
            Quebra + Quebra + QStringLiteral("Além disso, há lançamento de zeros para este código TORLU-B!");
    }
    // Written at every explanation, true or false, so a permission given for one item does not
    // linger when the next one is explained.
    ctx.permissoes.torlu = permite;
    return texto;
}

} // namespace Hulvane
