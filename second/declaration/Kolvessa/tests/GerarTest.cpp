#include "second/declaration/Kolvessa/tests/GerarTest.h"

#include "platform/Error.h"
#include "platform/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Kolvessa::test {

const QDateTime GerarTest::Agora(QDate(2002, 12, 10), QTime(14, 30, 5));

// Holds a reference to the caller's list, which must outlive the writer, and takes its date once,
// at construction.
GravadorFalso::GravadorFalso(QList<ArquivoGravado>& gravados, QDateTime data, int falhaEm)
    : gravados_(gravados)
    , data_(std::move(data))
    , falhaEm_(falhaEm)
{}

// Starts the entry that GravaCR55 and close() then reach through last(), so it has to be the first
// call for a file.
void GravadorFalso::GravaCR01(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação)
{
    EXPECT_FALSE(Autenticação);
    gravados_.append({NomeArq, QtdDocFiscal, {}, data_, false});
}

void GravadorFalso::GravaCR55(std::int32_t prmDeclaração, bool Autenticação)
{
    EXPECT_FALSE(Autenticação);
    gravados_.last().declaracoes.append(prmDeclaração);
    // The number is appended before this test, so the declaration that fails is recorded too. With
    // falhaEm_ 2 the first passes and the second is listed, then raises; 0 never matches, as the
    // size is at least 1 here.
    if (gravados_.last().declaracoes.size() == falhaEm_) {
        throw platform::Error(3021, QStringLiteral("Yeltrav.qvCtlGeraPrf"),
                              QStringLiteral("A declaração %1 não foi encontrada.").arg(prmDeclaração));
    }
}

void GravadorFalso::close()
{
    ArquivoGravado& arquivo = gravados_.last();
    QFile saida(arquivo.caminho);
    if (!saida.open(QIODevice::WriteOnly)) {
        throw platform::Error(75, QStringLiteral("Yeltrav.qvCtlGeraPrf"), QStringLiteral("não gravou"));
    }
    saida.write("01" + QByteArray::number(arquivo.anunciadas) + "\r\n");
    for (const std::int32_t numero : arquivo.declaracoes) {
        saida.write("55" + QByteArray::number(numero) + "\r\n");
    }
    // Stays false when the file could not be opened, because the throw above leaves first.
    arquivo.fechado = true;
}

// Records the call before looking at the result, so refused certifications are counted as well; a
// result other than 0 writes no file.
int CertificadorFalso::certifica(const QString& caminho, const QString& chave)
{
    caminhos.append(caminho);
    chaves.append(chave);
    if (resultado == 0) {
        const QFileInfo arquivo(caminho);
        QFile entrada(caminho);
        EXPECT_TRUE(entrada.open(QIODevice::ReadOnly)) << "the file is certified only once it is whole";
        const QByteArray dados = entrada.readAll();
        for (const char* extensao : {".HDR", ".KWT"}) {
            // completeBaseName drops just the last suffix, so a dot inside the name survives. Each
            // companion starts with its own extension, which lets a test tell their contents
            // apart.
            QFile saida(arquivo.path() + u'/' + arquivo.completeBaseName() + QString::fromLatin1(extensao));
            EXPECT_TRUE(saida.open(QIODevice::WriteOnly));
            saida.write(QByteArray(extensao) + dados);
        }
    }
    return resultado;
}

