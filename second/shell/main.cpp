/*
 * Starts the program in a fixed order: the Qt application, the setup that needs it, the factory of
 * the print catalogue, and last the start routine that opens the database and shows the window.
 * With no window the process ends with code 0, without an event loop.
 */
#include "reports/Relatorios.h"
#include "second/shell/FrmPrincipal.h"
#include "second/shell/ModGeral.h"
#include "second/shell/Relatorios.h"

#include <QApplication>

namespace {

// The print command's catalogue: the QV reports of Jostra.
class CatalogoJostra final : public QV::Relatorios {
public:
    void Executar(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                  std::int32_t Declaracao, std::int32_t OpcoesSelecionadas) override
    {
        catalogo_.Executar(BancoDados, IE, Declaracao, OpcoesSelecionadas);
    }

private:
    Jostra::Relatorios catalogo_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QV::prepararAplicacao();
    QV::Relatorios::instalar([] { return std::make_unique<CatalogoJostra>(); });
    const std::unique_ptr<QV::FrmPrincipal> janela = QV::Main();
    return janela ? application.exec() : 0;
}
