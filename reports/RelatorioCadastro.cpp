#include "reports/RelatorioCadastro.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace RELATORIOS_NAMESPACE {

namespace {

// What the two programs' reports do not share, all of it here: the frame and its header, and the second
// line of fields, where QV also prints the CNAE and so splits the line in quarters instead of thirds.
#ifdef QOR_JOSTRA
const FormatoRelatorio MolduraCadastro{};
constexpr bool CadastroComCNAE = true;

void cabecalhoCadastro(MolduraRelatorio& moldura, const QString& titulo)
{
    moldura.DesenharCabecalhoCadastro(0, 0, titulo);
}
#else
const VarianteMoldura MolduraCadastro = VarianteMoldura::Cadastro();
constexpr bool CadastroComCNAE = false;

void cabecalhoCadastro(MolduraRelatorio& moldura, const QString& titulo)
{
    moldura.DesenharCabecalho(0, 0, titulo, nullptr);
}
#endif

} // namespace

RelatorioCadastro::RelatorioCadastro()
    : moldura_(relatorio_, MolduraCadastro)
{}

void RelatorioCadastro::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                  const QString& IE)
{
    const auto contribuinte = platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT * FROM "tblContribuinte" WHERE "IE" = ?)"), {IE});
    moldura_.Preparar(QStringLiteral("Relatório de Cadastro do Contribuinte"),
                      QStringLiteral("Cadastro do Contribuinte"));
    if (contribuinte.eof()) {
        return;
    }
    cabecalhoCadastro(moldura_, QStringLiteral("Cadastro do Contribuinte"));
    DesenharDadosCadastro(0, 4.2, contribuinte);
    moldura_.DesenharRodape(0, 25);
}

void RelatorioCadastro::DesenharDadosCadastro(double X, double Y, const platform::db::Recordset& contribuinte)
{
    const auto valor = [&](const char16_t* coluna) {
        return NuloParaTexto(contribuinte.field(QString::fromUtf16(coluna)));
    };
    const auto campo = [&](double dy, double dx, double largura, const char16_t* rotulo,
                           const QString& texto) {
        moldura_.DesenharCampo(X + dx, Y + dy, largura, 0.6, QString::fromUtf16(rotulo), texto);
    };
    const auto cadastro = contribuinte.field(QStringLiteral("DataCadastro"));
    // The fields of a line share the 17 cm line in fractions, computed and never rounded.
    constexpr double L = 17;

    campo(0, 0, L, u"Razão Social", valor(u"RazãoSocial"));
    const double parte = CadastroComCNAE ? L / 4 : L / 3;
    campo(0.6, 0, parte, u"Inscrição Estadual", valor(u"IE"));
    campo(0.6, parte, parte, u"CNPJ", valor(u"CNPJ"));
    if (CadastroComCNAE) {
        campo(0.6, 2 * parte, parte, u"CNAE", valor(u"CNAE"));
    }
    // A missing date stays empty instead of showing the zero date.
    campo(0.6, (CadastroComCNAE ? 3 : 2) * parte, parte, u"Data do Cadastramento",
          cadastro.isNull() ? QString() : FormatarData(NuloParaData(cadastro)));
    campo(1.2, 0, L / 2, u"Local", valor(u"Localização"));
    campo(1.2, L / 2, L / 8, u"Número", valor(u"Número"));
    campo(1.2, L / 2 + L / 8, L / 2 - L / 8, u"Complemento", valor(u"Complemento"));
    campo(1.8, 0, L / 2, u"Bairro", valor(u"Bairro"));
    campo(1.8, L / 2, L / 2, u"Município", valor(u"Município"));
    campo(2.4, 0, L / 4, u"CEP", valor(u"CEP"));
    campo(2.4, L / 4, L / 16, u"UF", valor(u"UF"));
    campo(2.4, 5 * L / 16, 5 * L / 16, u"Telefone", valor(u"Telefone"));
    campo(2.4, L / 2 + L / 8, L / 2 - L / 8, u"FAX", valor(u"FAX"));
    campo(3.0, 0, L / 2, u"e-mail", valor(u"Email"));
    campo(3.0, L / 2, L / 2, u"Home Page", valor(u"HomePage"));
    campo(3.6, 0, L, u"Contato", valor(u"Contato"));
    // From 8.4 to 24.8, just above the footer line: the report never needs a second page.
    moldura_.DesenharCampoMultiLinhas(X, Y + 4.2, L, 16.4, QStringLiteral("Observação"),
                                      valor(u"Observação"));
}

} // namespace RELATORIOS_NAMESPACE
