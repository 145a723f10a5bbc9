/*
 * Turns the selected rows of a declaration list into a certified transmission file and marks those
 * declarations in the database. `gera` picks the constants of the declaration type and hands over
 * to `geraArquivo`, which reserves a name, prepares the folders, has the .prf written and
 * certified, and then passes the copies and the marks to a single delivery. The writer takes its
 * rows from the hidden list `Lord`, which `MontaLord` refills from the selection, so the order of
 * `Lord` is the order of the declarations in the file. A failure before the delivery leaves the
 * declarations unmarked; the second copy and the portal page come after it and have no effect on
 * the marks.
 */
#include "transmit/Nestrel/GeracaoArquivo.h"

#include "certify/Rastovel/Rastovel.h"
#include "data/database/MantemDB.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Transmission.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "prefile/writer/GeraPrf.h"
#include "transmit/Nestrel/ExportQOR.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>
#include <QUrl>
#include <optional>

namespace Nestrel {

namespace transmissao = platform::db::transmission;

namespace {

using platform::atencao;
const QString Origem = QStringLiteral("Nestrel.GeracaoArquivo");

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// Being noreturn, it lets callers use a checked value straight after the test, as `geraArquivo`
// does with `banco`, without an else branch.
[[noreturn]] void falha(int numero, const QString& mensagem)
{
    throw platform::Error(numero, Origem, mensagem);
}

} // namespace

// What differs between the three kinds of generation. The table in `fluxoDe` fills it by position,
// so the order of the fields is part of that table. The pointers refer to string literals, which
// live as long as the program and need no release.
struct GeracaoArquivo::Fluxo {
    // Handed to the counter to form the file name: with G, the first name of March 2005 is
    // G0503001.
    QChar letra;
    const char16_t* trabalho;
    const char16_t* saida;
    // The column of tblQOR that receives the generation time. The list reads the same column,
    // through `colunaGeracao`, to tell generated rows from the others, so the two places must name
    // it alike.
    const char16_t* campoData;
    bool substitutiva;
    bool coligida;
    const char16_t* semSelecao;
    const char16_t* falhaCertificacao;
};

// The enum value is the index into the table: Normal is 0, Substitutiva 1 and Coligida 2. The
// index is not checked, so a new Tipo needs its row at the same position. The table is static,
// which keeps the returned reference valid after the call.
const GeracaoArquivo::Fluxo& GeracaoArquivo::fluxoDe(Tipo tipo)
{
    static const Fluxo fluxos[] = {
        {u'G', u"LogNorm", u"TNormal", u"DataTransmissão", false, false,
         u"Não foi selecionado nenhum documento para gerar a QOR!",
         u"Houve problemas na geração do arquivo da QOR de transmissão. Por favor, contacte o pessoal de "
         u"suporte."},
        {u'S', u"LogSubst", u"TSubst", u"DataGeraçãoSubstitutiva", true, false,
         u"Não foi selecionado nenhum documento para gerar a Substitutiva!",
         u"Houve problemas na geração do arquivo da QOR substitutiva. Por favor, contacte o pessoal de "
         u"suporte."},
        {u'C', u"LogColig", u"TColigida", u"DataGeraçãoColigida", false, true,
         u"Não foi selecionado nenhum documento para transmissão!",
         u"Houve problemas na geração do arquivo da QOR Coligida. Por favor, contacte o pessoal de "
         u"suporte."},
    };
    return fluxos[static_cast<int>(tipo)];
}

GeracaoArquivo::GeracaoArquivo(std::function<QDateTime()> relogio, platform::Dialogs& dialogos, QTreeWidget& lord)
    : relogio_(std::move(relogio))
    , dialogos_(dialogos)
    , Lord(lord)
{}

platform::Answer GeracaoArquivo::pergunta(const QString& texto, platform::Buttons botoes, platform::Icon icone,
                                          const QString& titulo, int padrao)
{
    return dialogos_.message({texto, titulo, botoes, icone, padrao});
}

// True does not mean that a file was delivered: a refused certification also ends in true, after
// its message. Other failures leave as exceptions.
bool GeracaoArquivo::gera(Tipo tipo, ListaDeclaracoes& lista)
{
    const Fluxo& fluxo = fluxoDe(tipo);
    const QList<QTreeWidgetItem*> selecionadas = lista.linhasSelecionadas();
    if (selecionadas.isEmpty()) {
        pergunta(QString::fromUtf16(fluxo.semSelecao), platform::Buttons::Ok, platform::Icon::Critical,
                 atencao());
        return false;
    }
    geraArquivo(fluxo, lista, selecionadas);
    return true;
}

void GeracaoArquivo::geraArquivo(const Fluxo& fluxo, ListaDeclaracoes& lista,
                                 const QList<QTreeWidgetItem*>& selecionadas)
{
    // The rows are read before anything changes: the list is filled again at the end.
    QList<std::int32_t> numeros;
    for (const QTreeWidgetItem* linha : selecionadas) {
        numeros.append(ListaDeclaracoes::nroQOR(*linha).toInt());
    }
    // The clock is read once for the name and the marks, so a run across midnight at the end of a
    // month cannot name the file in one month and date its declarations in the next.
    const QDateTime agora = relogio_();
    const QString programa = platform::Paths::outputDir(QStringLiteral("QOR"));
    const QString trabalho = programa + u'/' + QString::fromUtf16(fluxo.trabalho);
    const QString saida = programa + u'/' + QString::fromUtf16(fluxo.saida);
    const QString conta = trabalho + QStringLiteral("/Conta.txt");
    // A counter that cannot give a name is told before any folder is touched.
    const transmissao::NextName proximo = transmissao::nextName(QString(fluxo.letra), agora.date(), conta);
    if (!proximo.valid()) {
        falha(proximo.number, proximo.error);
    }
    const QString& nome = proximo.name;

    // Both branches end with the two folders in place and the output folder empty. The order
    // decides which of them already exists or is emptied when a step raises.
    if (fluxo.substitutiva) {
        transmissao::makeFolder(saida);
        transmissao::emptyFolder(saida);
        transmissao::makeFolder(trabalho);
    } else {
        transmissao::makeFolder(trabalho);
        transmissao::makeFolder(saida);
        transmissao::emptyFolder(saida);
    }
    // The name is used up even when the generation fails later.
    transmissao::writeCounter(conta, nome);
    // The work folder is not emptied, so a .prf left there under this name is removed before the
    // writer receives the path.
    const QString prf = trabalho + u'/' + nome + QStringLiteral(".prf");
    transmissao::removeFile(prf);

    // Sorting moves the existing items instead of creating new ones, so the selection survives and
    // `MontaLord` still finds the same rows below.
    lista.setSortingEnabled(true);
    lista.sortByColumn(ListaDeclaracoes::ColIE, Qt::AscendingOrder);
    GeraArquivoPrf(prf, lista, static_cast<int>(selecionadas.size()));

    // Leaving here keeps the .prf and the used name, but the output folder stays empty and no
    // declaration is marked.
    if (!CertificaArquivo(prf)) {
        pergunta(QString::fromUtf16(fluxo.falhaCertificacao), platform::Buttons::Ok, platform::Icon::None,
                 atencao());
        return;
    }
    // The container is expected beside the .prf under the same base name: G0503001.prf goes with
    // G0503001.KWT.
    const QString kwt = nome + QStringLiteral(".KWT");
    const QString mdb = nome + QStringLiteral(".mdb");
    const auto banco = BancoAtual();
    if (!banco) {
        falha(91, QStringLiteral("O arquivo de declarações não pôde ser aberto de novo: nenhum arquivo foi "
                                 "posto na pasta %1 e nenhuma declaração foi marcada.")
                      .arg(nativo(saida)));
    }

    // The output folder gets the whole result of the generation and the declarations their marks in one
    // step.
    const auto marcaEPoe = [&](const QString& copiaBanco) {
        // Pairs of source and destination. The container is in every delivery; the database copy
        // joins it only when a path is given, and takes the generation's name whatever its scratch
        // file is called.
        QList<std::pair<QString, QString>> copias{{trabalho + u'/' + kwt, saida + u'/' + kwt}};
        if (!copiaBanco.isEmpty()) {
            copias.append({copiaBanco, saida + u'/' + mdb});
        }
        const QString campo = QString::fromUtf16(fluxo.campoData);
        // The updates run inside the callback, not before or after the call, so that the delivery
        // can tie them to the copies. The callback returns the numbers it marked.
        transmissao::deliver(*banco,
                             {trabalho, saida, QStringLiteral("tblQOR"), QStringLiteral("NroQOR"), campo, agora,
                              copias},
                             [&] {
                                 // A column name cannot be bound as a parameter, so it is put into
                                 // the text, quoted; the time and the number are bound in that
                                 // order.
                                 const QString marca = QStringLiteral(
                                     R"(UPDATE "tblQOR" SET "Transmitida" = '1', %1 = ? WHERE "NroQOR" = ?)")
                                                           .arg(platform::db::quoted(campo));
                                 for (std::int32_t numero : numeros) {
                                     banco->execute(marca, {platform::Value(agora), numero});
                                 }
                                 return numeros;
                             });
    };

    // Told on its own: the generation is whole in the output folder and its declarations are marked.
    const auto segundaCopia = [&](const QList<std::pair<QString, QString>>& copias) {
        QStringList falhas;
        // Each copy is tried even when an earlier one failed, and the errors are shown together.
        // They are not passed on, because the delivery is already complete at this point.
        for (const auto& [origem, destino] : copias) {
            try {
                transmissao::copyOver(origem, destino);
            } catch (const platform::Error& erro) {
                falhas.append(erro.message());
            }
        }
        if (!falhas.isEmpty()) {
            pergunta(falhas.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n\r\nOs arquivos da pasta %1 estão completos e as "
                                        "declarações foram marcadas como geradas.")
                             .arg(nativo(saida)),
                     platform::Buttons::Ok, platform::Icon::Critical, atencao());
        }
    };