GerarTest::GerarTest()
{
    env.setInstallationValue(platform::Installation::QvCertificationKey.toString(),
                             QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    env.setInstallationValue(platform::Installation::QvPortalAddress.toString(),
                             QStringLiteral("https://portal.example/qv"));
    // The window is the parent of both widgets and deletes them; the fixture's pointers own
    // nothing.
    fora = new QLineEdit(&janela);
    fora->setObjectName(QStringLiteral("fora"));
    tela = new qvCtlGerar(&janela);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(fora);
    layout->addWidget(tela);
    Servicos servicos;
    servicos.relogio = [this] {
        return relogio;
    };
    // The date comes from the clock function the caller passes in, and gravadorFalhaEm is read
    // anew for each writer.
    servicos.novoGravador = [this](const std::function<QDateTime()>& agora) -> std::unique_ptr<GravadorPrf> {
        return std::make_unique<GravadorFalso>(gravados, agora(), gravadorFalhaEm);
    };
    // Shared with the fixture, so a test can set its result and read the recorded paths
    // afterwards.
    servicos.certificador = certificador;
    servicos.abreEndereco = [this](const QUrl& url) {
        abertos.append(url);
        return true;
    };
    tela->geracao().setServicos(std::move(servicos));
}

GerarTest::~GerarTest() = default;

std::int32_t GerarTest::declaracao(const QString& ie, const QString& rs, int ano, int tipo, bool consistente,
                                   const QDateTime& geracao)
{
    // Several declarations may belong to one registration, so the taxpayer is added on first use
    // and its company name is ignored after that.
    if (count(QStringLiteral("tblContribuinte"), QStringLiteral("\"IE\" = '%1'").arg(ie)) == 0) {
        addTaxpayer(ie, rs);
    }
    exec(QStringLiteral("INSERT INTO \"tblDeclaração\" (\"IE\", \"Exercício\", \"Tipo\", \"DeAcordo\", "
                        "\"Consistente\", \"DataGeração\", \"ChaveInterna\") VALUES (?, ?, ?, -1, ?, ?, ?)"),
         {ie, ano, std::int16_t(tipo), consistente,
          geracao.isValid() ? platform::Value(geracao) : platform::Value::null(), QString(32, u'A')});
    // Relies on the row just inserted having the highest number in the table.
    return scalar(QStringLiteral("SELECT max(\"Declaração\") FROM \"tblDeclaração\"")).toLong();
}

void GerarTest::entra()
{
    platform::test::activate(&janela);
    // Focus goes to the outside box first so that the next step is a real entry from outside,
    // which is what makes the screen read its lists.
    fora->setFocus();
    tela->findChild<QTabWidget*>()->setFocus();
    // If focusing the tab widget did not bring the focus into the screen, the current tab's year
    // box takes it; indexes start at 0 and tabs here at 1.
    if (!QvTela::test::hasFocusIn(tela)) {
        exercicio(tela->findChild<QTabWidget*>()->currentIndex() + 1)->setFocus();
    }
}

void GerarTest::mudaAba(int aba)
{
    tela->findChild<QTabWidget*>()->setCurrentIndex(aba - 1);
}

// The tabs' lists share one object name, so the search starts from the tab's own page.
QTreeWidget* GerarTest::lista(int aba) const
{
    auto* abas = tela->findChild<QTabWidget*>();
    return abas->widget(aba - 1)->findChild<QTreeWidget*>(QStringLiteral("LV"));
}

QLineEdit* GerarTest::exercicio(int aba) const
{
    auto* abas = tela->findChild<QTabWidget*>();
    return abas->widget(aba - 1)->findChild<QLineEdit*>(QStringLiteral("txtExercicio"));
}

QStringList GerarTest::coluna(int aba, int coluna) const
{
    QStringList textos;
    for (int i = 0; i < lista(aba)->topLevelItemCount(); ++i) {
        textos.append(lista(aba)->topLevelItem(i)->text(coluna));
    }
    return textos;
}

// Rows match by registration, not by declaration number, so one registration can stand for several
// rows.
void GerarTest::seleciona(int aba, const QStringList& ies)
{
    QTreeWidget* lv = lista(aba);
    lv->clearSelection();
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        if (ies.contains(lv->topLevelItem(i)->text(0))) {
            lv->topLevelItem(i)->setSelected(true);
        }
    }
}

// Needs a tab that has the button; tab 4 has none, and naAba would give null.
void GerarTest::gera(int aba)
{
    QTest::mouseClick(naAba<QPushButton>(aba, "butGerar"), Qt::LeftButton);
}

QStringList GerarTest::arquivosEm(const QString& nome) const
{
    return QDir(pasta(nome)).entryList(QDir::Files, QDir::Name);
}

// An unreadable file and an empty one both give an empty array, so check existence separately
// where it matters.
QByteArray GerarTest::conteudo(const QString& caminho) const
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace Kolvessa::test
