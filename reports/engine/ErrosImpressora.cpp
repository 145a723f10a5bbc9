/*
 * Repeats a failing printer step for as long as the user asks for another try, with a message box
 * chosen by the failure number in between.
 */
#include "reports/engine/ErrosImpressora.h"

#include "platform/ui/Dialogs.h"

namespace Pradlin {

bool ErrosImpressora::tentarDeNovo(int codigo)
{
    QString mensagem;
    bool podeRepetir = false;
    switch (codigo) {
    case erroImpressora::Geral:
        mensagem = QStringLiteral("Erro ao imprimir relatório.");
        podeRepetir = true;
        break;
    case erroImpressora::Driver:
        mensagem = QStringLiteral("Erro ao acessar driver de impressora. Há algum problema com o driver de "
                                  "impressora ou este não aceita impressão gráfica.");
        break;
    case erroImpressora::Indisponivel:
        mensagem = QStringLiteral(
            "Erro ao imprimir relatório. Não há uma impressora instalada ou esta está indisponível.");
        podeRepetir = true;
        break;
    // Takes 486 and any number without a case of its own; no retry is offered, so tentar gives up
    // after one box.
    default:
        mensagem =
            QStringLiteral("Erro ao imprimir relatório. O driver de impressão não aceita impressão gráfica.");
        break;
    }
    const auto resposta =
        platform::msgBox(mensagem, podeRepetir ? platform::Buttons::RetryCancel : platform::Buttons::Ok,
                         platform::Icon::Exclamation, QStringLiteral("Relatório"));
    return podeRepetir && resposta == platform::Answer::Retry;
}

bool ErrosImpressora::tentar(int codigo, const std::function<bool()>& operacao)
{
    // The operation runs at least once, and a success shows no box. There is no limit on attempts,
    // so it must be an operation that can be called again after it failed.
    while (!operacao()) {
        if (!tentarDeNovo(codigo)) {
            return false;
        }
    }
    return true;
}

} // namespace Pradlin
