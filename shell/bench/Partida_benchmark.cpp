// Starts qor and qv, each in a home of its own that no run has used, beside a bare Qt main window with a
// menu, and prints how long each took from its start to its main window painted on the screen: the median
// of several rounds, the rounds themselves, and the ratio of each program to the bare window. The three are
// started in turn within each round, so that a busy moment of the machine falls on all of them. A
// measurement, not a test: it never fails on a ratio. A count on the command line replaces the 7 rounds.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Programa {
    const char* nome;
    const char* caminho;
    std::vector<double> ms;
};

// The environment of a first run: a new home, and no folder of the settings or data chosen elsewhere.
QProcessEnvironment casaNova(const QString& casa)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "QOR_USER_DIR",
                             "QOR_SETTINGS_DIR", "QOR_DATA_DIR"}) {
        ambiente.remove(QString::fromLatin1(nome));
    }
    ambiente.insert(QStringLiteral("HOME"), casa);
    if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return ambiente;
}

// Milliseconds from the start of the program to its window on the screen, as the program itself tells.
double partida(const Programa& programa)
{
    QTemporaryDir casa;
    QProcess processo;
    processo.setProcessEnvironment(casaNova(casa.path()));
    processo.setStandardErrorFile(QProcess::nullDevice());
    const auto inicio = std::chrono::steady_clock::now().time_since_epoch();
    processo.start(QString::fromLocal8Bit(programa.caminho), {});
    if (!processo.waitForFinished(120000)) {
        processo.kill();
        processo.waitForFinished();
    }
    bool lido = false;
    const long long visivel = processo.readAllStandardOutput().trimmed().toLongLong(&lido);
    if (!lido) {
        std::fprintf(stderr, "%s showed no window\n", programa.nome);
        std::exit(1);
    }
    return static_cast<double>(visivel - std::chrono::nanoseconds(inicio).count()) / 1e6;
}

double mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores[valores.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<Programa> programas = {
        {"bare window", QOR_JANELA_NUA, {}}, {"qor", QOR_PARTIDA_QOR, {}}, {"qv", QOR_PARTIDA_QV, {}}};
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        for (Programa& programa : programas) {
            programa.ms.push_back(partida(programa));
        }
    }
    const double nua = mediana(programas[0].ms);
    std::printf("start to a visible main window, fresh home, median of %d rounds:\n", rodadas);
    for (const Programa& programa : programas) {
        std::printf("  %-12s %8.1f ms  (rounds:", programa.nome, mediana(programa.ms));
        for (double ms : programa.ms) {
            std::printf(" %.1f", ms);
        }
        std::printf(")\n");
    }
    for (std::size_t i = 1; i < programas.size(); ++i) {
        std::printf("%s ratio: %.2f (target: within 1.5)\n", programas[i].nome, mediana(programas[i].ms) / nua);
    }
    return 0;
}
