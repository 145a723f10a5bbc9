#pragma once

#include "second/declaration/Kolvessa/Geracao.h"
#include "second/declaration/Kolvessa/Servicos.h"
#include "second/declaration/Kolvessa/qvCtlGerar.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <memory>

class QLineEdit;
class QTreeWidgetItem;

namespace Kolvessa::test {

// What the writer stand-in was asked, one entry per file.
struct ArquivoGravado {
    QString caminho;
    std::int32_t anunciadas = 0;
    QList<std::int32_t> declaracoes;
    QDateTime data;
    bool fechado = false;
};

// Records the calls and, when closed, writes a small file at its name (a line per declaration), so that
// what follows has a file to work on. `falhaEm` > 0 raises at that declaration.
class GravadorFalso final : public GravadorPrf {
public:
    GravadorFalso(QList<ArquivoGravado>& gravados, QDateTime data, int falhaEm);
    void GravaCR01(const QString& NomeArq, std::int32_t QtdDocFiscal, bool Autenticação) override;
    void GravaCR55(std::int32_t prmDeclaração, bool Autenticação) override;
    void close() override;

private:
    QList<ArquivoGravado>& gravados_;
    QDateTime data_;
    int falhaEm_;
};

// Answers `resultado`; on 0 writes the header and the container beside the file, as the library does.
class CertificadorFalso final : public Certificador {
public:
    int certifica(const QString& caminho, const QString& chave) override;

    int resultado = 0;
    QStringList caminhos;
    QStringList chaves;
};

// The screen on a window with a box outside it, over the current database, with the clock at
// 10/12/2002 14:30:05, the stand-ins for the writer and the certification, and the browser recorded.
class GerarTest : public QvTela::test::QvTelaTest {
protected:
    GerarTest();
    ~GerarTest() override;

    // A declaration of a taxpayer (made once, with that company name); gives its number.
    std::int32_t declaracao(const QString& ie, const QString& rs, int ano, int tipo, bool consistente,
                            const QDateTime& geracao = {});
    // Shows the window and moves the focus into the screen from the box outside.
    void entra();
    void mudaAba(int aba);

    QTreeWidget* lista(int aba) const;
    QLineEdit* exercicio(int aba) const;
    template <typename W> W* naAba(int aba, const char* nome) const;
    // The texts of one column of a list, top to bottom.
    QStringList coluna(int aba, int coluna) const;
    // Selects the rows whose state registration is among `ies` (and only them).
    void seleciona(int aba, const QStringList& ies);
    void gera(int aba);

    QString pasta(const QString& nome) const { return env.documentsDir() + QStringLiteral("/QV/") + nome; }
    QStringList arquivosEm(const QString& nome) const;
    QByteArray conteudo(const QString& caminho) const;

    static const QDateTime Agora;

    QWidget janela;
    QLineEdit* fora = nullptr;
    qvCtlGerar* tela = nullptr;
    QList<ArquivoGravado> gravados;
    int gravadorFalhaEm = 0;
    std::shared_ptr<CertificadorFalso> certificador = std::make_shared<CertificadorFalso>();
    QList<QUrl> abertos;
    QDateTime relogio = Agora;
};

template <typename W> W* GerarTest::naAba(int aba, const char* nome) const
{
    const auto todos = tela->findChildren<W*>(QString::fromUtf8(nome));
    for (W* w : todos) {
        if (w->parentWidget() == lista(aba)->parentWidget()) {
            return w;
        }
    }
    return nullptr;
}

} // namespace Kolvessa::test