    if (fluxo.substitutiva) {
        // The copy is built in a scratch file and reaches the folders only whole.
        Fenlow::MantemDB mantem;
        const QString novo = mantem.NovoArquivo();
        try {
            auto destino = platform::db::Database::open(novo, Fenlow::MantemDB::databasePassword());
            {
                // The inner block destroys the exporter before the connection is reset. If the
                // exporter still held the connection, the reset alone would not close the
                // database, and the file could be copied while incomplete.
                ExportQOR copiaQOR;
                copiaQOR.ExportaVersao(banco, destino);
                // `gera` lets no empty selection through and the list of substitutive declarations
                // allows one selected row, so the first number stands for the whole selection.
                copiaQOR.ExportaDeclaracao(numeros.first());
                copiaQOR.Conclui();
            }
            destino.reset();
            // This copy comes before the delivery, so its failure raises while the declarations
            // are still unmarked.
            transmissao::copyOver(novo, trabalho + u'/' + mdb);
            marcaEPoe(novo);
        } catch (...) {
            // The scratch file is removed on failure as well as on success, and the exception goes
            // on to the caller unchanged.
            QFile::remove(novo);
            throw;
        }
        QFile::remove(novo);

        const QString arquivos = QStringLiteral("%1.KWT e %1.MDB").arg(nome);
        const QString texto =
            QStringLiteral("Os arquivos ") + arquivos +
            QStringLiteral(", foram gerados com sucesso no diretório \r\n") + nativo(saida) +
            QStringLiteral(". \r\n\r\nDeseja salvar os arquivos, também, em um outro local?");
        if (pergunta(texto, platform::Buttons::YesNo, platform::Icon::None,
                             QStringLiteral("Os arquivos ") + arquivos +
                                 QStringLiteral(" foram gerados com sucesso!"),
                             2) == platform::Answer::Yes) {
            const QString escolhido = salvarComo(nome, QStringLiteral("Qor Substitutiva KWT (*.KWT)"));
            if (!escolhido.isEmpty()) {
                // X.KWT gives X.MDB beside it; any other name gets both extensions.
                const QString base = escolhido.endsWith(QStringLiteral(".KWT"), Qt::CaseInsensitive)
                                         ? escolhido.chopped(4)
                                         : escolhido;
                // The sources are the delivered files in the output folder; the scratch database
                // no longer exists here.
                segundaCopia({{saida + u'/' + mdb, base + QStringLiteral(".MDB")},
                              {saida + u'/' + kwt, base + QStringLiteral(".KWT")}});
            }
        }
    } else {
        // The empty path means that only the container is delivered.
        marcaEPoe({});
        const QString texto = QStringLiteral("O arquivo para transmissão ") + kwt +
                              QStringLiteral(" foi gerado com sucesso no diretório ") +
                              (fluxo.coligida ? QString() : QStringLiteral("\r\n")) + nativo(saida) +
                              QStringLiteral(". \r\n\r\nDeseja salvar o arquivo, também, em um outro local?");
        if (pergunta(texto, platform::Buttons::YesNo, platform::Icon::None,
                             QStringLiteral("O arquivo ") + kwt + QStringLiteral(" foi gerado com sucesso!"),
                             2) == platform::Answer::Yes) {
            const QString escolhido =
                salvarComo(nome, QStringLiteral("Arquivos para Transmissão (*.KWT)"));
            if (!escolhido.isEmpty()) {
                // The chosen path is used as it stands, since no second file has to take its name
                // from it.
                segundaCopia({{saida + u'/' + kwt, escolhido}});
            }
        }
        // Reached whether the second copy was made, declined or failed.
        OferecePortal(fluxo);
    }
}

