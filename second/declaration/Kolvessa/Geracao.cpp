/*
 * Turns the declarations selected in one tab's list into files ready to send and marks them as
 * generated. Gerar takes the next name from the counter and hands it to GeraArquivos, which writes
 * the .prf in the work folder, certifies it and has PoeNaSaidaEMarca put the results in the output
 * folder; tabs 2 and 3 add a database copy. Failures on the way travel as Falha or platform::Error
 * up to Gerar, which shows them and reads the list again. The selection must last until the
 * marking, since the writer, the database copy and the marking each read it anew from the list.
 */
#include "second/declaration/Kolvessa/Geracao.h"

#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Transmission.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Titulos.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/database/MantemDB.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

namespace Kolvessa {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::msgBox;
namespace transmissao = platform::db::transmission;

namespace {

using platform::atencao;

// selectedItems() promises no row order, so the rows are walked from top to bottom. Called after
// the list is sorted by ColunaIE, this gives the .prf records and the marking the same order. Only
// top-level rows are looked at, so a nested row would be left out.
QList<QTreeWidgetItem*> selecionadasEmOrdem(const QTreeWidget& lista)
{
    QList<QTreeWidgetItem*> linhas;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        if (lista.topLevelItem(i)->isSelected()) {
            linhas.append(lista.topLevelItem(i));
        }
    }
    return linhas;
}

} // namespace

// A step on the files that failed: what the user is told.
struct Geracao::Falha {
    // The complete text, file name included: Gerar shows it as it stands and adds nothing.
    QString mensagem;
};

// Tab 1 has no case of its own: it falls under the default with every other number, so a new tab
// needs its own case or it would share the counter and the folders of the normal declarations.
PastasDaAba pastasDaAba(int aba)
{
    switch (aba) {
    case 2:
        return {QStringLiteral("TSubst"), QStringLiteral("LogSubst"), QStringLiteral("DS")};
    case 3:
        return {QStringLiteral("TColigida"), QStringLiteral("LogColig"), QStringLiteral("DC")};
    default:
        return {QStringLiteral("TNormal"), QStringLiteral("LogNorm"), QStringLiteral("DN")};
    }
}

QString pastaDoPrograma()
{
    return platform::Paths::outputDir(QStringLiteral("QV"));
}

// Starts with the system's services; setServicos can replace them before a generation, because
// each step reads servicos_ at the moment it needs it.
Geracao::Geracao()
    : servicos_(Servicos::padrao())
    , importa_(std::make_unique<Vorlaine::ImportaExporta>())
{}

// Defined here and not in the header because destroying importa_ needs the full type
// ImportaExporta, which the header only forward-declares.
Geracao::~Geracao() = default;

void Geracao::Gerar(int aba, QTreeWidget& lista, const std::function<void()>& CarregaLista)
{
    const PastasDaAba pastas = pastasDaAba(aba);
    const QString programa = pastaDoPrograma();
    const QString trabalho = programa + u'/' + pastas.trabalho;

    // Kept as a member because GravaArquivoPrf announces this number in the master record. It is
    // set before the test, so a call with nothing selected leaves it at 0.
    QtdSelecionadas_ = static_cast<std::int32_t>(lista.selectedItems().size());
    if (QtdSelecionadas_ == 0) {
        msgBox(QStringLiteral("Não foi selecionado nenhuma declaração para realizar esta operação!"),
               Buttons::Ok, Icon::Critical, atencao());
        return;
    }
    // The name comes before any file is touched, so that a counter that gives none changes nothing.
    const transmissao::NextName nome = transmissao::nextName(pastas.codigo, servicos_.relogio().date(),
                                                             trabalho + QStringLiteral("/Conta.txt"));
    if (!nome.valid()) {
        msgBox(nome.error, Buttons::Ok, Icon::Critical, atencao());
        return;
    }

    // GeraArquivos reports by raising, or by returning early after a failed certification. In
    // these cases and on success control reaches the reload below, whereas the two refusals above
    // return without touching the list.
    try {
        GeraArquivos(aba, lista, pastas, nome.name);
    } catch (const Falha& falha) {
        msgBox(falha.mensagem, Buttons::Ok, Icon::Critical, atencao());
    } catch (const platform::Error& erro) {
        msgBox(erro.message(), Buttons::Ok, Icon::Critical, atencao());
    }
    // Sorting goes off before the reload: with it on, Qt would place each new row by the sorted
    // column instead of keeping the order in which the rows are read.
    lista.setSortingEnabled(false);
    CarregaLista();
}

