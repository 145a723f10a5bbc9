#include "prefile/import/CopiaDeclaracoes.h"

#include "data/database/DeclarationSchema.h"
#include "platform/Dates.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace Corvilt {

namespace {

using platform::db::quoted;
using platform::db::Statement;

const QString Atencao = QStringLiteral("Atenção!");

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

using Colunas = std::initializer_list<const char16_t*>;

QStringList nomes(Colunas colunas)
{
    QStringList lista;
    for (const char16_t* coluna : colunas) {
        lista.append(quoted(s(coluna)));
    }
    return lista;
}

QString marcadores(qsizetype quantos)
{
    return QStringList(quantos, QStringLiteral("?")).join(u',');
}

QString seleciona(const QString& tabela, const QStringList& colunas, const QString& chave)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
        .arg(colunas.join(QStringLiteral(", ")), quoted(tabela), quoted(chave));
}

QString insere(const QString& tabela, const QStringList& colunas)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(tabela), colunas.join(QStringLiteral(", ")), marcadores(colunas.size()));
}

// The taxpayer's columns in the order they are copied; the key comes first.
const Colunas ColunasContribuinte = {u"IE",     u"RazãoSocial",  u"CNPJ",      u"CNAE", u"Localização",
                                     u"Número", u"Complemento",  u"Bairro",    u"CEP",  u"Município",
                                     u"UF",     u"Telefone",     u"HomePage",  u"FAX",  u"Contato",
                                     u"Email",  u"DataCadastro", u"Observação"};
constexpr int ColunaDataCadastro = 16;
// The declaration's columns in the order they are copied; the lookup of an existing declaration reads IE
// and Ref1 from them. NroQOR is numbered anew and ChaveInterna stays empty.
const Colunas ColunasQOR = {u"IE",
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
                            u"Autenticação"};
constexpr int ColunaIE = 0;
constexpr int ColunaRef1 = 3;
constexpr int ColunaConsistente = 16;
// After the copied columns, the declaration's key among the existing ones.
const int ColunaChave = static_cast<int>(ColunasQOR.size());

struct Leiaute {
    const char16_t* tabela;
    const char16_t* chave;
    Colunas colunas;
};

// Every child table: the key column that takes the parent's new number or code, and the columns copied,
// in order. What is not listed is numbered by the current file or left empty.
enum Tabela { Pagamentos, CFOPs, InterUFs, ZFMALC, Ocorrencias, TORLU, RE, IERemetentes, IESubstituido,
              IESubstituto, CredAcum };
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
    {u"tblIEsRemetente", u"Código", {u"IERemetente", u"Valor"}},
    {u"tblIESubstituido", u"Código", {u"IESubstituido", u"NF", u"Valor"}},
    {u"tblIESubstituto", u"Código", {u"IESubstituto", u"NF", u"DataInicio", u"DataFim", u"Valor"}},
    {u"tblRecibosCredito", u"Código", {u"CodAutorização", u"Valor"}},
};

// The scratch tables that the copy reads by declaration and whose only index is their own counter: each
// declaration would read the whole table.
const char16_t* const SemIndicePorDeclaracao[] = {u"tblPagamento", u"tblOcorrências", u"tblTORLU"};

// A declaration's taxpayer and month as stored, in one text, as the lookup of an existing declaration
// compares them; null for a declaration without a month, which no other matches.
const QString ChaveSql = QStringLiteral(R"("IE" || '|' || "Ref1")");

QString textoDoErro(const std::exception& falha)
{
    if (const auto* erro = dynamic_cast<const platform::Error*>(&falha)) {
        return QStringLiteral("Erro nº %1 - %2").arg(erro->number()).arg(erro->message());
    }
    return QString::fromUtf8(falha.what());
}

} // namespace

struct CopiaDeclaracoes::Filha {
    Statement seleciona;
    Statement insere;
    int colunas;
};

