#pragma once

#include "platform/Error.h"
#include "platform/Value.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace Sulvarn {

// The internal key could not be made: the declaration's row was not touched. Its message is the one the
// user is shown, "Erro na geração da chave interna.".
class FalhaChaveInterna : public platform::Error {
public:
    FalhaChaveInterna();
};

// The check of one QV declaration without a screen, and the stamp of a declaration that has no open
// finding: the declaration is written in authentication mode to the scratch file tempXYZ.prf, the
// certification library appends its keyed digest (and writes tempXYZ.HDR and tempXYZ.KWT beside it), and
// the last 32 characters of the file are stored as ChaveInterna with Consistente True. Both work on the
// run state (EstadoConsistencia).
//
// The file is complete and closed before it is certified. The three files stay in the process's scratch
// folder after the run; the next stamp deletes the declaration file first.
class ConsisteQV {
public:
    // Writes declaration `numero` in authentication mode at `caminho`; the file is whole and closed when
    // it returns. Raises on any failure.
    using Escritor = std::function<void(const QString& caminho, std::int32_t numero)>;
    // The certification library's f_certifica: 0 on success.
    using Certificador = std::function<int(const QByteArray& caminho, const QByteArray& chave)>;

    // The declaration file writer and Lumbrin, unless a test put stand-ins in their place.
    ConsisteQV();
    ConsisteQV(Escritor escritor, Certificador certificador);

    // Makes the three values current (the year also in QV/Exercicio/ExercicioAtual), runs the check's
    // groups and, when they add nothing at all, stamps the declaration. The caller reads the outcome from
    // the list or from the stored Consistente.
    void VerificaConsistencia(const platform::Value& pvtIE, const platform::Value& pvtExercicio,
                              const platform::Value& pvtDeclaracao);
    // The stamp of the run state's declaration. Raises FalhaChaveInterna when the certification fails or
    // leaves no key, and the writer's or the database's errors; in every case the row is left as it was.
    void GeraConsistencia();

    // The scratch declaration file of this process.
    static QString caminhoTemporario();
    // The 32 characters that end the file; FalhaChaveInterna when it is shorter or cannot be read.
    static QString LeChaveInterna(const QString& caminho);
    // The installation's certification key of the internal key.
    static QByteArray chave();

    // For tests: every ConsisteQV made while the object lives takes these in place of the real ones (an
    // empty function keeps the real one).
    class ParaTestes {
    public:
        ParaTestes(Escritor escritor, Certificador certificador);
        ~ParaTestes();
        ParaTestes(const ParaTestes&) = delete;
        ParaTestes& operator=(const ParaTestes&) = delete;
    };

    // The real writer: the declaration file writer's records 01 and 55, then its close.
    static Escritor escritorPadrao();
    static Certificador certificadorPadrao();

private:
    Escritor escritor_;
    Certificador certificador_;
};

} // namespace Sulvarn
