#pragma once

#include "platform/ContextKeys.h"
#include "platform/Installation.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "second/data/tests/QvTest.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <cstdint>

namespace Sulvarn::test {

// An amount as typed: "1.000,00".
inline platform::Value R(const char* texto)
{
    return *platform::parseMoney(QString::fromUtf8(texto));
}

inline QString t(const char16_t* texto)
{
    return QString::fromUtf16(texto);
}

// The QV database of a test with one taxpayer, and helpers that write a declaration's rows as the entry
// screens do. Every test starts from a fresh run state.
class SulvarnTest : public Marsolt::test::QvDatabaseTest {
protected:
    static constexpr auto Chave = "0123456789ABCDEF0123456789ABCDEF";

    SulvarnTest()
    {
        EstadoConsistencia::resetForTests();
        env.setInstallationValue(platform::Installation::QvCertificationKey.toString(), QString::fromLatin1(Chave));
        exec(t(uR"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ", "CNAE")
                   VALUES ('123456785119', 'EMPRESA', '11.222.333/0001-81', '1234-5/67'))"));
    }
    ~SulvarnTest() override { EstadoConsistencia::resetForTests(); }

    // A declaration of that year, made current in the run state and in the settings.
    std::int32_t declaracao(int ano, int deAcordo = -1)
    {
        exec(t(uR"(INSERT INTO "tblDeclaração" ("IE", "Exercício", "Tipo", "DeAcordo") VALUES ('123456785119', ?, 1, ?))"),
             {static_cast<std::int16_t>(ano), static_cast<std::int16_t>(deAcordo)});
        const std::int32_t numero = scalar(t(uR"(SELECT max("Declaração") FROM "tblDeclaração")")).toLong();
        estado().Declaracao = numero;
        platform::Settings::write(platform::context::QvExercicioAtual, QString::number(ano));
        return numero;
    }
    void regime(std::int32_t d, int mes, int regTrib)
    {
        exec(t(uR"(INSERT OR REPLACE INTO "tblReferência" ("Declaração", "Ref", "RegTrib") VALUES (?, ?, ?))"),
             {d, static_cast<std::int16_t>(mes), static_cast<std::int16_t>(regTrib)});
    }
    // A month's rows hang on its reference row: an ME month unless the test chose its regime first.
    void mes(std::int32_t d, int mes)
    {
        exec(t(uR"(INSERT OR IGNORE INTO "tblReferência" ("Declaração", "Ref", "RegTrib") VALUES (?, ?, 0))"),
             {d, static_cast<std::int16_t>(mes)});
    }
    void entradas(std::int32_t d, int ref, const char* interna, const char* inter, const char* imposto)
    {
        mes(d, ref);
        const int mes = ref;
        exec(t(uR"(INSERT INTO "tblEntradas" ("Declaração", "Ref", "EntradaInterna", "EntradaInter", "ImpAquisição")
                   VALUES (?, ?, ?, ?, ?))"),
             {d, static_cast<std::int16_t>(mes), R(interna), R(inter), R(imposto)});
    }
    void saidas(std::int32_t d, int mes, const char* interna, const char* inter, const char* devido,
                const char* internaNtrib = "0", const char* interNtrib = "0")
    {
        this->mes(d, mes);
        exec(t(uR"(INSERT INTO "tblSaídas" ("Declaração", "Ref", "SaídaInterna", "SaídaInter", "ImpDevido",
                   "SaídaInternaNtrib", "SaídaInterNtrib", "TribIss") VALUES (?, ?, ?, ?, ?, ?, ?, 0))"),
             {d, static_cast<std::int16_t>(mes), R(interna), R(inter), R(devido), R(internaNtrib), R(interNtrib)});
    }
    // A state row: values in the order ValorContábil_1, ValorContábil_2, BaseCálculo_1, BaseCálculo_2,
    // Imposto, Outras, ICMSCobradoST, PetróleoEnergia, OutrosProdutos.
    void detalhe(std::int32_t d, int mes, int tipo, const char* uf, std::initializer_list<const char*> valores)
    {
        QList<platform::Value> p{d, static_cast<std::int16_t>(mes), static_cast<std::int16_t>(tipo),
                                 QString::fromLatin1(uf)};
        for (const char* v : valores) {
            p.append(R(v));
        }
        exec(t(uR"(INSERT INTO "tblDetalhesInterUFs" ("Declaração", "Ref", "Tipo", "UF", "ValorContábil_1",
                   "ValorContábil_2", "BaseCálculo_1", "BaseCálculo_2", "Imposto", "Outras", "ICMSCobradoST",
                   "PetróleoEnergia", "OutrosProdutos") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
             p);
    }
    void torlu(std::int32_t d, const char* codigo, const char* municipio, const char* valor)
    {
        exec(t(uR"(INSERT INTO "tblTORLU" ("Declaração", "CódTORLU", "Município", "Valor") VALUES (?, ?, ?, ?))"),
             {d, QString::fromLatin1(codigo), QString::fromLatin1(municipio), R(valor)});
    }

    // The fixture that raises one finding of each interstate kind, three of the municipal share and the
    // framing one: March EPPA entries without detail, October EPPB exits over the tax cap.
    std::int32_t catalogo(int ano)
    {
        const std::int32_t d = declaracao(ano);
        regime(d, 3, 1);
        entradas(d, 3, "1.000,00", "500,00", "100,00");
        regime(d, 10, 2);
        saidas(d, 10, "0", "450,00", "100,00", "0", "50,00");
        detalhe(d, 10, 1, "35", {"300,00", "200,00", "250,00", "150,00", "200,00", "50,00", "50,00", "0", "0"});
        for (const char* m : {"11001", "11002", "11003"}) {
            torlu(d, "2.4", m, "0");
        }
        torlu(d, "1.1", "11001", "100,00");
        torlu(d, "1.1", "11001", "200,00");
        torlu(d, "3.7", "11001", "100,00");
        return d;
    }

    // The list as the rules left it.
    static QList<QStringList> itens() { return estado().itens.partes(); }
    platform::Value campo(std::int32_t d, const char16_t* coluna)
    {
        return scalar(t(uR"(SELECT "%1" FROM "tblDeclaração" WHERE "Declaração" = ?)").arg(t(coluna)), {d});
    }
};

// The QV fixture file of the certification tests: a well-formed declaration file as the writer makes one.
inline void escritorDeTeste(const QString& caminho, std::int32_t)
{
    QFile::copy(QString::fromUtf8(SULVARN_QV_FIXTURE), caminho);
    QFile(caminho).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

inline QByteArray ultimos32(const QString& caminho)
{
    QFile arquivo(caminho);
    arquivo.open(QIODevice::ReadOnly);
    return arquivo.readAll().right(32);
}

} // namespace Sulvarn::test