CopiaDeclaracoes::CopiaDeclaracoes(std::shared_ptr<platform::db::Database> temporario,
                                   std::shared_ptr<platform::db::Database> corrente, QString& ultimoIE,
                                   Origem origem)
    : temporario_(std::move(temporario))
    , corrente_(std::move(corrente))
    , ultimoIE_(ultimoIE)
    , origem_(origem)
    , ultimoIEInicial_(ultimoIE)
{
    for (const char16_t* tabela : SemIndicePorDeclaracao) {
        temporario_->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                 .arg(quoted(QStringLiteral("Copia_") + s(tabela)), quoted(s(tabela)),
                                      quoted(QStringLiteral("NroQOR"))));
    }
    const QStringList qor = nomes(ColunasQOR);
    declaracao_ = std::make_unique<Statement>(
        *temporario_, seleciona(QStringLiteral("tblQOR"), QStringList(qor) << ChaveSql, QStringLiteral("NroQOR")));
    insereQOR_ = std::make_unique<Statement>(*corrente_, insere(QStringLiteral("tblQOR"), qor));
    removeRecibos_ = std::make_unique<Statement>(
        *corrente_, QStringLiteral(R"(DELETE FROM "tblRecibosCredito" WHERE "Código" IN )"
                                   R"((SELECT "Código" FROM "tblOcorrências" WHERE "NroQOR" = ?))"));
    removeQOR_ = std::make_unique<Statement>(*corrente_, QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = ?)"));

    const QStringList contribuinte = nomes(ColunasContribuinte);
    contribuinte_ = std::make_unique<Statement>(
        *temporario_, seleciona(QStringLiteral("tblContribuinte"), contribuinte, QStringLiteral("IE")));
    insereContribuinte_ =
        std::make_unique<Statement>(*corrente_, insere(QStringLiteral("tblContribuinte"), contribuinte));
    QStringList sobrepostas;
    for (const QString& coluna : contribuinte.mid(ColunaIE + 1)) {
        // What the file leaves empty is left empty here too.
        sobrepostas.append(coluna + QStringLiteral(" = NULLIF(?, '')"));
    }
    sobrepoeContribuinte_ = std::make_unique<Statement>(
        *corrente_, QStringLiteral(R"(UPDATE "tblContribuinte" SET %1 WHERE "IE" = ?)")
                        .arg(sobrepostas.join(QStringLiteral(", "))));

    for (const Leiaute& leiaute : Filhas) {
        const QString tabela = s(leiaute.tabela);
        const QString chave = s(leiaute.chave);
        QStringList lidas = nomes(leiaute.colunas);
        QStringList escritas = lidas;
        escritas.prepend(quoted(chave));
        QString consulta = seleciona(tabela, lidas, chave);
        if (tabela == s(Filhas[Ocorrencias].tabela)) {
            // The occurrence's own code, under which its details are found.
            consulta = seleciona(tabela, QStringList(lidas) << quoted(QStringLiteral("Código")), chave);
        } else if (chave == u"Código") {
            // An occurrence's details are read for all the declaration's occurrences at once, each row with
            // its occurrence's code, in the order each occurrence's own would come.
            QStringList daTabela;
            for (const QString& coluna : lidas) {
                daTabela.append(QStringLiteral("t.") + coluna);
            }
            consulta = QStringLiteral(R"(SELECT %1, t."Código" FROM %2 t JOIN "tblOcorrências" o )"
                                      R"(ON t."Código" = o."Código" WHERE o."NroQOR" = ? ORDER BY t."Código", t.rowid)")
                           .arg(daTabela.join(QStringLiteral(", ")), quoted(tabela));
        }
        filhas_.push_back(std::make_unique<Filha>(Filha{Statement(*temporario_, consulta),
                                                        Statement(*corrente_, insere(tabela, escritas)),
                                                        static_cast<int>(leiaute.colunas.size())}));
    }
    ocorrencias_ = filhas_[Ocorrencias].get();
    // Begun deferred: nothing is locked before the first row is written.
    importacao_ = std::make_unique<platform::db::Transaction>(*corrente_);
    leitura_ = std::make_unique<platform::db::Transaction>(*temporario_);
    Statement existentes(*corrente_, QStringLiteral(R"(SELECT %1, "NroQOR" FROM "tblQOR" WHERE %1 IS NOT NULL)")
                                         .arg(ChaveSql));
    while (existentes.step()) {
        existentes_[existentes.value(0).toText()].insert(existentes.value(1).toLong());
    }
}

