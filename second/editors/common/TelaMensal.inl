// The members of TelaMensal, compiled by each library that instantiates it (with its Fornalt build).
#include "second/editors/common/TelaMensal.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Ui.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/deletion/msgApaga.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Interestaduais.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/Saida.h"
#include "second/editors/common/Meses.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QvTelas {

namespace mensal {

inline const QString Regimes[] = {QStringLiteral("ME"), QStringLiteral("EPPA"), QStringLiteral("EPPB"),
                                  QStringLiteral("Excluir")};
inline constexpr int Excluir = 3;
inline constexpr int ME = 0;

inline QString NomeRegime(int posicao)
{
    return posicao >= 0 && posicao <= 2 ? Regimes[posicao] : QString();
}

inline QLabel* cabecalho(const QString& texto, const QString& nome)
{
    auto* label = new QLabel(texto);
    label->setObjectName(nome);
    label->setAutoFillBackground(true);
    label->setWordWrap(true);
    // The captions keep the spaces with which the old form wrapped them; shown as rich text, the spaces
    // collapse and the words wrap where the cell ends.
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    QFont negrito = label->font();
    negrito.setBold(true);
    label->setFont(negrito);
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, platform::colorFromBgr(Amarelo));
    label->setPalette(cores);
    return label;
}

inline const QString CRLF = QStringLiteral("\r\n");

} // namespace mensal

template <typename Tela>
TelaMensal<Tela>::TelaMensal(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(Tela::nomeControle));
    Marsolt::AbreBancoAtual(); // the library binds to the current database at its first use
    posicao_.fill(-1);
    montaTela();
    for (int mes = 1; mes <= 12; ++mes) {
        for (const QString& regime : mensal::Regimes) {
            lista(mes)->addItem(regime);
        }
        lista(mes)->setCurrentIndex(-1);
        ZeraValores(mes);
        HabilitaValores(mes, false);
    }
}

template <typename Tela> TelaMensal<Tela>::~TelaMensal() = default;

template <typename Tela> void TelaMensal<Tela>::montaTela()
{
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(4);
    grade->setVerticalSpacing(2);
    grade->addWidget(mensal::cabecalho(QStringLiteral("       Mês"), QStringLiteral("RSSel")), 0, 0, 2, 1);
    grade->addWidget(mensal::cabecalho(QStringLiteral("   Regime"), QStringLiteral("Label1")), 0, 1, 2, 1);
    for (const Cabecalho& c : Tela::cabecalhos()) {
        grade->addWidget(mensal::cabecalho(QString::fromUtf16(c.texto), QString::fromLatin1(c.nome)), c.linha,
                         c.coluna + 2, c.linhas, c.colunas);
    }
    static const char* const nomes[] = {" Jan", " Fev", " Mar", " Abr", " Mai", " Jun",
                                        " Jul", " Ago", " Set", " Out", " Nov", " Dez"};
    EntraFoco_ = new QPushButton;
    EntraFoco_->setObjectName(QStringLiteral("EntraFoco"));
    SaiFoco_ = new QPushButton;
    SaiFoco_->setObjectName(QStringLiteral("SaiFoco"));
    for (QPushButton* armadilha : {EntraFoco_, SaiFoco_}) {
        armadilha->setFixedSize(1, 1);
        armadilha->setFlat(true);
        armadilha->installEventFilter(this);
    }
    QList<QWidget*> ordem{EntraFoco_};
    valor_.resize(static_cast<std::size_t>(12 * Colunas));
    for (int mes = 1; mes <= 12; ++mes) {
        auto* rotulo = new QLabel(QString::fromLatin1(nomes[mes - 1]));
        rotulo->setObjectName(QStringLiteral("lblMêsRef_%1").arg(mes));
        rotulo->installEventFilter(this);
        meses_[static_cast<std::size_t>(mes - 1)] = rotulo;
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(Tela::nomeLista)).arg(mes));
        combo->installEventFilter(this);
        listas_[static_cast<std::size_t>(mes - 1)] = combo;
        grade->addWidget(rotulo, mes + 1, 0);
        grade->addWidget(combo, mes + 1, 1);
        ordem << combo;
        connect(combo, &QComboBox::activated, this, platform::guard([this, mes] { SelecionaRegime(mes); }));
        for (int c = 0; c < Colunas; ++c) {
            const int indice = Colunas * (mes - 1) + c;
            auto* box = new Fornalt::qvCtlCurrencyBox;
            box->setObjectName(QStringLiteral("valor_%1").arg(indice));
            box->setMaxLenOKT(15);
            box->setForeColor(platform::colorFromBgr(AzulEscuro));
            valor_[static_cast<std::size_t>(indice)] = box;
            grade->addWidget(box, mes + 1, c + 2);
            ordem << box;
            connect(box, &Fornalt::qvCtlCurrencyBox::Change, this,
                    platform::guard([this, indice] { ValorAlterado(indice); }));
            connect(box, &Fornalt::qvCtlCurrencyBox::GotFocus, this, platform::guard([this, box, mes] {
                        valorAnterior_ = box->value().value_or(platform::Currency());
                        MudaReferencia(mes);
                        MostraObservacao(mes);
                    }));
            connect(box, &Fornalt::qvCtlCurrencyBox::LostFocus, this, [this] { lblMsg_->clear(); });
        }
    }
    ordem << SaiFoco_;

    auto* Frame1 = new QGroupBox(QStringLiteral("Observações"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblMsg_ = new QLabel;
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    lblMsg_->setMinimumHeight(48);
    (new QVBoxLayout(Frame1))->addWidget(lblMsg_);

    auto* layout = new QVBoxLayout(this);
    // Thin margins: the twelve months and the remarks show whole on the smallest screen.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(EntraFoco_);
    layout->addLayout(grade);
    layout->addWidget(Frame1);
    layout->addWidget(SaiFoco_);
    layout->addStretch();
    // Month by month: the list, then its boxes from left to right.
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        setTabOrder(ordem[i - 1], ordem[i]);
    }
}

