#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::db {
class Database;
class Statement;
} // namespace platform::db

namespace Fenlow {

// The columns that a copy of a declaration between two declaration files carries, in their order: the
// taxpayer's (its key first; DataCadastroColuna gives the registration date's place) and the declaration's
// (not its number, which the other file gives anew, nor ChaveInterna; IE, Ref1 and Consistente at their
// places). Quoted for SQL.
const QStringList& colunasContribuinte();
const QStringList& colunasDeclaracao();
constexpr int ColunaIE = 0;
constexpr int ColunaDataCadastro = 16;
constexpr int ColunaRef1 = 3;
constexpr int ColunaConsistente = 16;

// The statements of such a copy: the `colunas` (quoted) of the rows of `tabela` whose `chave` is the one
// parameter; the insert of a row of `colunas` (quoted), a parameter each.
QString selecaoPorChave(const QString& tabela, const QStringList& colunas, const QString& chave);
QString insercao(const QString& tabela, const QStringList& colunas);

// The rows that hang on a declaration, copied from one declaration file into another of the same layout
// under the number the other file gave the declaration's copy; each occurrence with its sender,
// substituted and substitute registrations and credit receipts, these under the code the other file gave
// the occurrence. Values go across as they are stored; counters take new values. Payments, occurrences and
// municipal-share rows keep the order stored; the rows of the other tables come in the order of their key.
//
// The object prepares its statements on both files at once and holds them until it goes; neither file may
// close meanwhile. Each table is read through its index by declaration or occurrence. Errors are the
// engine's, raised to the caller.
class CopiaFilhas {
public:
    // The child tables, each after those its rows need.
    enum Tabela { Pagamentos, CFOPs, InterUFs, ZFMALC, Ocorrencias, TORLU, RE, Tabelas };

    CopiaFilhas(platform::db::Database& origem, platform::db::Database& destino);
    ~CopiaFilhas();
    CopiaFilhas(const CopiaFilhas&) = delete;
    CopiaFilhas& operator=(const CopiaFilhas&) = delete;

    // Copies the rows of `tabela` that declaration `antiga` of the file read has, under `nova`.
    void copia(Tabela tabela, std::int64_t antiga, std::int64_t nova);

private:
    struct Filha;

    // The rows of `filha` whose key is `antiga`, one at a time: `porLinha` reads them from `filha.seleciona`.
    template <typename PorLinha> void percorre(Filha& filha, std::int64_t antiga, PorLinha porLinha);
    // Adds the row `filha` stands on under the key `chave`; gives the new row's id.
    std::int64_t insere(Filha& filha, std::int64_t chave);

    platform::db::Database& destino_;
    std::vector<std::unique_ptr<Filha>> filhas_;
    std::vector<std::unique_ptr<Filha>> detalhes_;
};

} // namespace Fenlow
