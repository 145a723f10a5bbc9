/*
 * Reads and writes an occurrence's invoice rows, named by IE and number, through one template for
 * the substitute and the substituted taxpayers' tables. Writes go through `busca`, which loads the
 * row into the shared `linha_`; `troca` then changes the key and `grava` a single other field. A
 * false return means that nothing was written. Whether the table has a period is settled at
 * compile time from the row type's fields.
 */
#include "editors/Dovrik/ArmazemNF.h"

#include "data/objects/IESubstituidos.h"
#include "data/objects/IESubstitutos.h"
#include "editors/Dovrik/DetalheComum.h"

namespace Dovrik {

namespace {

using detalhe::ChaveNF;

template <typename E, typename C, typename E::Field CampoIE> class ArmazemNFDe : public ArmazemNF {
    // True when the row type's Field has a DataInicio; the class then reads and writes both
    // months, so DataFim must exist beside it.
    static constexpr bool ComPeriodo = requires { E::Field::DataInicio; };

public:
    std::vector<Linha> linhas(const QString& caminho, const platform::Value& código) override
    {
        C lista;
        lista.DBIndex(caminho);
        lista.Fetch(código);
        std::vector<Linha> todas;
        for (auto linha = lista.MoveFirst(); linha; linha = lista.MoveNext()) {
            Linha l{linha->get(CampoIE).textOrEmpty(), linha->get(E::Field::NF).textOrEmpty(), {}, {},
                    linha->get(E::Field::Valor).toCurrency()};
            // The branch is discarded for a row type without a period, which would not compile
            // with these field names; its months stay Empty.
            if constexpr (ComPeriodo) {
                l.inicio = linha->get(E::Field::DataInicio);
                l.fim = linha->get(E::Field::DataFim);
            }
            todas.push_back(std::move(l));
        }
        return todas;
    }

    bool cria(const QString& caminho, const platform::Value& código, const ChaveNF& chave) override
    {
        if (busca(caminho, código, chave)) {
            return false;
        }
        // Clears what the search left in `linha_`, so that no field of an earlier row reaches the
        // new one.
        linha_.Clear();
        linha_.set(E::Field::Código, código);
        linha_.set(CampoIE, chave.ie);
        linha_.set(E::Field::NF, chave.nf);
        linha_.Create();
        return true;
    }

    bool trocaIE(const QString& caminho, const platform::Value& código, const ChaveNF& de,
                 const QString& ie) override
    {
        // Both key changes build the full target key and leave the test for duplicates to `troca`:
        // from {A, 1}, the IE B gives {B, 1}, and in `trocaNF` the number 2 gives {A, 2}.
        return troca(caminho, código, de, ChaveNF{ie, de.nf});
    }

    bool trocaNF(const QString& caminho, const platform::Value& código, const ChaveNF& de,
                 const QString& nf) override
    {
        return troca(caminho, código, de, ChaveNF{de.ie, nf});
    }

    bool gravaValor(const QString& caminho, const platform::Value& código, const ChaveNF& chave,
                    platform::Currency valor) override
    {
        return grava(caminho, código, chave, E::Field::Valor, valor);
    }

    bool gravaMes(const QString& caminho, const platform::Value& código, const ChaveNF& chave, bool inicio,
                  const QDate& mes) override
    {
        if constexpr (ComPeriodo) {
            return grava(caminho, código, chave, inicio ? E::Field::DataInicio : E::Field::DataFim, mes);
        }
        // A table without a period refuses the month without looking for the row.
        return false;
    }

    bool apaga(const QString& caminho, const platform::Value& código, const ChaveNF& chave) override
    {
        if (!busca(caminho, código, chave)) {
            return false;
        }
        linha_.Delete();
        return true;
    }

private:
    // Loads the row of that key; false when the occurrence has none.
    bool busca(const QString& caminho, const platform::Value& código, const ChaveNF& chave)
    {
        linha_.DBIndex(caminho);
        linha_.Fetch(código, chave.ie, platform::Value(chave.nf));
        // The IE read back tells a loaded row from none; an empty IE is refused because it would
        // match a blank field.
        return !chave.ie.isEmpty() && linha_.get(CampoIE).textOrEmpty() == chave.ie;
    }

    bool troca(const QString& caminho, const platform::Value& código, const ChaveNF& de, const ChaveNF& para)
    {
        // The order matters: the search for `para` overwrites `linha_`, so `de` must be loaded
        // last for the update to reach its row. A key changed to itself counts as taken and
        // returns false.
        if (busca(caminho, código, para) || !busca(caminho, código, de)) {
            return false;
        }
        linha_.set(E::Field::Código, código);
        linha_.set(CampoIE, para.ie);
        linha_.set(E::Field::NF, para.nf);
        linha_.Update();
        return true;
    }

    // Writes one field of a stored row; `gravaValor` and `gravaMes` differ just in the field and
    // in the value, which arrives converted to a Value.
    bool grava(const QString& caminho, const platform::Value& código, const ChaveNF& chave,
               typename E::Field campo, platform::Value valor)
    {
        if (!busca(caminho, código, chave)) {
            return false;
        }
        linha_.set(E::Field::Código, código);
        linha_.set(campo, std::move(valor));
        linha_.Update();
        return true;
    }

    E linha_;
};

} // namespace

std::unique_ptr<ArmazemNF> ArmazemNF::substitutos()
{
    return std::make_unique<ArmazemNFDe<Fenlow::IESubstituto, Fenlow::IESubstitutos,
                                        Fenlow::IESubstituto::Field::IESubstituto>>();
}

std::unique_ptr<ArmazemNF> ArmazemNF::substituidos()
{
    return std::make_unique<ArmazemNFDe<Fenlow::IESubstituido, Fenlow::IESubstituidos,
                                        Fenlow::IESubstituido::Field::IESubstituido>>();
}

} // namespace Dovrik
