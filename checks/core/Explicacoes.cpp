#include "checks/core/Explicacoes.h"

#include "checks/core/Contexto.h"
#include "checks/core/RegrasCFOPs.h"
#include "checks/core/RegrasContribuinte.h"
#include "checks/core/RegrasInterestaduais.h"
#include "checks/core/RegrasTORLU.h"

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
    // The explainers of the free zone (B), assessment (F, K, L, M, 1, N, W), sub-item details (R, T, P, S)
    // and export registrations (U) join here with their rule groups.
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