void Geracao::GeraArquivos(int aba, QTreeWidget& lista, const PastasDaAba& pastas, const QString& nome)
{
    const QString programa = pastaDoPrograma();
    const QString saida = programa + u'/' + pastas.saida;
    const QString trabalho = programa + u'/' + pastas.trabalho;
    transmissao::makeFolder(trabalho);
    transmissao::makeFolder(saida);
    // The previous generation's files go here, before the new ones exist, so a later failure
    // leaves the output folder without them. Both folders are made first, as the steps below write
    // into them.
    transmissao::emptyFolder(saida);
    // The counter is written before the first file that bears the name. If a later step fails
    // after DN0212001 is taken, the files left in the work folder keep a name no later generation
    // uses.
    transmissao::writeCounter(trabalho + QStringLiteral("/Conta.txt"), nome);
    const QString prf = trabalho + u'/' + nome + QStringLiteral(".prf");
    transmissao::removeFile(prf);

    // Sorts the widget itself, not a copy, because selecionadasEmOrdem follows the rows as they
    // stand. The comparison is by the text of the column.
    lista.sortItems(ColunaIE, Qt::AscendingOrder);
    GravaArquivoPrf(prf, lista);
    // A false result ends the generation before anything is put in the output folder or marked; a
    // key that cannot be read raises a Falha instead.
    if (!CertificaArquivo(prf)) {
        msgBox(QStringLiteral(
                   "Houve problemas na geração do arquivo. Por favor, contacte o pessoal de suporte."),
               Buttons::Ok, Icon::None, atencao());
        return;
    }
    const QString kwt = saida + u'/' + nome + QStringLiteral(".KWT");
    const QString mdb = saida + u'/' + nome + QStringLiteral(".mdb");
    // Tab 1 delivers the container alone. The other tabs also deliver the database copy, and both
    // pairs go in a single call so that they arrive together.
    if (aba == 1) {
        PoeNaSaidaEMarca(lista, trabalho, saida, {{trabalho + u'/' + nome + QStringLiteral(".KWT"), kwt}});
    } else {
        // The database copy is built in this process's scratch folder and goes into the output folder with
        // the container: the folder meant for sending never holds one without the other, nor the copy's
        // scratch files.
        const QString rascunho = platform::Paths::scratchFile(nome + QStringLiteral(".mdb"));
        // The scratch copy has to go whether the copying or the delivery fails, so it is removed
        // here and the same exception passed on to Gerar. Removing a file CopiaBanco has already
        // deleted does no harm.
        try {
            CopiaBanco(lista, rascunho, mdb);
            PoeNaSaidaEMarca(lista, trabalho, saida,
                             {{trabalho + u'/' + nome + QStringLiteral(".KWT"), kwt}, {rascunho, mdb}});
        } catch (...) {
            QFile::remove(rascunho);
            throw;
        }
        QFile::remove(rascunho);
    }

    const QString pastaMostrada = programa + u'/' + pastas.saida;
    // An address that is missing or not to be opened is told when the user asks to open it.
    const transmissao::Portal portal = transmissao::portal(platform::Installation::QvPortalAddress);
    const QString& endereco = portal.address;
    if (aba == 1) {
        if (msgBox(QStringLiteral("O arquivo ") + nome + QStringLiteral(".KWT foi gerado com sucesso no ") +
                       QStringLiteral("diretório ") + QStringLiteral("\r\n") + pastaMostrada +
                       QStringLiteral(". ") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("Deseja salvar o arquivo, também, em um outro local?"),
                   Buttons::YesNo, Icon::None,
                   QStringLiteral("O arquivo ") + nome + QStringLiteral(".KWT foi gerado com sucesso!"),
                   2) == Answer::Yes) {
            // The path chosen is used as it is for the single file, while the branch for two files
            // below derives both targets from it.
            if (const std::optional<QString> destino = EscolheOutroLocal(nome)) {
                SalvaEmOutroLocal({{kwt, *destino}});
            }
        }
        if (msgBox(QStringLiteral("Deseja abrir a página ") + endereco + QStringLiteral(", ") +
                       QStringLiteral("\r\n") +
                       QStringLiteral("utilizando o navegador padrão, para realizar a transmissão?"),
                   Buttons::YesNo, Icon::None, atencao()) == Answer::Yes) {
            AbrePortal(portal);
        }
        return;
    }

    if (msgBox(QStringLiteral("Os arquivos ") + nome + QStringLiteral(".KWT e ") + nome +
                   QStringLiteral(".MDB, ") + QStringLiteral("foram gerados com sucesso no diretório ") +
                   QStringLiteral("\r\n") + pastaMostrada + QStringLiteral(". ") +
                   QStringLiteral("\r\n\r\n") +
                   QStringLiteral("Deseja salvar os arquivos, também, em um outro local?"),
               Buttons::YesNo, Icon::None,
               QStringLiteral("Os arquivos ") + nome + QStringLiteral(".KWT e ") + nome +
                   QStringLiteral(".MDB foram gerados com sucesso!"),
               2) == Answer::Yes) {
        if (const std::optional<QString> destino = EscolheOutroLocal(nome)) {
            // The copies take the chosen folder and name, each with its own extension.
            const QFileInfo escolhido(*destino);
            // completeBaseName drops only the last extension: a choice of "copia.2.KWT" gives
            // "copia.2.MDB" and "copia.2.KWT" in the same folder.
            const QString base = escolhido.path() + u'/' + escolhido.completeBaseName();
            SalvaEmOutroLocal({{mdb, base + QStringLiteral(".MDB")}, {kwt, base + QStringLiteral(".KWT")}});
        }
    }
    // Substitutive declarations end with instructions to take the files to the tax office, so the
    // portal is not offered; tab 3 gets the question about the portal instead.
    if (aba == 2) {
        msgBox(QStringLiteral("Caro usuário. ") + QStringLiteral("\r\n\r\n") +
                   QStringLiteral("Encaminhe os arquivos ") + nome + QStringLiteral(".KWT e ") + nome +
                   QStringLiteral(".MDB, que estão na pasta ") + pastaMostrada +
                   QStringLiteral(", juntamente com os relatórios associados, ") +
                   QStringLiteral("para o Posto Fiscal de sua jurisdição, a fim de obter o ") +
                   QStringLiteral("deferimento da Substitutiva da Declaração do Vardeno.") +
                   QStringLiteral("\r\n\r\n") +
                   QStringLiteral("Os relatórios associados a essa Declaração Substitutiva, ") +
                   QStringLiteral("com exceção do relatório de Cadastro do Contribuinte, ") +
                   QStringLiteral("devem, obrigatoriamente, possuir um código de autenticação ") +
                   QStringLiteral("com 32 posições em sua parte superior."),
               Buttons::Ok, Icon::None, atencao());
    } else if (msgBox(QStringLiteral("Deseja abrir a página ") + QStringLiteral("\r\n") + endereco +
                          QStringLiteral(" ") + QStringLiteral("\r\n") +
                          QStringLiteral("utilizando o navegador padrão para realizar a transmissão?"),
                      Buttons::YesNo, Icon::None, atencao()) == Answer::Yes) {
        AbrePortal(portal);
    }
}

