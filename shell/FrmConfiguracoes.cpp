/*
 * Lets the user choose between one fixed database file and several, and carries a change through
 * to the open file. The constructor reads the stored mode into the shell's state, the control and
 * valorEncontrado_, which stays the reference for both comparing and restoring. Every close passes
 * through done, which either puts that value back or calls aplicar. A changed mode closes the
 * current file, is stored, and then reruns the main window's load steps, in that order.
 */
#include "shell/FrmConfiguracoes.h"

#include "data/database/MantemDB.h"
#include "platform/ui/Guard.h"
#include "shell/Configuracao.h"
#include "shell/FormMORV.h"
#include "shell/MenuArquivo.h"
#include "shell/Menus.h"
#include "utility/option/ctl_Configuracoes.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace QOR {

FrmConfiguracoes::FrmConfiguracoes(FormMORV& janela)
    : QDialog(&janela)
    , janela_(janela)
{
    setWindowTitle(QStringLiteral("Configurações"));
    setModal(true);

    ctl_Configuracoes = new Quilvane::ctl_Configuracoes;
    ctl_Configuracoes->setObjectName(QStringLiteral("ctl_Configuracoes"));
    // The handler only writes the stored defaults: valorEncontrado_ keeps the mode read at
    // opening, and aplicar still compares with that.
    connect(ctl_Configuracoes, &Quilvane::ctl_Configuracoes::Original, this,
            [] { platform::guarded([] { Configuracao::GravarPadroes(); }); });

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    connect(cancelar, &QPushButton::clicked, this, [this] {
        // Set before reject, because reject calls done at once and done reads the flag. Escape and
        // the title bar's close button also reach done through reject, but with the flag still
        // false.
        cancelado_ = true;
        reject();
    });

    auto* botoes = new QWidget;
    botoes->setObjectName(QStringLiteral("picButtons"));
    auto* barra = new QHBoxLayout(botoes);
    barra->addStretch();
    barra->addWidget(ok);
    barra->addWidget(cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctl_Configuracoes);
    layout->addWidget(botoes);

    janela_.estado().MultiplosArquivos = Configuracao::LerRegistro(Configuracao::RegistroArquivos).flag == 1;
    valorEncontrado_ = janela_.estado().MultiplosArquivos;
    ctl_Configuracoes->setMArquivos(valorEncontrado_);
}

void FrmConfiguracoes::done(int resultado)
{
    if (cancelado_) {
        janela_.estado().MultiplosArquivos = valorEncontrado_;
    } else {
        platform::guarded([this] { aplicar(); });
    }
    // Runs last, so the window is still there while aplicar closes and reloads the file.
    QDialog::done(resultado);
}

void FrmConfiguracoes::aplicar()
{
    EstadoShell& estado = janela_.estado();
    const bool multiplos = ctl_Configuracoes->MArquivos();
    estado.MultiplosArquivos = multiplos;
    if (multiplos == valorEncontrado_) {
        return;
    }
    // The file is closed first: a close the user cancels leaves the file, the menus and the stored mode as
    // they were.
    if (!janela_.arquivo().FecharArquivo()) {
        estado.MultiplosArquivos = valorEncontrado_;
        return;
    }
    // The close reran the load steps in the old mode, which in single-file mode opened the single file.
    if (Fenlow::ObtemBancoAberto(MenuArquivo::arquivoUnico())) {
        Fenlow::MantemDB().Db_close(MenuArquivo::arquivoUnico());
    }
    // Stored only after the close succeeded, so a refused close keeps the old entry, and before
    // carregar, which starts the shell again in the new mode. The constructor's test reads 1 back
    // as several files and 0 as one.
    Configuracao::GravarRegistro(Configuracao::RegistroArquivos, multiplos ? 1 : 0,
                                 QStringLiteral("Multiplos Arquivos"));
    janela_.carregar();
}

} // namespace QOR
