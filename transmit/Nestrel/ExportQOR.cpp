#include "transmit/Nestrel/ExportQOR.h"

#include "data/database/AbreBanco.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <vector>

namespace Nestrel {

namespace {

using platform::Value;
using platform::db::Recordset;

QStringList nomes(const std::vector<const char16_t*>& colunas)
{
    QStringList lista;
    for (const char16_t* coluna : colunas) {
        lista.append(QString::fromUtf16(coluna));
    }
    return lista;
}

// The data columns each table's copy carries, in their order; the keys are set by the copy itself.
const QStringList& colunasContribuinte()
{
    static const QStringList colunas =
        nomes({u"IE", u"RazãoSocial", u"CNPJ", u"CNAE", u"Localização", u"Número", u"Complemento", u"Bairro",
               u"CEP", u"Município", u"UF", u"Telefone", u"HomePage", u"FAX", u"Contato", u"Email",
               u"DataCadastro", u"Observação"});
    return colunas;
}

const QStringList& colunasQOR()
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

struct TabelaFilha {
    const char16_t* tabela;
    std::vector<const char16_t*> colunas;
};

// The children of a declaration, parents before their children.
const TabelaFilha filhasDeclaracao[] = {
    {u"tblDetalhesCFOPs",
     {u"CFOP", u"ValorContábil", u"BaseCálculo", u"Imposto", u"IsentasNãoTrib", u"Outras", u"ImpostoRetidoST",
      u"ImpRetSubstitutoST", u"ImpRetSubstituido", u"OutrosImpostos"}},
    {u"tblDetalhesInterUFs",
     {u"CFOP", u"UF", u"ValorContábil_1", u"BaseCálculo_1", u"ValorContábil_2", u"BaseCálculo_2", u"Imposto",
      u"Outras", u"ICMSCobradoST", u"PetróleoEnergia", u"OutrosProdutos"}},
    {u"tblZFM_ALC", {u"CFOP", u"UF", u"NF", u"Data", u"Valor", u"CNPJDest", u"MunicípioDest"}},
};
const TabelaFilha filhasFinais[] = {
    {u"tblTORLU", {u"CódTORLU", u"Município", u"Valor"}},
    {u"tblRegistroExportação", {u"RE"}},
};
const TabelaFilha filhasOcorrencia[] = {
    {u"tblIEsRemetente", {u"IERemetente", u"Valor"}},
    {u"tblIESubstituido", {u"IESubstituido", u"NF", u"Valor"}},
    {u"tblIESubstituto", {u"IESubstituto", u"NF", u"DataInicio", u"DataFim", u"Valor"}},
    {u"tblRecibosCredito", {u"CodAutorização", u"Valor"}},
};
const TabelaFilha ocorrencias{u"tblOcorrências",
                              {u"CódSubItem", u"Valor", u"FLegal", u"Ocorrência", u"OpPróprias"}};

QString fonte()
{
    return QStringLiteral("Nestrel.ExportQOR");
}

// An empty set of the target's table, to add rows to.
Recordset novasLinhas(const std::shared_ptr<platform::db::Database>& destino, const QString& tabela)
{
    return Recordset::table(destino, tabela, QStringLiteral("0 = 1"));
}

void copiaColunas(const Recordset& de, Recordset& para, const QStringList& colunas)
{
    for (const QString& coluna : colunas) {
        para.setField(coluna, de.field(coluna));
    }
}

// Adds to the target a row of each source row of `tabela` whose `chave` is `origem`, with `chave` set to
// `destino`; gives, per source row, the target's row (for the caller to read its new keys).
template <typename PorLinha>
void copiaFilhas(const std::shared_ptr<platform::db::Database>& banco,
                 const std::shared_ptr<platform::db::Database>& alvo, const TabelaFilha& filha,
                 const QString& chave, std::int32_t origem, std::int32_t destino, PorLinha porLinha)
{
    const QString tabela = QString::fromUtf16(filha.tabela);
    const QStringList colunas = nomes(filha.colunas);
    auto linhas =
        Recordset::table(banco, tabela, platform::db::quoted(chave) + QStringLiteral(" = ?"), {origem});
    auto novas = novasLinhas(alvo, tabela);
    for (; !linhas.eof(); linhas.moveNext()) {
        novas.addNew();
        novas.setField(chave, destino);
        copiaColunas(linhas, novas, colunas);
        novas.update();
        novas.moveToLastModified();
        porLinha(linhas, novas);
    }
}

} // namespace

std::shared_ptr<platform::db::Database> BancoAtual()
{
    return Fenlow::AbreBanco(platform::Settings::read(platform::context::DbAtual));
}

ExportQOR::ExportQOR() = default;

ExportQOR::~ExportQOR() = default;

void ExportQOR::ExportaVersao(std::shared_ptr<platform::db::Database> origem,
                              std::shared_ptr<platform::db::Database> destino)
{
    transacao_.reset();
    IEsGravados.clear();
    BancoOrigem = std::move(origem);
    BancoDestino = std::move(destino);
    transacao_ = std::make_unique<platform::db::Transaction>(*BancoDestino);
    const auto versaoOrigem = Recordset::table(BancoOrigem, QStringLiteral("tblVersão"));
    auto versaoDestino = Recordset::table(BancoDestino, QStringLiteral("tblVersão"));
    versaoDestino.edit();
    copiaColunas(versaoOrigem, versaoDestino, nomes({u"Versão", u"Observação"}));
    versaoDestino.update();
}

std::int32_t ExportQOR::ExportaDeclaracao(std::int32_t nroQOR)
{
    const auto declaracao =
        Recordset::matching(BancoOrigem, QStringLiteral("tblQOR"), {{QStringLiteral("NroQOR"), nroQOR}});
    const QString ie = declaracao.field(QStringLiteral("IE")).textOrEmpty();
    ExportaContribuinte(ie);
    const std::int32_t destino = ExportaRegistroQOR(nroQOR);
    const auto nada = [](const Recordset&, const Recordset&) {
    };
    for (const TabelaFilha& filha : filhasDeclaracao) {
        copiaFilhas(BancoOrigem, BancoDestino, filha, QStringLiteral("NroQOR"), nroQOR, destino, nada);
    }
    ExportaOcorrencias(nroQOR, destino);
    for (const TabelaFilha& filha : filhasFinais) {
        copiaFilhas(BancoOrigem, BancoDestino, filha, QStringLiteral("NroQOR"), nroQOR, destino, nada);
    }
    return destino;
}

void ExportQOR::ExportaContribuinte(const QString& ie)
{
    if (IEsGravados.contains(ie)) {
        return;
    }
    const auto contribuinte =
        Recordset::matching(BancoOrigem, QStringLiteral("tblContribuinte"), {{QStringLiteral("IE"), ie}});
    if (contribuinte.eof()) {
        throw platform::Error(platform::errc::NoCurrentRecord, fonte(),
                              QStringLiteral("O contribuinte %1 não existe no arquivo.").arg(ie));
    }
    auto novo = novasLinhas(BancoDestino, QStringLiteral("tblContribuinte"));
    novo.addNew();
    copiaColunas(contribuinte, novo, colunasContribuinte());
    novo.update();
    IEsGravados.insert(ie);
}

std::int32_t ExportQOR::ExportaRegistroQOR(std::int32_t origem)
{
    const auto declaracao =
        Recordset::matching(BancoOrigem, QStringLiteral("tblQOR"), {{QStringLiteral("NroQOR"), origem}});
    auto nova = novasLinhas(BancoDestino, QStringLiteral("tblQOR"));
    nova.addNew();
    copiaColunas(declaracao, nova, colunasQOR());
    nova.update();
    nova.moveToLastModified();
    return nova.field(QStringLiteral("NroQOR")).toLong();
}

void ExportQOR::ExportaOcorrencias(std::int32_t origem, std::int32_t destino)
{
    copiaFilhas(BancoOrigem, BancoDestino, ocorrencias, QStringLiteral("NroQOR"), origem, destino,
                [this](const Recordset& de, const Recordset& para) {
                    const std::int32_t codigoOrigem = de.field(QStringLiteral("Código")).toLong();
                    const std::int32_t codigoDestino = para.field(QStringLiteral("Código")).toLong();
                    for (const TabelaFilha& filha : filhasOcorrencia) {
                        copiaFilhas(BancoOrigem, BancoDestino, filha, QStringLiteral("Código"), codigoOrigem,
                                    codigoDestino, [](const Recordset&, const Recordset&) {});
                    }
                });
}

void ExportQOR::Conclui()
{
    if (transacao_) {
        transacao_->commit();
        transacao_.reset();
    }
}

} // namespace Nestrel
