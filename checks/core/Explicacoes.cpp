#include "checks/core/Explicacoes.h"

#include "checks/core/Contexto.h"
#include "checks/core/RegrasApuracao.h"
#include "checks/core/RegrasCFOPs.h"
#include "checks/core/RegrasContribuinte.h"
#include "checks/core/RegrasDetalhamento.h"
#include "checks/core/RegrasExportacao.h"
#include "checks/core/RegrasInterestaduais.h"
#include "checks/core/RegrasTORLU.h"
#include "checks/core/RegrasZFMALC.h"

namespace Hulvane {

QString explicaNo(const NoClicado& no)
{
    Permissoes& permissoes = contexto().permissoes;
    const QString letra = no.chave.left(2);
    if (letra == u"H:" || letra == u"I:" || letra == u"Q:" || letra == u"V:" || letra == u"X:" ||
        letra == u"Y:") {
        permissoes.contribuinte = false;
        return ExplicaContribuinte(no.chave.left(1));
    }
    if (letra == u"A:") {
        return ExplicaCFOPs(no.texto);
    }
    if (letra == u"O:") {
        return ExplicaCFOPsX99();
    }
    if (letra == u"C:") {
        return ExplicaSaidasInterestaduais(no.texto);
    }
    if (letra == u"D:") {
        // An entry item may be accepted only when its line is gone.
        const QString texto = ExplicaEntradasInterestaduais(no.texto);
        permissoes.entradasInterestaduais = texto.startsWith(u"Não há");
        return texto;
    }
    if (letra == u"E:" || letra == u"J:") {
        // The key without its letter, its colon and "TORLU-B ".
        return ExplicaTORLU(no.chave.mid(10));
    }
    if (letra == u"B:") {
        // The item's parent node holds its CFOP; the key ends in the state code.
        return ExplicaZFMALC(no.textoPai, no.chave.right(2));
    }
    if (letra == u"F:") {
        // The sub-item code, and whether the occurrence is of own operations: its group node says
        // "Apuração ICMS" for own and "Apuração ICMS-ST-11" for ST.
        return ExplicaApuracao(no.chave.right(6), !no.textoPai.endsWith(u"11"));
    }
    if (letra == u"K:") {
        return permissoes.saldoCredorST ? ExplicaApuracao(no.chave.right(12), false) : QString();
    }
    if (letra == u"L:") {
        return ExplicaApuracao(no.chave.right(17), false);
    }
    if (letra == u"M:") {
        return ExplicaApuracao(no.chave.right(8), false);
    }
    if (letra == u"1:") {
        // The group's text as the node's path gives it: "Pagamentos\Im" for own, "Pagamentos ST" for ST.
        const qsizetype barra = no.caminho.indexOf(u'\\');
        return ExplicaApuracao(barra < 0 ? QString() : no.caminho.mid(barra + 1, 13), false);
    }
    if (letra == u"N:") {
        return ExplicaIEDuplicada();
    }
    if (letra == u"W:") {
        return ExplicaIECentralizadora();
    }
    if (letra == u"R:") {
        return ExplicaDetalhamento();
    }
    if (letra == u"T:") {
        return ExplicaEstrutura();
    }
    if (letra == u"P:") {
        return ExplicaViolacaoBanco();
    }
    if (letra == u"S:") {
        return ExplicaSubstitutos();
    }
    if (letra == u"U:") {
        return ExplicaRegistrosExportacao();
    }
    return {};
}

bool podeAlternar(const QString& chave)
{
    Permissoes& permissoes = contexto().permissoes;
    const QChar letra = chave.isEmpty() ? QChar() : chave.at(0);
    switch (letra.unicode()) {
    case u'A':
    case u'O':
        return permissoes.cfops;
    case u'B':
        return permissoes.zfmAlc;
    case u'C':
        return permissoes.saidasInterestaduais;
    case u'D':
        return permissoes.entradasInterestaduais;
    case u'E':
    case u'J':
        return permissoes.torlu;
    case u'F':
    case u'L':
    case u'M':
    case u'N':
        return permissoes.apuracao;
    case u'K':
        return permissoes.saldoCredorST;
    case u'H':
    case u'I':
    case u'V':
    case u'X':
    case u'Y':
        return permissoes.contribuinte;
    case u'Q':
        // A CNAE refused for the reference is never accepted.
        permissoes.contribuinte = false;
        return false;
    case u'P':
    case u'R':
    case u'S':
    case u'T':
    case u'U':
    case u'W':
        return false;
    default:
        return true;
    }
}

} // namespace Hulvane
