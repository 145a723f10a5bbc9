/*
 * Reads and writes an occurrence's detail rows through one template, which two factories
 * instantiate for the senders' and the substituted taxpayers' tables. Listing walks a new
 * collection, while a write first has `busca` load a row into the shared `linha_` and returns
 * false when the row's presence or absence forbids it. As `linha_` is reused, a change applies to
 * whatever the last `busca` loaded.
 */
#include "editors/Dovrik/ArmazemIE.h"

#include "data/objects/IESubstituidos.h"
#include "data/objects/IEsRemetentes.h"

namespace Dovrik {

namespace {

template <typename E, typename C, typename E::Field CampoIE> class ArmazemDe : public ArmazemIE {
public:
    std::vector<Linha> linhas(const QString& caminho, const platform::Value& código) override
    {
        C lista;
        lista.DBIndex(caminho);
        lista.Fetch(código);
        std::vector<Linha> todas;
        for (auto linha = lista.MoveFirst(); linha; linha = lista.MoveNext()) {
            todas.push_back({linha->get(CampoIE).textOrEmpty(), linha->get(E::Field::Valor).toCurrency()});
        }
        return todas;
    }

    bool cria(const QString& caminho, const platform::Value& código, const QString& ie) override
    {
        if (busca(caminho, código, ie)) {
            return false;
        }
        // Drops what the search left in `linha_`, so that the new row starts from the code and the
        // IE alone.
        linha_.Clear();
        linha_.set(E::Field::Código, código);
        linha_.set(CampoIE, ie);
        linha_.Create();
        return true;
    }

    bool gravaValor(const QString& caminho, const platform::Value& código, const QString& ie,
                    platform::Currency valor) override
    {
        if (!busca(caminho, código, ie)) {
            return false;
        }
        linha_.set(E::Field::Código, código);
        linha_.set(E::Field::Valor, valor);
        linha_.Update();
        return true;
    }

    bool trocaIE(const QString& caminho, const platform::Value& código, const QString& de,
                 const QString& para) override
    {
        // The target is looked up first, so that the second search leaves the row of `de` loaded
        // for the update. With `de` equal to a stored `para`, the first search finds it and
        // nothing is written.
        if (busca(caminho, código, para) || !busca(caminho, código, de)) {
            return false;
        }
        linha_.set(CampoIE, para);
        linha_.Update();
        return true;
    }

    bool apaga(const QString& caminho, const platform::Value& código, const QString& ie) override
    {
        if (!busca(caminho, código, ie)) {
            return false;
        }
        linha_.Delete();
        return true;
    }

private:
    // Loads the row of that IE; false when the occurrence has none.
    bool busca(const QString& caminho, const platform::Value& código, const QString& ie)
    {
        linha_.DBIndex(caminho);
        linha_.Fetch(código, ie);
        // The IE read back tells a loaded row from none; an empty `ie` is ruled out because it
        // would match a blank field.
        return linha_.get(CampoIE).textOrEmpty() == ie && !ie.isEmpty();
    }

    E linha_;
};

} // namespace

std::unique_ptr<ArmazemIE> ArmazemIE::remetentes()
{
    return std::make_unique<
        ArmazemDe<Fenlow::IERemetente, Fenlow::IEsRemetentes, Fenlow::IERemetente::Field::IERemetente>>();
}

std::unique_ptr<ArmazemIE> ArmazemIE::substituidos()
{
    return std::make_unique<ArmazemDe<Fenlow::IESubstituido, Fenlow::IESubstituidos,
                                      Fenlow::IESubstituido::Field::IESubstituido>>();
}

} // namespace Dovrik
