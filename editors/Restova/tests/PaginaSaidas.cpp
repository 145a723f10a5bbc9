/*
 * Drives the interstate exits page through its real widgets, with a test database behind it, and
 * reads back what the page shows and stores. The constructor links the state tables, places the
 * page in a window and records its signals in `eventos`. A test stores its declaration and state
 * rows first and then opens the page, because the page reads the database when it is shown; rows
 * changed later need `mostraDeNovo`. Controls are found by object name, and typing goes through
 * simulated clicks and keys, so the page's own focus handling runs as it does for a user.
 */
#include "editors/Restova/tests/PaginaSaidas.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/database/FixedTables.h"
#include "editors/Restova/ListaUFs.h"
#include "editors/Restova/ctl_CFOPSaida.h"
#include "platform/ContextKeys.h"
#include "platform/InstalledData.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Restova::test {

PaginaSaidas::PaginaSaidas()
{
    // The states come from the file the program ships; the CFOP catalogue of the base fixture is not used.
    const QString fixas = ambiente.path(QStringLiteral("tblFixasEnviadas.fix"));
    // The database is linked to a copy, not to the installed file. `ADD_FAILURE` is used because
    // the fatal assertions of GoogleTest cannot be used in a constructor; on this path no page is
    // created.
    if (banco == nullptr || !QFile::copy(platform::installedDataDir() + QStringLiteral("/tblFixas.fix"), fixas)) {
        ADD_FAILURE() << "the shipped fixed tables could not be linked";
        return;
    }
    Fenlow::FixedTables::relink(*banco, fixas);
    pagina = janela.add(new ctl_CFOPSaida);
    // Both signals go into one list, so their order can be checked too; a signal with `true` is
    // noted as "ZFMALC=1".
    QObject::connect(pagina, &ctl_CFOPSaida::AletaZFMALC, [this](bool habilita) {
        eventos << QStringLiteral("ZFMALC=") + QChar(habilita ? u'1' : u'0');
    });
    QObject::connect(pagina, &ctl_CFOPSaida::Alterou, [this] { eventos << QStringLiteral("Alterou"); });
    janela.show();
}

PaginaSaidas::~PaginaSaidas() = default;

// The month is made the current reference before the declaration is obtained, so that the page and
// the declaration agree on the period.
std::int32_t PaginaSaidas::declaracaoDoMes(const QString& mes)
{
    platform::Settings::write(platform::context::RefAtual, mes);
    return declaracao(mes);
}

// `uf` is the state's code, not its letters: the page matches this column with "Código" of the
// states table. The row starts with seven zeros and each pair then overwrites one amount, so a
// call with only "Imposto" leaves the other six at 0.
void PaginaSaidas::estado(std::int32_t nroQor, const QString& cfop, const QString& uf,
                          std::initializer_list<std::pair<const char16_t*, platform::Currency>> valores)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF",
        "ValorContábil_1", "BaseCálculo_1", "ValorContábil_2", "BaseCálculo_2", "Imposto", "Outras",
        "ICMSCobradoST") VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0))"),
                   {nroQor, cfop, uf});
    for (const auto& [coluna, valor] : valores) {
        // A column name cannot be a bound parameter, so it is quoted into the statement while the
        // values stay bound.
        banco->execute(QStringLiteral(R"(UPDATE "tblDetalhesInterUFs" SET %1 = ?
                                         WHERE "NroQOR" = ? AND "CFOP" = ? AND "UF" = ?)")
                           .arg(platform::db::quoted(QString::fromUtf16(coluna))),
                       {valor, nroQor, cfop, uf});
    }
}

// Hidden first because showing a page that is already visible raises no show event, and the list
// would not be read. Binding the declaration also raises `AletaZFMALC`, which adds an entry to
// `eventos`.
void PaginaSaidas::abre(std::int32_t nroQor)
{
    pagina->hide();
    pagina->setNroQOR(nroQor);
    pagina->show();
}

void PaginaSaidas::mostraDeNovo()
{
    pagina->hide();
    pagina->show();
}

ListaUFs* PaginaSaidas::lista() const
{
    return pagina->findChild<ListaUFs*>(QStringLiteral("LV"));
}

QComboBox* PaginaSaidas::comboCFOP() const
{
    return pagina->findChild<QComboBox*>(QStringLiteral("cmbCFOP"));
}

QComboBox* PaginaSaidas::comboUF() const
{
    return pagina->findChild<QComboBox*>(QStringLiteral("cmbSigla"));
}