template <typename Tela> Fornalt::qvCtlCurrencyBox* TelaMensal<Tela>::caixa(int mes, int coluna) const
{
    return valor_[static_cast<std::size_t>(Colunas * (mes - 1) + coluna)];
}

template <typename Tela> bool TelaMensal<Tela>::semBanco() const
{
    return !Marsolt::AbreBancoAtual().aberto();
}

template <typename Tela> void TelaMensal<Tela>::setDeclaração(std::int32_t declaracao)
{
    declaracao_ = declaracao;
    AtualizaPastaInterestadual();
    if (isVisible()) {
        CarregaMeses();
    }
    lista(1)->setFocus(Qt::OtherFocusReason);
}

template <typename Tela> void TelaMensal<Tela>::Excluir(std::uint8_t Ref)
{
    if (Ref >= 1 && Ref <= 12) {
        lista(Ref)->setCurrentIndex(-1);
    }
}

template <typename Tela> void TelaMensal<Tela>::Recarregar()
{
    CarregaMeses();
}

template <typename Tela> void TelaMensal<Tela>::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    platform::guarded([this] { CarregaMeses(); });
}

template <typename Tela> void TelaMensal<Tela>::CarregaMeses()
{
    if (semBanco()) {
        return;
    }
    carregando_ = true;
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{carregando_};
    for (int mes = 1; mes <= 12; ++mes) {
        lista(mes)->setCurrentIndex(-1);
        posicao_[static_cast<std::size_t>(mes - 1)] = -1;
        ZeraValores(mes);
        HabilitaValores(mes, false);
    }
    Marsolt::Referencias referencias;
    referencias.DBIndex(Marsolt::AbreBancoAtual().nome);
    referencias.Fetch(declaracao_);
    for (auto referencia = referencias.MoveFirst(); referencia; referencia = referencias.MoveNext()) {
        const int mes = referencia->get(Marsolt::Referencia::Field::Ref).toLong();
        if (mes < 1 || mes > 12) {
            continue;
        }
        const int regime = referencia->get(Marsolt::Referencia::Field::RegTrib).toLong();
        lista(mes)->setCurrentIndex(regime >= 0 && regime <= 2 ? regime : -1);
        posicao_[static_cast<std::size_t>(mes - 1)] = lista(mes)->currentIndex();
        HabilitaValores(mes, true);
        ZeraTributadasME(mes);
        CarregaValores(mes);
        MostraObservacao(mes);
    }
    carregando_ = false;
    const int atual = platform::Settings::read(platform::context::QvReferenciaAtual).toInt();
    if (atual >= 1 && atual <= 12 && isVisible()) {
        lista(atual)->setFocus(Qt::OtherFocusReason);
    }
}