void Geracao::GravaArquivoPrf(const QString& caminho, const QTreeWidget& lista)
{
    // Calling an empty std::function would raise std::bad_function_call, which Gerar does not
    // catch, so the missing writer is turned into a Falha first.
    if (!servicos_.novoGravador) {
        throw Falha{
            QStringLiteral("O arquivo %1 não pôde ser gravado: o gerador do arquivo da declaração não "
                           "está disponível.")
                .arg(caminho)};
    }
    try {
        const std::unique_ptr<GravadorPrf> gravador = servicos_.novoGravador(servicos_.relogio);
        // The master record comes first and announces how many records follow: with three rows
        // selected it says 3 and the loop writes three. The two numbers agree only while the
        // selection stays as Gerar counted it.
        gravador->GravaCR01(caminho, QtdSelecionadas_, false);
        for (const QTreeWidgetItem* linha : selecionadasEmOrdem(lista)) {
            gravador->GravaCR55(linha->text(ColunaDeclaracao).toInt(), false);
        }
        // Must be called after the last record, since the file is complete only then. When a
        // record raises, this line is skipped and the writer is destroyed without it.
        gravador->close();
    } catch (const platform::Error& erro) {
        throw Falha{
            QStringLiteral("O arquivo %1 não pôde ser gravado:\r\n\r\n%2").arg(caminho, erro.message())};
    }
}