// Writes the master record first, with the number of declarations, then one declaration for each
// row of `Lord`. `selecionadas` must equal the number of those rows; it does because both come
// from the same unchanged selection.
void GeracaoArquivo::GeraArquivoPrf(const QString& caminho, const ListaDeclaracoes& lista, int selecionadas)
{
    MontaLord(lista);
    Ivrandel::GeraPrf gerador(relogio_);
    gerador.GravaRegistroMestre(caminho, selecionadas, false);
    // Every declaration is read in one read of the file, as it stood at the first: each query on its own
    // began and ended a read of its own, which cost about as much as the query. Nothing is written.
    std::optional<platform::db::Transaction> leitura;
    if (const auto banco = gerador.morv_db()) {
        leitura.emplace(*banco);
    }
    for (int i = 0; i < Lord.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lord.topLevelItem(i);
        // For the reference 03/2003 the cell holds 20/03/2003, read as 20 March 2003. The cut at
        // ten characters drops whatever follows the year.
        gerador.GravaDocFiscal(
            item->text(1), QDate::fromString(item->text(2).left(10), QStringLiteral("dd/MM/yyyy")), false);
    }
    if (leitura) {
        leitura->commit();
    }
}

void GeracaoArquivo::MontaLord(const ListaDeclaracoes& lista)
{
    ColunasLord();
    Lord.clear();
    // Sorting stays off while the rows are filled; otherwise an item could move each time a text
    // is set.
    Lord.setSortingEnabled(false);
    for (const QTreeWidgetItem* linha : lista.linhasSelecionadas()) {
        const QString ie = linha->text(ListaDeclaracoes::ColIE);
        const QString referencia = ListaDeclaracoes::referencia(*linha);
        auto* item = new QTreeWidgetItem(&Lord);
        // The year goes before the month so that the text orders by date: IE 010000000001 with
        // 03/2003 gives 010000000001200303.
        item->setText(0, ie + referencia.right(4) + referencia.left(2));
        item->setText(1, ie);
        item->setText(2, QStringLiteral("20/") + referencia);
    }
    // The order is by the IE as text, which keeps the declarations of one taxpayer together in the
    // file.
    Lord.sortItems(1, Qt::AscendingOrder);
}