template <typename Tela> void TelaMensal<Tela>::CarregaValores(int mes)
{
    if (semBanco()) {
        return;
    }
    typename Tela::Linha linha;
    linha.DBIndex(Marsolt::AbreBancoAtual().nome);
    linha.Fetch(declaracao_, mes);
    for (int c = 0; c < Colunas; ++c) {
        caixa(mes, c)->setValue(platform::amountOrZero(linha.get(Tela::campo(c))));
    }
}

template <typename Tela> void TelaMensal<Tela>::ZeraValores(int mes)
{
    zerando_ = true;
    for (int c = 0; c < Colunas; ++c) {
        caixa(mes, c)->setText(QStringLiteral("0,00"));
    }
    zerando_ = false;
}

template <typename Tela> void TelaMensal<Tela>::HabilitaValores(int mes, bool habilita)
{
    const bool me = lista(mes)->currentIndex() == mensal::ME;
    for (int c = 0; c < Colunas; ++c) {
        const bool ligada = habilita && !(Tela::RegraME && me && c < 3);
        caixa(mes, c)->setEnabled(ligada);
        caixa(mes, c)->setFocusPolicy(ligada ? Qt::StrongFocus : Qt::NoFocus);
    }
}

// An "ME" month has no taxed exits nor tax due: a load writes them to zero where they are not, which is a
// change of the declaration like any other.
template <typename Tela> void TelaMensal<Tela>::ZeraTributadasME(int mes)
{
    if (!Tela::RegraME || lista(mes)->currentIndex() != mensal::ME) {
        return;
    }
    typename Tela::Linha linha;
    linha.DBIndex(Marsolt::AbreBancoAtual().nome);
    linha.Fetch(declaracao_, mes);
    if (linha.get(static_cast<typename Tela::Linha::Field>(1)).toLong() <= 0) {
        return; // the month has no row of exits
    }
    bool mudou = false;
    for (int c = 0; c < 3; ++c) {
        if (!platform::amountOrZero(linha.get(Tela::campo(c))).isZero()) {
            linha.set(Tela::campo(c), platform::Currency());
            mudou = true;
        }
    }
    if (mudou) {
        linha.Update();
        emiteAlterou();
    }
}

template <typename Tela> QString TelaMensal<Tela>::ObservacaoMes(int mes) const
{
    std::array<platform::Currency, Colunas> valores{};
    for (int c = 0; c < Colunas; ++c) {
        valores[static_cast<std::size_t>(c)] = caixa(mes, c)->value().value_or(platform::Currency());
    }
    return Tela::observacao(valores);
}

template <typename Tela> void TelaMensal<Tela>::MostraObservacao(int mes)
{
    const QString texto = ObservacaoMes(mes);
    lblMsg_->setText(texto);
    const QColor cor = platform::colorFromBgr(texto.isEmpty() ? AzulEscuro : Vermelho);
    for (int c = 0; c < Colunas; ++c) {
        caixa(mes, c)->setForeColor(cor);
    }
}