CopiaDeclaracoes::~CopiaDeclaracoes()
{
    if (importacao_ && importacao_->isActive()) {
        ultimoIE_ = ultimoIEInicial_;
    }
}

void CopiaDeclaracoes::Conclui()
{
    try {
        leitura_->commit();
        importacao_->commit();
    } catch (...) {
        ultimoIE_ = ultimoIEInicial_;
        throw;
    }
}

Resultado CopiaDeclaracoes::Copia(std::int32_t nroQorAntigo, const std::function<void()>& passo)
{
    nroQorAntigo_ = nroQorAntigo;
    novoNroQOR_ = 0;
    ie_.clear();

    // The scratch row stays current for the whole copy: the steps read its values from it.
    struct Libera {
        Statement& declaracao;
        ~Libera() { declaracao.reset(); }
    } libera{*declaracao_};
    try {
        declaracao_->reset();
        declaracao_->bindInteger(1, nroQorAntigo_);
        if (!declaracao_->step()) {
            throw platform::db::DatabaseError(platform::db::errc::NoCurrentRecord,
                                              QStringLiteral("A declaração nº %1 não está no arquivo lido.")
                                                  .arg(nroQorAntigo_));
        }
        ie_ = declaracao_->value(ColunaIE).textOrEmpty();
    } catch (const std::exception& falha) {
        avisaFalha(textoDoErro(falha));
        return Resultado::Cancelar;
    }

    passo();
    std::optional<platform::db::Transaction> transacao;
    std::optional<QString> falhou;
    Resultado resultado = Resultado::Sim;
    const bool tentaContribuinte = ie_ != ultimoIE_;
    try {
        transacao.emplace(*corrente_);
        resultado = GravaContribuinte();
        if (resultado == Resultado::Cancelar) {
            return resultado;
        }
        passo();
        resultado = GravaQOR();
        if (resultado == Resultado::Sim) {
            using Passo = void (CopiaDeclaracoes::*)();
            for (const Passo grava : {&CopiaDeclaracoes::GravaPagamentos, &CopiaDeclaracoes::GravaDetalhesCFOPs,
                                      &CopiaDeclaracoes::GravaDetalhesInterUFs, &CopiaDeclaracoes::GravaZFMALC,
                                      &CopiaDeclaracoes::GravaOcorrencias, &CopiaDeclaracoes::GravaTORLU,
                                      &CopiaDeclaracoes::GravaRegistroExportacao}) {
                // An exchange file carries no payments.
                if (grava == &CopiaDeclaracoes::GravaPagamentos && origem_ == Origem::Troca) {
                    continue;
                }
                passo();
                (this->*grava)();
            }
        }
        if (resultado != Resultado::Cancelar) {
            // After No the taxpayer's row stays, as it would have without the question.
            transacao->commit();
            if (tentaContribuinte) {
                ultimoIE_ = ie_;
            }
            if (resultado == Resultado::Sim) {
                registraCopia();
            }
        }
    } catch (const std::exception& falha) {
        falhou = textoDoErro(falha);
    }
    if (falhou) {
        // Undone before the user reads why.
        transacao.reset();
        avisaFalha(*falhou);
        return Resultado::Cancelar;
    }
    return resultado;
}