// The first heading doubles as the sign that the columns are set up, so changing its text here
// means changing the test too.
void GeracaoArquivo::ColunasLord()
{
    if (Lord.headerItem()->text(0) == u"IE+REF") {
        return;
    }
    Lord.setHeaderLabels({QStringLiteral("IE+REF"), QStringLiteral("IE"), QStringLiteral("Referência")});
    int coluna = 0;
    for (int largura : {1600, 4800, 1700}) {
        Lord.header()->resizeSection(coluna++, platform::twipsToPixels(largura));
    }
}

// Zero from `f_certifica` is success. The path is passed in the file system's encoding and the key
// as Latin-1.
bool GeracaoArquivo::CertificaArquivo(const QString& caminho)
{
    const QByteArray chave =
        platform::Installation::value(platform::Installation::TransmissionKey).toLatin1();
    return Rastovel::f_certifica(QFile::encodeName(caminho).constData(), chave.constData()) == 0;
}

// Returns an empty string when no file was chosen, which callers take as no second copy. The
// suggested name has no extension; KWT is the default suffix.
QString GeracaoArquivo::salvarComo(const QString& nome, const QString& filtro)
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Salvar como");
    pedido.folder = QDir::homePath();
    pedido.fileName = nome;
    pedido.filter = QStringLiteral("Todos os arquivos (*.*);;") + filtro;
    pedido.selectedFilter = filtro;
    pedido.defaultSuffix = QStringLiteral("KWT");
    return dialogos_.saveFileName(pedido).value_or(QString());
}

// When the configured address is not allowed, its refusal text is shown and no question is asked.
void GeracaoArquivo::OferecePortal(const Fluxo& fluxo)
{
    const transmissao::Portal portal = transmissao::portal(platform::Installation::PortalAddress);
    if (!portal.allowed()) {
        pergunta(portal.refusal, platform::Buttons::Ok, platform::Icon::Exclamation, atencao());
        return;
    }
    const QString& endereco = portal.address;
    const QString texto =
        fluxo.coligida
            ? QStringLiteral("Deseja abrir a página \r\n") + endereco +
                  QStringLiteral(" \r\nutilizando o navegador padrão para realizar a transmissão?")
            : QStringLiteral("Deseja abrir a página ") + endereco +
                  QStringLiteral(", \r\nutilizando o navegador padrão, para realizar a transmissão?");
    if (pergunta(texto, platform::Buttons::YesNo, platform::Icon::None, atencao()) == platform::Answer::Yes) {
        AbrePortal(portal.url);
    }
}

// A browser that does not open is only reported, since the file is already delivered.
void GeracaoArquivo::AbrePortal(const QUrl& endereco)
{
    if (!QDesktopServices::openUrl(endereco)) {
        pergunta(QStringLiteral("Não foi possível abrir a página %1 no navegador padrão.")
                     .arg(endereco.toString()),
                 platform::Buttons::Ok, platform::Icon::Exclamation, atencao());
    }
}

} // namespace Nestrel
