#pragma once

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/testing/ControlWindow.h"
#include "editors/Dovrik/ListaSubitem.h"
#include "editors/Dovrik/tests/OcorrenciasFixture.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <initializer_list>

namespace Dovrik::test {

inline QStringList textos(std::initializer_list<const char16_t*> todos)
{
    QStringList lista;
    for (const char16_t* t : todos) {
        lista << QString::fromUtf16(t);
    }
    return lista;
}

// A sub-item list shown in an active window of its own, with the events it raised.
class ListaAberta : public OcorrenciasFixture {
protected:
    void abre(std::int32_t numero, const QString& grupo, bool proprias = true)
    {
        lista = janela.add(new ListaSubitem);
        QObject::connect(lista, &ListaSubitem::Alterou, [this] { eventos << QStringLiteral("Alterou"); });
        QObject::connect(lista, &ListaSubitem::Sair, [this] { eventos << QStringLiteral("Sair"); });
        lista->setOpPróprias(proprias);
        lista->setNroQOR(numero);
        lista->setGrupoSubitem(grupo);
        janela.show();
    }

    QString celula(int linha, int coluna) const { return lista->grade().TextMatrix(linha, coluna); }

    // The listed rows as "sequence code value", and whether the row has a stored occurrence.
    QStringList linhas() const
    {
        QStringList todas;
        for (int linha = 1; linha <= lista->grade().Rows(); ++linha) {
            todas << celula(linha, 0) + u' ' + celula(linha, 1) + u' ' + celula(linha, 4) +
                         (celula(linha, 5) == u"-1" ? QString() : QStringLiteral(" *"));
        }
        return todas;
    }

    int linhaDe(const QString& codigo) const
    {
        for (int linha = 1; linha <= lista->grade().Rows(); ++linha) {
            if (celula(linha, 1) == codigo) {
                return linha;
            }
        }
        ADD_FAILURE() << "no row for " << codigo.toStdString();
        return 1;
    }

    void seleciona(int linha)
    {
        std::int16_t escolhida = static_cast<std::int16_t>(linha);
        lista->grade().SelecionaLinha(escolhida);
    }

    // Opens the row as a double-click does.
    void abreLinha(const QString& codigo)
    {
        seleciona(linhaDe(codigo));
        lista->abreLinhaAtual();
    }

    QLineEdit* caixaValor() const { return lista->txtValor().findChild<QLineEdit*>(QStringLiteral("Lbl")); }

    // Types into the value box of the row's code, then leaves it.
    void digita(const QString& codigo, const QString& texto)
    {
        abreLinha(codigo);
        ASSERT_TRUE(lista->txtValor().isVisible()) << codigo.toStdString();
        QTest::keyClicks(caixaValor(), texto);
        janela.leave();
    }

    // Before the window: a list that goes with it may still report what it saves.
    QStringList eventos;
    platform::test::ControlWindow janela;
    ListaSubitem* lista = nullptr;
};

} // namespace Dovrik::test