Resultado CopiaDeclaracoes::GravaContribuinte()
{
    if (ie_ == ultimoIE_) {
        return Resultado::Sim;
    }
    try {
        contribuinte_->reset();
        contribuinte_->bindColumn(1, *declaracao_, ColunaIE);
        if (!contribuinte_->step()) {
            throw platform::db::DatabaseError(platform::db::errc::NoCurrentRecord,
                                              QStringLiteral("O contribuinte não está no arquivo lido."));
        }
        insereContribuinte_->reset();
        for (int coluna = 0; coluna < contribuinte_->columnCount(); ++coluna) {
            if (coluna == ColunaDataCadastro && origem_ == Origem::PreFormatado) {
                insereContribuinte_->bind(
                    coluna + 1, platform::Value(QDate::currentDate()),
                    Fenlow::DeclarationSchema::field(u"tblContribuinte", u"DataCadastro"));
            } else {
                insereContribuinte_->bindColumn(coluna + 1, *contribuinte_, coluna);
            }
        }
        try {
            insereContribuinte_->execute();
        } catch (const platform::Error& erro) {
            if (erro.number() != platform::db::errc::DuplicateKey) {
                throw;
            }
            // A taxpayer the current file holds already keeps its row as it is, unless the user has an
            // exchange file's overwrite it.
            const Resultado resultado = origem_ == Origem::Troca ? sobrepoeContribuinte() : Resultado::Nao;
            contribuinte_->reset();
            return resultado;
        }
        contribuinte_->reset();
        return Resultado::Sim;
    } catch (const std::exception&) {
        contribuinte_->reset();
        platform::msgBox(QStringLiteral("Erro na atualização do Cadastro (Arquivo Corrompido)!"),
                         platform::Buttons::Ok, platform::Icon::Critical, Atencao);
        return Resultado::Cancelar;
    }
}

Resultado CopiaDeclaracoes::sobrepoeContribuinte()
{
    const platform::Answer resposta = platform::msgBox(
        QStringLiteral("Informações no cadastro do contribuinte IE: ") + ie_ +
            QStringLiteral(" já existem!\r\n\r\nDeseja sobrepor as informações existentes no cadastro?"),
        platform::Buttons::YesNoCancel, platform::Icon::Critical, Atencao, 2);
    if (resposta == platform::Answer::No) {
        return Resultado::Nao;
    }
    if (resposta != platform::Answer::Yes) {
        return Resultado::Cancelar;
    }
    sobrepoeContribuinte_->reset();
    const int colunas = contribuinte_->columnCount();
    for (int coluna = ColunaIE + 1; coluna < colunas; ++coluna) {
        sobrepoeContribuinte_->bindColumn(coluna, *contribuinte_, coluna);
    }
    sobrepoeContribuinte_->bindColumn(colunas, *contribuinte_, ColunaIE);
    sobrepoeContribuinte_->execute();
    return Resultado::Sim;
}

Resultado CopiaDeclaracoes::GravaQOR()
{
    const platform::Value chave = declaracao_->value(ColunaChave);
    chave_ = chave.isNull() ? std::nullopt : std::optional<QString>(chave.toText());
    substituida_.reset();
    const auto existente = chave_ ? existentes_.find(*chave_) : existentes_.end();
    if (existente != existentes_.end() && !existente->second.empty()) {
        const std::int32_t antiga = *existente->second.begin();
        const platform::Answer resposta = platform::msgBox(
            QStringLiteral("A Referência: ") + mesAno() + QStringLiteral(" do Contribuinte com IE: ") + ie_ +
                QStringLiteral(" já existe!\r\n\r\nDeseja sobrepor todas as informações associadas a esta "
                               "referência?"),
            platform::Buttons::YesNoCancel, platform::Icon::Critical, Atencao, 1);
        if (resposta == platform::Answer::No) {
            return Resultado::Nao;
        }
        if (resposta != platform::Answer::Yes) {
            return Resultado::Cancelar;
        }
        removeDeclaracao(antiga);
        substituida_ = antiga;
    }
    insereQOR_->reset();
    for (int coluna = 0; coluna < ColunaChave; ++coluna) {
        if (coluna == ColunaConsistente && origem_ == Origem::Troca) {
            // Whatever the other file found, this file's own check has not seen it yet.
            insereQOR_->bind(coluna + 1, platform::Value(false));
        } else {
            insereQOR_->bindColumn(coluna + 1, *declaracao_, coluna);
        }
    }
    insereQOR_->execute();
    novoNroQOR_ = static_cast<std::int32_t>(corrente_->lastInsertRowId());
    return Resultado::Sim;
}

void CopiaDeclaracoes::registraCopia()
{
    if (chave_) {
        std::set<std::int32_t>& numeros = existentes_[*chave_];
        if (substituida_) {
            numeros.erase(*substituida_);
        }
        numeros.insert(novoNroQOR_);
    }
}

