#pragma once

#include "platform/Value.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace Hulvane {

// Checks one declaration without a screen, and stamps a declaration that has no inconsistency left with its
// authentication code. Both work on the process's run context (Contexto).
//
// The stamp builds the declaration's authentication-mode file in memory, has Rastovel compute the
// authentication code it would end with, and stores the code, the movement flag and the consistent flag in
// the declaration's tblQOR row; no file is written. Errors (platform::Error): those of
// the database and of the writer; 3021 when the declaration has no row; 53 (the installation's file) or the
// missing key; 75 "Erro na geração do código de autenticação." when no code could be computed. A stamp that
// fails writes nothing to the row.
class ConsistirQOR {
public:
    // Stores the three values in the run context, clears the movement, blocking and open-item flags,
    // makes the taxpayer and the reference current (NovaQor/IE/IEAtual, NovaQor/pRef/RefAtual), runs the
    // rules and, when they find nothing, stamps the declaration.
    void VerificaConsistencia(const platform::Value& pvtIE, const platform::Value& pvtRef,
                              const platform::Value& pvtNroQOR);

    // A declaration of a run over several: its taxpayer, its reference "MM/yyyy" and its number.
    struct Declaracao {
        platform::Value ie;
        platform::Value referencia;
        platform::Value numero;
    };
    // VerificaConsistencia of each in turn, in one transaction of the open file so that the stamps share
    // one commit; each declaration is a savepoint of its own. The first failure ends the run: the stamps of
    // the declarations before it are kept, nothing of the failed one is, and its error is raised.
    void VerificaTodas(const QList<Declaracao>& declaracoes);
    // The stamp of the run context's declaration; does nothing when no declaration file is open.
    void GeraConsistencia();

    // The last 32 characters of the file; raises 75 when it is shorter or cannot be read.
    static QString LeCodigoAutenticacao(const QString& caminho);
    // The same of a file's bytes in memory.
    static QString LeCodigoAutenticacao(const QByteArray& arquivo);
    // The installation's key for a declaration whose Ref1 is `ref1`.
    static QByteArray chaveAutenticacao(QDate ref1);
};

} // namespace Hulvane