bool Geracao::CertificaArquivo(const QString& caminho)
{
    // The key is read in a lambda so that chave can be const while a failed read still becomes a
    // Falha naming the file. The call to the certifier stays outside this try.
    const QString chave = [&] {
        try {
            return chaveDeCertificacao();
        } catch (const platform::Error& erro) {
            throw Falha{QStringLiteral("O arquivo %1 não pôde ser certificado:\r\n\r\n%2")
                            .arg(caminho, erro.message())};
        }
    }();
    return static_cast<std::int16_t>(servicos_.certificador->certifica(caminho, chave)) == 0;
}

// Copies one declaration, the first selected, into a new database. The list must have a selection,
// which Gerar has checked; the screen lets tabs 2 and 3 select a single row.
void Geracao::CopiaBanco(const QTreeWidget& lista, const QString& destino, const QString& nomeado)
{
    const QList<QTreeWidgetItem*> selecionadas = lista.selectedItems();
    const QTreeWidgetItem& linha = *selecionadas.first();
    Marsolt::MantemDB mantem;
    // Closes the database before deleting it, as an open file may refuse deletion, and returns the
    // Falha for the caller to throw. The message names nomeado because the scratch path would mean
    // nothing to the user.
    const auto naoCopiada = [&](const QString& motivo) {
        mantem.Db_close(destino);
        QFile::remove(destino);
        return Falha{QStringLiteral("A cópia da declaração no arquivo %1 não pôde ser feita:\r\n\r\n%2")
                         .arg(nomeado, motivo)};
    };
    Vorlaine::Resultado resultado;
    try {
        mantem.NovoArquivo(destino);
        mantem.Db_Open(destino);
        resultado = importa_->ImportarExportar(
            Marsolt::AbreBancoAtual().nome, destino, linha.text(ColunaDeclaracao), linha.text(ColunaIE),
            QStringLiteral("Exportar"), linha.text(ColunaExercicio), QString());
    } catch (const platform::Error& erro) {
        throw naoCopiada(erro.message());
    }
    // The export can also fail without raising, in which case the reason comes in the result; both
    // ways end in the same cleanup.
    if (!resultado.copiada()) {
        throw naoCopiada(resultado.motivo);
    }
    // Closed before returning, because the caller goes on to deliver this file and then deletes
    // it.
    mantem.Db_close(destino);
}

std::optional<QString> Geracao::EscolheOutroLocal(const QString& nome)
{
    platform::FileRequest pedido;
    pedido.folder = QDir::homePath();
    pedido.fileName = nome;
    pedido.filter = QStringLiteral("Todos os arquivos (*);;Arquivos para Transmissão (*.KWT)");
    pedido.selectedFilter = QStringLiteral("Arquivos para Transmissão (*.KWT)");
    pedido.defaultSuffix = QStringLiteral("KWT");
    std::optional<QString> escolhido = platform::Dialogs::current().saveFileName(pedido);
    // An empty path is treated like a cancelled dialog, so callers have one case to test and never
    // copy to an empty name.
    if (escolhido && escolhido->isEmpty()) {
        return std::nullopt;
    }
    return escolhido;
}

