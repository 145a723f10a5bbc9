#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace platform::db {
class Database;
class Statement;
class Transaction;
} // namespace platform::db
namespace Fenlow {
class CopiaFilhas;
}

namespace Corvilt {

// The answers with which the taxpayer and declaration steps go on, skip a declaration or stop the import:
// the message box's own codes.
enum class Resultado : std::uint8_t { Cancelar = 2, Sim = 6, Nao = 7 };

// Where the declarations come from, and what that changes in their copy.
enum class Origem : std::uint8_t {
    // The scratch file of a pre-formatted file's reading: the payments come along, the taxpayer is
    // registered on the day of the import, each declaration keeps its Consistente, and a taxpayer that the
    // current file holds keeps its row.
    PreFormatado,
    // An exchange file that the export wrote: no payments, the taxpayer keeps its registration date, every
    // declaration arrives not consistent, and a taxpayer that the current file holds is overwritten only
    // when the user says so (empty values becoming Null).
    Troca,
};

// Copies declarations of a file of the declaration layout (the reader's scratch file, an exchange file)
// into the user's current file, each with its taxpayer and every row that hangs on it, each child row
// under the number or code that the current file gave its new parent. Values go across as they are
// stored, but for what `Origem` says.
//
// How to use
//   Corvilt::CopiaDeclaracoes copia(temporario, corrente, ultimoIE);
//   for (const std::int32_t nroQor : selecionadas) {
//       if (copia.Copia(nroQor, [&] { emit NoMeio(); }) == Corvilt::Resultado::Cancelar) {
//           break;
//       }
//   }
//   copia.Conclui();
//
// Each declaration is one unit of work: its taxpayer row (when new), the removal of the declaration it
// replaces and the new rows are kept together or not at all, so a failure leaves the current file as it
// was before that declaration, old declaration included, and the user is told. A Cancel at the question of
// an existing declaration stops the import with the taxpayer's row as the user answered for it, written
// or overwritten, since nothing of the declaration was written yet. Replacing a declaration
// also removes the credit receipts of its occurrences, which no relation removes with them.
//
// The declarations kept reach the file together when Conclui() is called, also after a cancelled or
// failed one: writing the file once per declaration would cost more than the copy itself. An instance
// dropped without Conclui() keeps nothing of its import.
//
// `ultimoIE` is the dialog's marker of the taxpayer tried last, whose step the next declaration of the
// same taxpayer skips. It is set once the user has answered and the taxpayer's row is kept, never for a
// declaration that failed or was cancelled at the taxpayer's question, whose taxpayer row went back with
// it.
//
// A declaration is read from the file by its own number: its IE and month serve only to find the
// declaration it replaces, so two declarations of one month (a normal and a substitutive one) each come
// with their own rows (Fenlow::CopiaFilhas). Nothing is written to the file read.
//
// An instance serves one import: it prepares its statements on both files at once and holds them until it
// goes; neither file may close meanwhile.
class CopiaDeclaracoes {
public:
    CopiaDeclaracoes(std::shared_ptr<platform::db::Database> temporario,
                     std::shared_ptr<platform::db::Database> corrente, QString& ultimoIE,
                     Origem origem = Origem::PreFormatado);
    ~CopiaDeclaracoes();
    CopiaDeclaracoes(const CopiaDeclaracoes&) = delete;
    CopiaDeclaracoes& operator=(const CopiaDeclaracoes&) = delete;

    // Copies the declaration of that number, calling `passo` before each of its steps: the taxpayer, the
    // declaration, then each child table when the declaration is copied (seven, six without payments).
    // Sim: copied; Nao: the user kept the existing declaration; Cancelar: the user stopped, or the copy
    // failed and the user was told: the import ends.
    Resultado Copia(std::int32_t nroQorAntigo, const std::function<void()>& passo);

    // Writes what the import kept to the file; raises when the file refuses it, and then nothing of the
    // import stays.
    void Conclui();
    // Conclui() for the dialogs: a file that refuses it is told as a failed copy is, and nothing of the
    // import stays. Whether the import reached the file.
    bool ConcluiAvisando();

    // The number the current file gave the declaration copied last.
    std::int32_t novoNroQOR() const { return novoNroQOR_; }

private:
    Resultado GravaContribuinte();
    Resultado GravaQOR();
    void GravaPagamentos();
    void GravaDetalhesCFOPs();
    void GravaDetalhesInterUFs();
    void GravaZFMALC();
    void GravaOcorrencias();
    void GravaTORLU();
    void GravaRegistroExportacao();

    void removeDeclaracao(std::int64_t nroQor);
    // The question before an existing taxpayer is overwritten, and the overwrite on Yes.
    Resultado sobrepoeContribuinte();
    // Tells the user why the declaration was not copied.
    void avisaFalha(const QString& motivo) const;
    // The month of the declaration being copied, "mm/yyyy".
    QString mesAno() const;

    std::shared_ptr<platform::db::Database> temporario_;
    std::shared_ptr<platform::db::Database> corrente_;
    QString& ultimoIE_;
    Origem origem_;
    // The marker as the import found it, for an import that does not reach the file.
    QString ultimoIEInicial_;
    std::unique_ptr<platform::db::Transaction> importacao_;
    // The scratch file is read under one lock for the whole import, not one per query.
    std::unique_ptr<platform::db::Transaction> leitura_;

    std::unique_ptr<platform::db::Statement> declaracao_;
    std::unique_ptr<platform::db::Statement> contribuinte_;
    std::unique_ptr<platform::db::Statement> insereContribuinte_;
    std::unique_ptr<platform::db::Statement> sobrepoeContribuinte_;
    // The declarations of the current file by taxpayer and month, each with its numbers from the lowest:
    // read once, and kept as the import changes them, since nothing else writes the file meanwhile.
    std::map<QString, std::set<std::int32_t>> existentes_;
    std::optional<QString> chave_;
    // The declaration the one being copied replaces.
    std::optional<std::int32_t> substituida_;
    // Notes the declaration just kept among the existing ones.
    void registraCopia();
    std::unique_ptr<platform::db::Statement> removeRecibos_;
    std::unique_ptr<platform::db::Statement> removeQOR_;
    std::unique_ptr<platform::db::Statement> insereQOR_;
    std::unique_ptr<Fenlow::CopiaFilhas> filhas_;

    // The declaration being copied.
    QString ie_;
    std::int32_t nroQorAntigo_ = 0;
    std::int32_t novoNroQOR_ = 0;
};

} // namespace Corvilt
