/*
 * Checks one declaration and, when the check adds no finding, stamps it with a key taken from a
 * certified file. VerificaConsistencia fills the shared run state, runs the check and calls
 * GeraConsistencia, which writes the scratch file, has it certified, reads the key from its end
 * and only then edits the row. The writer and the certifier are replaceable functions, chosen when
 * the object is made.
 */
#include "second/declaration/Sulvarn/core/ConsisteQV.h"

#include "certify/Lumbrin/Lumbrin.h"
#include "platform/ContextKeys.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "second/declaration/Sulvarn/core/EscritorAutenticacao.h"
#include "second/declaration/Sulvarn/core/EstadoConsistencia.h"
#include "second/declaration/Sulvarn/core/RConsistencia.h"

#include <QFile>

namespace Sulvarn {

namespace {

constexpr qint64 TamanhoChave = 32;

// Shared by the whole process and empty unless a ParaTestes object lives; an empty one selects the
// real function.
ConsisteQV::Escritor escritorEmTeste;
ConsisteQV::Certificador certificadorEmTeste;

QString fonte()
{
    return QStringLiteral("Sulvarn.ConsisteQV");
}

} // namespace

FalhaChaveInterna::FalhaChaveInterna()
    : platform::Error(platform::errc::PathFileAccess, fonte(), QStringLiteral("Erro na geração da chave interna."))
{}

// The functions are copied here, so an object keeps the ones it was made with even after the
// ParaTestes object is gone.
ConsisteQV::ConsisteQV()
    : ConsisteQV(escritorEmTeste ? escritorEmTeste : escritorPadrao(),
                 certificadorEmTeste ? certificadorEmTeste : certificadorPadrao())
{}

ConsisteQV::ConsisteQV(Escritor escritor, Certificador certificador)
    : escritor_(std::move(escritor))
    , certificador_(std::move(certificador))
{}

ConsisteQV::ParaTestes::ParaTestes(Escritor escritor, Certificador certificador)
{
    escritorEmTeste = std::move(escritor);
    certificadorEmTeste = std::move(certificador);
}

ConsisteQV::ParaTestes::~ParaTestes()
{
    // Empties the slots instead of restoring earlier ones, so two ParaTestes objects must not
    // overlap.
    escritorEmTeste = {};
    certificadorEmTeste = {};
}

ConsisteQV::Escritor ConsisteQV::escritorPadrao()
{
    return &escreveAutenticacao;
}

ConsisteQV::Certificador ConsisteQV::certificadorPadrao()
{
    return [](const QByteArray& caminho, const QByteArray& chave) {
        return Lumbrin::f_certifica(caminho.constData(), chave.constData());
    };
}

void ConsisteQV::VerificaConsistencia(const platform::Value& pvtIE, const platform::Value& pvtExercicio,
                                      const platform::Value& pvtDeclaracao)
{
    EstadoConsistencia& e = estado();
    e.IE = pvtIE;
    e.Declaracao = pvtDeclaracao;
    platform::Settings::write(platform::context::QvExercicioAtual, pvtExercicio.textOrEmpty());
    // The check takes no arguments and works on the run state, which is why the state is filled
    // first. Any other result skips the stamp.
    if (executaVerificacao() == 0) {
        // Set again after the run, so that the stamp works on the caller's declaration whatever
        // the run left in the shared state.
        e.IE = pvtIE;
        e.Declaracao = pvtDeclaracao;
        GeraConsistencia();
    }
}

void ConsisteQV::GeraConsistencia()
{
    EstadoConsistencia& e = estado();
    const auto banco = e.leBanco();
    if (!banco) {
        throw platform::Error(91, fonte(), QStringLiteral("Não há banco de dados aberto."));
    }
    const platform::Value numero = e.numeroDeclaracao();
    // The row is looked up before any file is written, so an unknown declaration fails without
    // touching the scratch file.
    auto declaracao = platform::db::Recordset::matching(banco, QStringLiteral("tblDeclaração"),
                                                        {{QStringLiteral("Declaração"), numero}});
    if (numero.isNull() || declaracao.eof()) {
        throw platform::Error(platform::errc::NoCurrentRecord, fonte(),
                              QStringLiteral("A declaração %1 não existe no arquivo.").arg(e.Declaracao.textOrEmpty()));
    }

    const QString caminho = caminhoTemporario();
    // A leftover file must go first: the key is read from the end of whatever stands at this path,
    // and an old one could pass for new.
    if (QFile::exists(caminho) && !QFile::remove(caminho)) {
        throw FalhaChaveInterna();
    }
    escritor_(caminho, numero.toLong());
    // The writer has closed the file: every record is on disk before the library reads it.
    if (certificador_(QFile::encodeName(caminho), chave()) != 0) {
        throw FalhaChaveInterna();
    }
    const QString chaveInterna = LeChaveInterna(caminho);

    // Editing starts only once the key is in hand, so each failure above leaves the row as it was;
    // key and flag are stored in one update.
    declaracao.edit();
    declaracao.setField(QStringLiteral("ChaveInterna"), chaveInterna);
    declaracao.setField(QStringLiteral("Consistente"), true);
    declaracao.update();
}

QString ConsisteQV::caminhoTemporario()
{
    // Worked out once per process, so successive stamps reuse the same path.
    static const QString caminho = platform::Paths::scratchFile(QStringLiteral("tempXYZ.prf"));
    return caminho;
}

QString ConsisteQV::LeChaveInterna(const QString& caminho)
{
    QFile arquivo(caminho);
    // The size test keeps the seek from going negative: a 40-byte file is read from offset 8, one
    // of exactly 32 from 0, and a shorter one raises.
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() < TamanhoChave ||
        !arquivo.seek(arquivo.size() - TamanhoChave)) {
        throw FalhaChaveInterna();
    }
    const QByteArray lida = arquivo.read(TamanhoChave);
    if (lida.size() != TamanhoChave) {
        throw FalhaChaveInterna();
    }
    // Latin-1 turns each byte into one character, so 32 bytes stay 32 characters.
    return QString::fromLatin1(lida);
}

QByteArray ConsisteQV::chave()
{
    return platform::Installation::value(platform::Installation::QvCertificationKey).toLatin1();
}

} // namespace Sulvarn