// Asks once for all targets that exist: one gives "O arquivo %1 já existe.", two are joined with "
// e " in the plural. Any answer but Yes copies nothing, not even to targets that are free.
void Geracao::SalvaEmOutroLocal(const QList<std::pair<QString, QString>>& copias)
{
    QStringList existentes;
    for (const auto& [origem, destino] : copias) {
        if (QFileInfo::exists(destino)) {
            existentes.append(destino);
        }
    }
    if (!existentes.isEmpty() &&
        msgBox((existentes.size() == 1 ? QStringLiteral("O arquivo %1 já existe.")
                                       : QStringLiteral("Os arquivos %1 já existem."))
                       .arg(existentes.join(QStringLiteral(" e "))) +
                   QStringLiteral("\r\n\r\nDeseja substituí-lo") +
                   (existentes.size() == 1 ? QString() : QStringLiteral("s")) + u'?',
               Buttons::YesNo, Icon::Exclamation, atencao(), 2) != Answer::Yes) {
        return;
    }
    for (const auto& [origem, destino] : copias) {
        // The files in the output folder are whole whatever becomes of this copy: the generation goes on.
        try {
            transmissao::copyOver(origem, destino);
        } catch (const platform::Error& erro) {
            msgBox(erro.message(), Buttons::Ok, Icon::Critical, atencao());
        }
    }
}

// The address is checked only here, after the files are delivered, so a refused one costs the user
// a message and not the generation.
void Geracao::AbrePortal(const transmissao::Portal& portal)
{
    if (!portal.allowed()) {
        msgBox(portal.refusal, Buttons::Ok, Icon::Exclamation, atencao());
        return;
    }
    servicos_.abreEndereco(portal.url);
}

void Geracao::PoeNaSaidaEMarca(const QTreeWidget& lista, const QString& trabalho, const QString& saida,
                                const QList<std::pair<QString, QString>>& arquivos)
{
    const Marsolt::BancoAtual& banco = Marsolt::AbreBancoAtual();
    // The delivery below dereferences banco.banco, so a database that is not open has to stop
    // here, before any file moves.
    if (!banco.aberto()) {
        throw Falha{QStringLiteral("O banco de dados atual não está aberto: nenhum arquivo foi posto na pasta "
                                   "%1 e nenhuma declaração foi marcada como gerada.")
                        .arg(saida)};
    }
    // Read once, so that all rows of this generation carry the same DataGeração and deliver
    // receives exactly the value written in them.
    const QDateTime agora = servicos_.relogio();
    // Handed to deliver as a callback instead of being run here, so that the marking happens
    // within the same step as the files' arrival. It returns the numbers of the declarations it
    // marked.
    const auto marca = [&] {
        using F = Marsolt::declaracao::Field;
        declaracao_.DBIndex(banco.nome);
        QList<std::int32_t> marcadas;
        for (const QTreeWidgetItem* linha : selecionadasEmOrdem(lista)) {
            // The record is found by IE and fiscal year; its number is then read from the record
            // itself and not from the list's column.
            declaracao_.Fetch(linha->text(ColunaIE), linha->text(ColunaExercicio).toInt());
            declaracao_.set(F::Transmitida, true);
            declaracao_.set(F::DataGeração, agora);
            declaracao_.Update();
            marcadas.append(declaracao_.get(F::Declaração).toLong());
        }
        return marcadas;
    };
    transmissao::deliver(*banco.banco,
                         {trabalho, saida, QStringLiteral("tblDeclaração"), QStringLiteral("Declaração"),
                          QStringLiteral("DataGeração"), agora, arquivos},
                         marca);
}

} // namespace Kolvessa