// Gives the line edit inside the currency box, since that is where keys must be sent. `indice`
// runs from 1 to 7, as in "txtValor3".
QLineEdit* PaginaSaidas::caixa(int indice) const
{
    return pagina->findChild<Kesmalt::ctl_CurrencyBox*>(QStringLiteral("txtValor%1").arg(indice))
        ->findChild<QLineEdit*>(QStringLiteral("Lbl"));
}

QWidget* PaginaSaidas::controle(const QString& nome) const
{
    return pagina->findChild<QWidget*>(nome);
}

QLabel* PaginaSaidas::rotulo(const QString& nome) const
{
    return pagina->findChild<QLabel*>(nome);
}

// Looks for a line edit first and falls back to a label, so the name must belong to one of the
// two.
QString PaginaSaidas::texto(const QString& nome) const
{
    if (auto* caixaDeTexto = pagina->findChild<QLineEdit*>(nome)) {
        return caixaDeTexto->text();
    }
    return rotulo(nome)->text();
}

bool PaginaSaidas::vermelho(const QString& nome) const
{
    // In blue-green-red order red is the lowest byte, so pure red gives 255 and black gives 0.
    return platform::bgrFromColor(rotulo(nome)->palette().color(QPalette::WindowText)) == 255;
}

QPushButton* PaginaSaidas::botao(const char* nome) const
{
    return pagina->findChild<QPushButton*>(QString::fromLatin1(nome));
}

// The placeholder row appears here as an empty text.
QStringList PaginaSaidas::siglasDaLista() const
{
    QStringList siglas;
    for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
        siglas << lista()->topLevelItem(i)->text(0);
    }
    return siglas;
}

// `indice` counts from 0, unlike the page's `ExisteSigla`; the first text is the state's letters.
QStringList PaginaSaidas::celulas(int indice) const
{
    QStringList celulas;
    for (int coluna = 0; coluna < lista()->columnCount(); ++coluna) {
        celulas << lista()->topLevelItem(indice)->text(coluna);
    }
    return celulas;
}

// Left edge and width in twips, the left edge measured from the control's parent.
std::pair<int, int> PaginaSaidas::horizontal(const QString& nome) const
{
    const QWidget* alvo = controle(nome);
    return {platform::pixelsToTwips(alvo->x()), platform::pixelsToTwips(alvo->width())};
}

int PaginaSaidas::topo(const QString& nome) const
{
    return platform::pixelsToTwips(controle(nome)->y());
}

// `saida` decides the outcome: Tab leaves the combo and has the letters validated, while Escape
// gives the insertion up. A failed focus check ends only this helper, not the calling test.
void PaginaSaidas::digitaUF(const QString& sigla, Qt::Key saida)
{
    QTest::mouseClick(botao("Inserir"), Qt::LeftButton);
    ASSERT_EQ(focado(), comboUF());
    QTest::keyClicks(comboUF(), sigla);
    QTest::keyClick(comboUF(), saida);
}

// The closing Tab moves the focus away, so the box's leaving is exercised as well as its typing.
void PaginaSaidas::digitaValor(int indice, const QString& texto)
{
    janela.focus(caixa(indice));
    QTest::keyClicks(caixa(indice), texto);
    QTest::keyClick(caixa(indice), Qt::Key_Tab);
}

// Leaves just the free-zone notices, in the order they came.
QStringList PaginaSaidas::avisos() const
{
    QStringList outros = eventos;
    outros.removeAll(QStringLiteral("Alterou"));
    return outros;
}

std::int32_t PaginaSaidas::linhasUF(std::int32_t nroQor, const QString& cfop) const
{
    return contagem(
        QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesInterUFs" WHERE "NroQOR" = ? AND "CFOP" = ?)"),
        {nroQor, cfop});
}

// Reads the stored amount directly, so a test can tell what was saved from what is displayed. `uf`
// is again the state's code.
platform::Value PaginaSaidas::valorUF(std::int32_t nroQor, const QString& cfop, const QString& uf,
                                      const QString& coluna) const
{
    return banco->scalar(QStringLiteral(R"(SELECT %1 FROM "tblDetalhesInterUFs"
                                           WHERE "NroQOR" = ? AND "CFOP" = ? AND "UF" = ?)")
                             .arg(platform::db::quoted(coluna)),
                         {nroQor, cfop, uf}, platform::db::FieldType::Currency);
}

} // namespace Restova::test
