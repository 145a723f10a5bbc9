#include "data/database/CopiaFilhas.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <initializer_list>

namespace Fenlow {

namespace {

using platform::db::quoted;
using platform::db::Statement;
using Colunas = std::initializer_list<const char16_t*>;

QStringList nomes(Colunas colunas)
{
    QStringList lista;
    for (const char16_t* coluna : colunas) {
        lista.append(quoted(QString::fromUtf16(coluna)));
    }
    return lista;
}

struct Leiaute {
    const char16_t* tabela;
    const char16_t* chave;
    Colunas colunas;
};

// Every child table in the order of CopiaFilhas::Tabela: the key column that takes the parent's new number
// or code, and the columns copied, in order. What is not listed is numbered by the file written or left
// empty.
const Leiaute Filhas[] = {
    {u"tblPagamento", u"NroQOR", {u"OpPróprias", u"Data", u"Valor"}},
    {u"tblDetalhesCFOPs",
     u"NroQOR",
     {u"CFOP", u"ValorContábil", u"BaseCálculo", u"Imposto", u"IsentasNãoTrib", u"Outras", u"ImpostoRetidoST",
      u"ImpRetSubstitutoST", u"ImpRetSubstituido", u"OutrosImpostos"}},
    {u"tblDetalhesInterUFs",
     u"NroQOR",
     {u"CFOP", u"UF", u"ValorContábil_1", u"BaseCálculo_1", u"ValorContábil_2", u"BaseCálculo_2", u"Imposto",
      u"Outras", u"ICMSCobradoST", u"PetróleoEnergia", u"OutrosProdutos"}},
    {u"tblZFM_ALC", u"NroQOR", {u"CFOP", u"UF", u"NF", u"Data", u"Valor", u"CNPJDest", u"MunicípioDest"}},
    {u"tblOcorrências", u"NroQOR", {u"CódSubItem", u"Valor", u"FLegal", u"Ocorrência", u"OpPróprias"}},
    {u"tblTORLU", u"NroQOR", {u"CódTORLU", u"Município", u"Valor"}},
    {u"tblRegistroExportação", u"NroQOR", {u"RE"}},
};
// An occurrence's detail lists, in the order they are copied.
const Leiaute Detalhes[] = {
    {u"tblIEsRemetente", u"Código", {u"IERemetente", u"Valor"}},
    {u"tblIESubstituido", u"Código", {u"IESubstituido", u"NF", u"Valor"}},
    {u"tblIESubstituto", u"Código", {u"IESubstituto", u"NF", u"DataInicio", u"DataFim", u"Valor"}},
    {u"tblRecibosCredito", u"Código", {u"CodAutorização", u"Valor"}},
};

} // namespace

QString selecaoPorChave(const QString& tabela, const QStringList& colunas, const QString& chave)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
        .arg(colunas.join(u','), quoted(tabela), quoted(chave));
}

QString insercao(const QString& tabela, const QStringList& colunas)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(tabela), colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u','));
}

const QStringList& colunasContribuinte()
{
    static const QStringList colunas =
        nomes({u"IE", u"RazãoSocial", u"CNPJ", u"CNAE", u"Localização", u"Número", u"Complemento", u"Bairro",
               u"CEP", u"Município", u"UF", u"Telefone", u"HomePage", u"FAX", u"Contato", u"Email",
               u"DataCadastro", u"Observação"});
    return colunas;
}

const QStringList& colunasDeclaracao()
{
    static const QStringList colunas = nomes({u"IE",
                                              u"Tipo",
                                              u"RegTrib",
                                              u"Ref1",
                                              u"Ref2",
                                              u"Movimento",
                                              u"SaldoCredor",
                                              u"SaldoCredAntDig",
                                              u"Transmitida",
                                              u"DeduçõesRPA",
                                              u"ICMSFixPerRES",
                                              u"OutrasRES",
                                              u"SaldoCredorST",
                                              u"SaldoCredAntDigST",
                                              u"DeduçõesST",
                                              u"Origem",
                                              u"Consistente",
                                              u"DataTransmissão",
                                              u"DataGeraçãoSubstitutiva",
                                              u"OrigemPrefDig",
                                              u"DataGeraçãoColigida",
                                              u"Autenticação"});
    return colunas;
}

struct CopiaFilhas::Filha {
    Filha(platform::db::Database& origem, platform::db::Database& destino, const Leiaute& leiaute)
        : tabela(QString::fromUtf16(leiaute.tabela))
        , chave(quoted(QString::fromUtf16(leiaute.chave)))
        , colunas(static_cast<int>(leiaute.colunas.size()))
        , seleciona(origem, selecao(leiaute))
        , insere(destino, insercao(tabela, QStringList{chave} + nomes(leiaute.colunas)))
    {
        seleciona.setResultType(colunas, platform::db::FieldType::Long);
    }

    // The copied columns, then the row's own key (an occurrence's code), of the rows of one key, in the order
    // of the index that leads with the key: for a table keyed by its own counter (payments, occurrences,
    // municipal share) the index of its relation, which holds one key's rows in the order stored; else the
    // table's key, which every reader of these tables sorts by anyway (a sort by id would cost each read a
    // sorter).
    static QString selecao(const Leiaute& leiaute)
    {
        return selecaoPorChave(QString::fromUtf16(leiaute.tabela),
                               nomes(leiaute.colunas) << QStringLiteral("rowid"),
                               QString::fromUtf16(leiaute.chave));
    }

    QString tabela;
    QString chave;
    int colunas;
    Statement seleciona;
    Statement insere;
};

CopiaFilhas::CopiaFilhas(platform::db::Database& origem, platform::db::Database& destino)
    : destino_(destino)
{
    for (const Leiaute& leiaute : Filhas) {
        filhas_.push_back(std::make_unique<Filha>(origem, destino, leiaute));
    }
    for (const Leiaute& leiaute : Detalhes) {
        detalhes_.push_back(std::make_unique<Filha>(origem, destino, leiaute));
    }
}

CopiaFilhas::~CopiaFilhas() = default;

template <typename PorLinha> void CopiaFilhas::percorre(Filha& filha, std::int64_t antiga, PorLinha porLinha)
{
    filha.seleciona.reset();
    filha.seleciona.bindInteger(1, antiga);
    while (filha.seleciona.step()) {
        porLinha();
    }
    filha.seleciona.reset();
}

std::int64_t CopiaFilhas::insere(Filha& filha, std::int64_t chave)
{
    filha.insere.reset();
    filha.insere.bindInteger(1, chave);
    for (int coluna = 0; coluna < filha.colunas; ++coluna) {
        filha.insere.bindColumn(coluna + 2, filha.seleciona, coluna);
    }
    filha.insere.execute();
    return destino_.lastInsertRowId();
}

void CopiaFilhas::copia(Tabela tabela, std::int64_t antiga, std::int64_t nova)
{
    Filha& filha = *filhas_[tabela];
    if (tabela != Ocorrencias) {
        percorre(filha, antiga, [&] { insere(filha, nova); });
        return;
    }
    // Each occurrence's details follow it, under its new code.
    std::vector<std::pair<std::int64_t, std::int64_t>> codigos;
    percorre(filha, antiga, [&] {
        const std::int64_t codigo = filha.seleciona.value(filha.colunas).toLong();
        codigos.emplace_back(codigo, insere(filha, nova));
    });
    for (const auto& codigo : codigos) {
        const std::int64_t novo = codigo.second;
        for (const auto& detalhe : detalhes_) {
            percorre(*detalhe, codigo.first, [&] { insere(*detalhe, novo); });
        }
    }
}

} // namespace Fenlow