template <typename Tela> bool TelaMensal<Tela>::habilitaPasta()
{
    if (declaracao_ == 0 || semBanco()) {
        return false;
    }
    const QString& banco = Marsolt::AbreBancoAtual().nome;
    Marsolt::Referencias referencias;
    referencias.DBIndex(banco);
    referencias.Fetch(declaracao_);
    for (auto referencia = referencias.MoveFirst(); referencia; referencia = referencias.MoveNext()) {
        const int regime = referencia->get(Marsolt::Referencia::Field::RegTrib).toLong();
        if (regime != 1 && regime != 2) {
            continue;
        }
        const platform::Value mes = referencia->get(Marsolt::Referencia::Field::Ref);
        typename Tela::Linha linha;
        linha.DBIndex(banco);
        linha.Fetch(declaracao_, mes);
        if (Tela::temInterestadual([&linha](int c) { return platform::amountOrZero(linha.get(Tela::campo(c))); })) {
            return true;
        }
        Marsolt::Interestaduais detalhes;
        detalhes.DBIndex(banco);
        detalhes.Fetch(declaracao_, mes, std::int16_t{Tela::TipoInterestadual});
        if (detalhes.Count() > 0) {
            return true;
        }
    }
    return false;
}

template <typename Tela> void TelaMensal<Tela>::AtualizaPastaInterestadual()
{
    bool habilita = habilitaPasta();
    emitePastaInterestadual(&habilita);
}

template <typename Tela> void TelaMensal<Tela>::MudaReferencia(int mes)
{
    platform::Settings::write(platform::context::QvReferenciaAtual, QString::number(mes));
}

template <typename Tela> void TelaMensal<Tela>::SelecionaRegime(int mes)
{
    QComboBox* combo = lista(mes);
    const int novo = combo->currentIndex();
    const int antigo = posicao_[static_cast<std::size_t>(mes - 1)];
    if (semBanco() || carregando_ || novo == -1 || novo == antigo) {
        return;
    }
    if (antigo == -1 && novo == mensal::Excluir) {
        combo->setCurrentIndex(-1);
        return;
    }
    MudaReferencia(mes);
    emiteAlterou();
    if (antigo != -1) {
        const Gelvarin::msgApaga textos;
        QString relacao;
        if (textos.QtdEntradas(declaracao_, static_cast<std::int16_t>(mes), true) >= 1 ||
            textos.QtdSaídas(declaracao_, static_cast<std::int16_t>(mes), true) >= 1 ||
            textos.QtdInterestaduais(declaracao_, std::nullopt, static_cast<std::int16_t>(mes)) >= 1) {
            relacao = textos.msgApagaReferência(declaracao_, static_cast<std::int16_t>(mes));
        }
        if (!relacao.isEmpty()) {
            using mensal::CRLF;
            const QString pergunta =
                novo == mensal::Excluir
                    ? QStringLiteral("A Exclusão desta referência implicará ") + CRLF +
                          QStringLiteral("na exclusão automática de todas as ") + CRLF +
                          QStringLiteral("informações associadas a mesma: ") + CRLF + CRLF + relacao + CRLF +
                          CRLF + QStringLiteral("Deseja realmente excluir esta referência?")
                    : QStringLiteral("A alteração do regime ") + mensal::NomeRegime(antigo) +
                          QStringLiteral(" para ") + mensal::NomeRegime(novo) +
                          QStringLiteral(" implicará na exclusão ") + CRLF +
                          QStringLiteral("automática de todas as informações associadas a mesma: ") + CRLF +
                          CRLF + relacao + CRLF + CRLF +
                          QStringLiteral("Deseja realmente alterar para esta referência?");
            if (platform::msgBox(pergunta, platform::Buttons::OkCancel, platform::Icon::Critical, Atencao, 2) !=
                platform::Answer::Ok) {
                combo->setCurrentIndex(antigo);
                return;
            }
        }
    }
    try {
        TrocaRegime(mes, antigo, novo);
    } catch (...) {
        // Nothing of the change was kept: the screen shows the month as it is stored.
        CarregaMeses();
        throw;
    }
}