void CopiaDeclaracoes::removeDeclaracao(std::int64_t nroQor)
{
    // The credit receipts hang on the occurrences by their code alone: they go first, while the codes are
    // still there to find them. Everything else goes with the declaration's row.
    removeRecibos_->reset();
    removeRecibos_->bindInteger(1, nroQor).execute();
    removeQOR_->reset();
    removeQOR_->bindInteger(1, nroQor).execute();
}

void CopiaDeclaracoes::insereLinha(Filha& filha, std::int64_t chave)
{
    filha.insere.reset();
    filha.insere.bindInteger(1, chave);
    for (int coluna = 0; coluna < filha.colunas; ++coluna) {
        filha.insere.bindColumn(coluna + 2, filha.seleciona, coluna);
    }
    filha.insere.execute();
}

void CopiaDeclaracoes::copiaFilhas(Filha& filha, std::int64_t antiga, std::int64_t nova)
{
    filha.seleciona.reset();
    filha.seleciona.bindInteger(1, antiga);
    while (filha.seleciona.step()) {
        insereLinha(filha, nova);
    }
    filha.seleciona.reset();
}

void CopiaDeclaracoes::GravaPagamentos()
{
    copiaFilhas(*filhas_[Pagamentos], nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaDetalhesCFOPs()
{
    copiaFilhas(*filhas_[CFOPs], nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaDetalhesInterUFs()
{
    copiaFilhas(*filhas_[InterUFs], nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaZFMALC()
{
    copiaFilhas(*filhas_[ZFMALC], nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaOcorrencias()
{
    Filha& filha = *ocorrencias_;
    codigos_.clear();
    filha.seleciona.reset();
    filha.seleciona.bindInteger(1, nroQorAntigo_);
    while (filha.seleciona.step()) {
        insereLinha(filha, novoNroQOR_);
        codigos_.emplace(filha.seleciona.value(filha.colunas).toLong(), corrente_->lastInsertRowId());
    }
    filha.seleciona.reset();
    GravaIERemetentes();
    GravaIESubstituido();
    GravaIESubstituto();
    GravaCredAcum();
}

void CopiaDeclaracoes::copiaDetalhes(Filha& filha)
{
    filha.seleciona.reset();
    filha.seleciona.bindInteger(1, nroQorAntigo_);
    while (filha.seleciona.step()) {
        insereLinha(filha, codigos_.at(filha.seleciona.value(filha.colunas).toLong()));
    }
    filha.seleciona.reset();
}

void CopiaDeclaracoes::GravaTORLU()
{
    copiaFilhas(*filhas_[TORLU], nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaRegistroExportacao()
{
    copiaFilhas(*filhas_[RE], nroQorAntigo_, novoNroQOR_);
}

void CopiaDeclaracoes::GravaIERemetentes()
{
    copiaDetalhes(*filhas_[IERemetentes]);
}

void CopiaDeclaracoes::GravaIESubstituido()
{
    copiaDetalhes(*filhas_[IESubstituido]);
}

void CopiaDeclaracoes::GravaIESubstituto()
{
    copiaDetalhes(*filhas_[IESubstituto]);
}

void CopiaDeclaracoes::GravaCredAcum()
{
    copiaDetalhes(*filhas_[CredAcum]);
}

QString CopiaDeclaracoes::mesAno() const
{
    // Read only when a message needs it: a date is dear to read, and most copies show none.
    const platform::Value ref1 = declaracao_->value(ColunaRef1);
    return ref1.isNull() ? QString() : platform::formatMonthYear(ref1.toDate());
}

void CopiaDeclaracoes::avisaFalha(const QString& motivo) const
{
    const QString declaracao = ie_.isEmpty()
                                   ? QStringLiteral("A declaração")
                                   : QStringLiteral("A Referência: ") + mesAno() +
                                         QStringLiteral(" do Contribuinte com IE: ") + ie_;
    platform::msgBox(declaracao + QStringLiteral(" não foi importada; o banco de dados atual ficou como "
                                                 "estava.\r\n\r\n") +
                         motivo,
                     platform::Buttons::Ok, platform::Icon::Critical, Atencao);
}

} // namespace Corvilt
