/*
 * Builds the one-page registration sheet of a taxpayer. Construir reads the row by its IE,
 * prepares the frame, then draws header, body and footer; DesenharCorpo places the captioned
 * fields at fixed positions. All drawing goes through moldura_, which works on the relatorio_
 * document inherited from the base class.
 */
#include "second/reports/RelatorioCadastro.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Jostra {

// The base class is constructed before the members, so relatorio_ already exists when moldura_ is
// bound to it. The default format means portrait with 8 pt cells.
RelatorioCadastro::RelatorioCadastro()
    : moldura_(relatorio_, FormatoRelatorio{})
{}

void RelatorioCadastro::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                  const QString& IE)
{
    const auto contribuinte = platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT * FROM "tblContribuinte" WHERE "IE" = ?)"), {IE});
    moldura_.Preparar(QStringLiteral("Relatório de Cadastro do Contribuinte"),
                      QStringLiteral("Cadastro do Contribuinte"));
    // Preparar has already emptied the document, so an unknown IE cannot leave the previous
    // taxpayer's page behind.
    if (contribuinte.eof()) {
        return;
    }
    moldura_.DesenharCabecalhoCadastro(0, 0, QStringLiteral("Cadastro do Contribuinte"));
    DesenharCorpo(0, 4.2, contribuinte);
    moldura_.DesenharRodape(0, moldura_.formato().LinhaRodape());
}

void RelatorioCadastro::DesenharCorpo(double X, double Y, const platform::db::Recordset& contribuinte)
{
    const auto valor = [&](const char16_t* coluna) {
        return NuloParaTexto(contribuinte.field(QString::fromUtf16(coluna)));
    };
    // The fields of a row share the page's width in halves, quarters, eighths and sixteenths, so every row
    // closes exactly at the right margin.
    const double L = moldura_.Largura();
    // dx and largura are fractions of the printable width, while dy is in centimetres below Y.
    // With L at 17.0, the CNPJ field's 0.25 and 0.25 give a field 4.25 wide that starts 4.25 from
    // the left edge.
    const auto campo = [&](double dy, double dx, double largura, const char16_t* rotulo,
                           const QString& texto) {
        moldura_.DesenharCampo(X + L * dx, Y + dy, L * largura, 0.6, QString::fromUtf16(rotulo), texto);
    };
    // Kept as a field, not as text, because the date has to be tested for null before it is
    // converted.
    const auto cadastro = contribuinte.field(QStringLiteral("DataCadastro"));

    campo(0, 0, 1, u"Razão Social", valor(u"RazãoSocial"));
    campo(0.6, 0, 0.25, u"Inscrição Estadual", valor(u"IE"));
    campo(0.6, 0.25, 0.25, u"CNPJ", valor(u"CNPJ"));
    campo(0.6, 0.5, 0.25, u"CNAE", valor(u"CNAE"));
    // A missing date stays empty instead of showing the zero date.
    campo(0.6, 0.75, 0.25, u"Data do Cadastramento",
          cadastro.isNull() ? QString() : FormatarData(NuloParaData(cadastro)));
    campo(1.2, 0, 0.5, u"Local", valor(u"Localização"));
    campo(1.2, 0.5, 0.125, u"Número", valor(u"Número"));
    campo(1.2, 0.625, 0.375, u"Complemento", valor(u"Complemento"));
    campo(1.8, 0, 0.5, u"Bairro", valor(u"Bairro"));
    campo(1.8, 0.5, 0.5, u"Município", valor(u"Município"));
    campo(2.4, 0, 0.25, u"CEP", valor(u"CEP"));
    // The narrowest field, 1.0625 wide. A change to one fraction has to be balanced in its row:
    // here 0.25 + 0.0625 + 0.3125 + 0.375 = 1.
    campo(2.4, 0.25, 0.0625, u"UF", valor(u"UF"));
    campo(2.4, 0.3125, 0.3125, u"Telefone", valor(u"Telefone"));
    campo(2.4, 0.625, 0.375, u"FAX", valor(u"FAX"));
    campo(3.0, 0, 0.5, u"e-mail", valor(u"Email"));
    campo(3.0, 0.5, 0.5, u"Home Page", valor(u"HomePage"));
    campo(3.6, 0, 1, u"Contato", valor(u"Contato"));
    // From 8.4 to 24.8, just above the footer line: the report never needs a second page.
    moldura_.DesenharCampoMultiLinhas(X, Y + 4.2, L, 16.4, QStringLiteral("Observação"),
                                      valor(u"Observação"));
}

} // namespace Jostra