// Deleting the month and making it again are one unit: a failure leaves the month as it was.
template <typename Tela> void TelaMensal<Tela>::TrocaRegime(int mes, int /*antigo*/, int novo)
{
    const Marsolt::BancoAtual& atual = Marsolt::AbreBancoAtual();
    platform::db::Transaction transacao(*atual.banco);
    Marsolt::Referencia referencia;
    referencia.DBIndex(atual.nome);
    referencia.Fetch(declaracao_, mes);
    const bool existia = referencia.get(Marsolt::Referencia::Field::Ref).toLong() != 0;
    if (existia) {
        referencia.Delete();
    }
    if (novo != mensal::Excluir) {
        referencia.Clear();
        referencia.set(Marsolt::Referencia::Field::Declaração, declaracao_);
        referencia.set(Marsolt::Referencia::Field::Ref, static_cast<std::int16_t>(mes));
        referencia.set(Marsolt::Referencia::Field::RegTrib, static_cast<std::int16_t>(novo));
        referencia.Create();
        Marsolt::Entrada entrada;
        entrada.DBIndex(atual.nome);
        entrada.Clear();
        entrada.set(Marsolt::Entrada::Field::Declaração, declaracao_);
        entrada.set(Marsolt::Entrada::Field::Ref, static_cast<std::int16_t>(mes));
        entrada.Create();
        Marsolt::Saida saida;
        saida.DBIndex(atual.nome);
        saida.Clear();
        saida.set(Marsolt::Saida::Field::Declaração, declaracao_);
        saida.set(Marsolt::Saida::Field::Ref, static_cast<std::int16_t>(mes));
        saida.Create();
    }
    transacao.commit();

    ZeraValores(mes);
    if (novo == mensal::Excluir) {
        lista(mes)->setCurrentIndex(-1);
        posicao_[static_cast<std::size_t>(mes - 1)] = -1;
        HabilitaValores(mes, false);
    } else {
        posicao_[static_cast<std::size_t>(mes - 1)] = novo;
        HabilitaValores(mes, true);
    }
    MostraObservacao(mes);
    AtualizaPastaInterestadual();
}

template <typename Tela> void TelaMensal<Tela>::ValorAlterado(int indice)
{
    Fornalt::qvCtlCurrencyBox* box = valor_[static_cast<std::size_t>(indice)];
    const int mes = indice / Colunas + 1;
    const int coluna = indice % Colunas;
    if (box->Text().isEmpty() || semBanco() || zerando_) {
        return;
    }
    if (Tela::ObservacaoAoDigitar) {
        MostraObservacao(mes);
    }
    const platform::Currency valor = box->value().value_or(platform::Currency());
    if (valor == valorAnterior_) {
        return;
    }
    valorAnterior_ = valor;
    typename Tela::Linha linha;
    linha.DBIndex(Marsolt::AbreBancoAtual().nome);
    linha.Fetch(declaracao_, mes);
    linha.set(static_cast<typename Tela::Linha::Field>(0), declaracao_);
    linha.set(static_cast<typename Tela::Linha::Field>(1), static_cast<std::int16_t>(mes));
    linha.set(Tela::campo(coluna), valor);
    linha.Update();
    if (Tela::colunaDaPasta(coluna)) {
        AtualizaPastaInterestadual();
    }
    MostraObservacao(mes);
    emiteAlterou();
}

template <typename Tela> void TelaMensal<Tela>::FocaMes(int mes)
{
    lista(mes)->setFocus(Qt::OtherFocusReason);
}

template <typename Tela> bool TelaMensal<Tela>::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == EntraFoco_ || watched == SaiFoco_) && event->type() == QEvent::FocusIn) {
        FocaMes(1);
        return false;
    }
    for (int mes = 1; mes <= 12; ++mes) {
        if (watched == meses_[static_cast<std::size_t>(mes - 1)] && event->type() == QEvent::MouseButtonPress) {
            FocaMes(mes);
            MudaReferencia(mes);
            return false;
        }
        if (watched != lista(mes)) {
            continue;
        }
        switch (event->type()) {
        case QEvent::FocusIn:
            platform::guarded([this, mes] {
                MostraObservacao(mes);
                MudaReferencia(mes);
            });
            break;
        case QEvent::FocusOut:
            if (platform::leavesControl(*static_cast<QFocusEvent*>(event), lista(mes))) {
                lblMsg_->clear();
            }
            break;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                platform::sendTab(lista(mes));
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                lista(mes)->setCurrentIndex(posicao_[static_cast<std::size_t>(mes - 1)]);
                platform::sendTab(lista(mes));
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace QvTelas
