#include "data/objects/tests/DeclarationFixture.h"

#include "data/objects/BoundDatabase.h"
#include "data/objects/OpenDatabases.h"

#include <sqlite3.h>

namespace Fenlow::test {

namespace {

const char* const schema = R"sql(
PRAGMA foreign_keys = ON;
CREATE TABLE "tblContribuinte" ("IE" TEXT(15) PRIMARY KEY, "RazãoSocial" TEXT(255), "CNPJ" TEXT(30),
  "CNAE" TEXT(20), "Localização" TEXT(100), "Número" TEXT(10), "Complemento" TEXT(50), "Bairro" TEXT(50),
  "CEP" TEXT(20), "Município" TEXT(50), "UF" TEXT(2), "Telefone" TEXT(20), "HomePage" TEXT(100),
  "FAX" TEXT(20), "Contato" TEXT(50), "DataCadastro" TEXT_DATETIME, "Email" TEXT_MEMO, "Observação" TEXT_MEMO);
CREATE TABLE "tblQOR" ("NroQOR" INTEGER PRIMARY KEY AUTOINCREMENT,
  "IE" TEXT(15) REFERENCES "tblContribuinte"("IE") ON UPDATE CASCADE ON DELETE CASCADE,
  "Tipo" INT_BYTE, "RegTrib" TEXT(2), "Ref1" TEXT_DATETIME, "Ref2" TEXT_DATETIME, "Movimento" INT_BOOLEAN,
  "SaldoCredor" INT_CURRENCY, "SaldoCredAntDig" INT_CURRENCY, "Transmitida" TEXT(1), "DeduçõesRPA" INT_CURRENCY,
  "ICMSFixPerRES" INT_CURRENCY, "OutrasRES" INT_CURRENCY, "SaldoCredorST" INT_CURRENCY,
  "SaldoCredAntDigST" INT_CURRENCY, "DeduçõesST" INT_CURRENCY, "Origem" TEXT(15), "OrigemPrefDig" TEXT(1),
  "Consistente" INT_BOOLEAN, "DataTransmissão" TEXT_DATETIME, "DataGeraçãoSubstitutiva" TEXT_DATETIME,
  "DataGeraçãoColigida" TEXT_DATETIME, "Autenticação" TEXT(32), "ChaveInterna" TEXT(32));
CREATE TABLE "tblDetalhesCFOPs" ("NroQOR" INT_LONG REFERENCES "tblQOR"("NroQOR") ON UPDATE CASCADE ON DELETE CASCADE,
  "CFOP" TEXT(10), "ValorContábil" INT_CURRENCY, "BaseCálculo" INT_CURRENCY, "Imposto" INT_CURRENCY,
  "IsentasNãoTrib" INT_CURRENCY, "Outras" INT_CURRENCY, "ImpostoRetidoST" INT_CURRENCY,
  "ImpRetSubstitutoST" INT_CURRENCY, "ImpRetSubstituido" INT_CURRENCY, "OutrosImpostos" INT_CURRENCY,
  PRIMARY KEY ("NroQOR", "CFOP"));
CREATE TABLE "tblDetalhesInterUFs" ("NroQOR" INT_LONG, "CFOP" TEXT(10), "UF" TEXT(2),
  "ValorContábil_1" INT_CURRENCY, "BaseCálculo_1" INT_CURRENCY, "ValorContábil_2" INT_CURRENCY,
  "BaseCálculo_2" INT_CURRENCY, "Imposto" INT_CURRENCY, "Outras" INT_CURRENCY, "ICMSCobradoST" INT_CURRENCY,
  "PetróleoEnergia" INT_CURRENCY, "OutrosProdutos" INT_CURRENCY, PRIMARY KEY ("NroQOR", "CFOP", "UF"),
  FOREIGN KEY ("NroQOR", "CFOP") REFERENCES "tblDetalhesCFOPs"("NroQOR", "CFOP") ON DELETE CASCADE);
CREATE TABLE "tblZFM_ALC" ("NroQOR" INT_LONG, "CFOP" TEXT(10), "UF" TEXT(2), "NroLançamento" INT_COUNTER,
  "NF" TEXT(9), "Data" TEXT_DATETIME, "Valor" INT_CURRENCY, "CNPJDest" TEXT(30), "MunicípioDest" TEXT(50),
  PRIMARY KEY ("NroQOR", "CFOP", "UF", "NroLançamento"),
  FOREIGN KEY ("NroQOR", "CFOP", "UF") REFERENCES "tblDetalhesInterUFs"("NroQOR", "CFOP", "UF") ON DELETE CASCADE);
CREATE TABLE "tblOcorrências" ("NroQOR" INT_LONG REFERENCES "tblQOR"("NroQOR") ON DELETE CASCADE,
  "Código" INTEGER PRIMARY KEY AUTOINCREMENT, "CódSubItem" TEXT(10), "Valor" INT_CURRENCY, "FLegal" TEXT_MEMO,
  "Ocorrência" TEXT_MEMO, "OpPróprias" INT_BOOLEAN);
CREATE TABLE "tblIEsRemetente" ("Código" INT_LONG REFERENCES "tblOcorrências"("Código") ON DELETE CASCADE,
  "IERemetente" TEXT(15), "Valor" INT_CURRENCY, PRIMARY KEY ("Código", "IERemetente"));
CREATE TABLE "tblIESubstituto" ("Código" INT_LONG REFERENCES "tblOcorrências"("Código") ON DELETE CASCADE,
  "IESubstituto" TEXT(15), "NF" TEXT(9), "DataInicio" TEXT_DATETIME, "DataFim" TEXT_DATETIME,
  "Valor" INT_CURRENCY, PRIMARY KEY ("Código", "IESubstituto", "NF"));
CREATE TABLE "tblIESubstituido" ("Código" INT_LONG REFERENCES "tblOcorrências"("Código") ON DELETE CASCADE,
  "IESubstituido" TEXT(15), "NF" TEXT(9), "Valor" INT_CURRENCY, PRIMARY KEY ("Código", "IESubstituido", "NF"));
CREATE TABLE "tblRecibosCredito" ("Código" INT_LONG, "CodAutorização" TEXT(16), "Valor" INT_CURRENCY,
  PRIMARY KEY ("Código", "CodAutorização"));
CREATE TABLE "tblTORLU" ("NroQOR" INT_LONG REFERENCES "tblQOR"("NroQOR") ON DELETE CASCADE,
  "Código" INTEGER PRIMARY KEY AUTOINCREMENT, "CódTORLU" TEXT(10), "Município" TEXT(255), "Valor" INT_CURRENCY);
CREATE TABLE "tblRegistroExportação" ("NroQOR" INT_LONG REFERENCES "tblQOR"("NroQOR") ON DELETE CASCADE,
  "RE" TEXT(15), PRIMARY KEY ("NroQOR", "RE"));
CREATE TABLE "tblPagamento" ("NroQOR" INT_LONG REFERENCES "tblQOR"("NroQOR") ON DELETE CASCADE,
  "OpPróprias" INT_BOOLEAN, "PagtoID" INTEGER PRIMARY KEY AUTOINCREMENT, "Data" TEXT(10), "Valor" INT_CURRENCY,
  "JurosMora" TEXT(50), "MultaMora_Infração" TEXT(50), "AcréscimoFinanceiro" TEXT(50),
  "HonoráriosAdvocatícios" TEXT(50), "Observações" TEXT_MEMO);
CREATE TABLE "tblEstados" ("Código" TEXT(2) PRIMARY KEY, "Sigla" TEXT(2));
INSERT INTO "tblEstados" VALUES ('11', 'RO'), ('13', 'AM'), ('12', 'AC'), ('35', 'SP'), ('14', 'RR');
CREATE TABLE "tblMunicípiosZFM_ALC" ("CódMunicípio" TEXT(50) PRIMARY KEY, "Município" TEXT(50), "UF" TEXT(2));
INSERT INTO "tblMunicípiosZFM_ALC" VALUES ('0255', 'MANAUS', 'AM'), ('0107', 'BRASILÉIA', 'AC');
CREATE TABLE "tblMunicípios" ("CódMunicípio" TEXT(50) PRIMARY KEY, "Município" TEXT(50));
INSERT INTO "tblMunicípios" VALUES ('0001', 'PORTO VELHO'), ('0002', 'ARIQUEMES'), ('0003', 'CACOAL');
)sql";

// The old engine's Like: * any run, ? one character, # one digit, [..] and [!..] lists; case ignored.
bool daoLike(const QString& text, const QString& pattern, int t = 0, int p = 0) {
    while (p < pattern.size()) {
        const QChar c = pattern[p];
        if (c == u'*') {
            for (int k = t; k <= text.size(); ++k) {
                if (daoLike(text, pattern, k, p + 1)) {
                    return true;
                }
            }
            return false;
        }
        if (t >= text.size()) {
            return false;
        }
        if (c == u'?') {
        } else if (c == u'#') {
            if (!text[t].isDigit()) {
                return false;
            }
        } else if (c == u'[') {
            const int close = pattern.indexOf(u']', p + 1);
            QString list = pattern.mid(p + 1, close - p - 1);
            const bool negate = list.startsWith(u'!');
            if (negate) {
                list.remove(0, 1);
            }
            if (list.contains(text[t], Qt::CaseInsensitive) == negate) {
                return false;
            }
            p = close;
        } else if (c.toCaseFolded() != text[t].toCaseFolded()) {
            return false;
        }
        ++t;
        ++p;
    }
    return t == text.size();
}

void likeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const auto pattern = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    sqlite3_result_int(context, daoLike(text, pattern) ? 1 : 0);
}

} // namespace

DeclarationFixture::DeclarationFixture()
    : path_(environment_.path(QStringLiteral("Declaração.mdb"))) {
    sqlite3_open(path_.toUtf8().constData(), &connection_);
    sqlite3_create_function(connection_, "DaoLike", 2, SQLITE_UTF8, nullptr, likeFunction, nullptr, nullptr);
    char* error = nullptr;
    if (sqlite3_exec(connection_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << error;
        sqlite3_free(error);
    }
    registerOpenDatabase(path_, connection_);
}

DeclarationFixture::~DeclarationFixture() {
    unregisterOpenDatabase(path_);
    sqlite3_close(connection_);
}

void DeclarationFixture::exec(const QString& sql, const std::vector<platform::Value>& params) {
    BoundDatabase::find(path_).select(sql, params);
}

platform::Value DeclarationFixture::scalar(const QString& sql, const std::vector<platform::Value>& params) {
    const RowSet rows = BoundDatabase::find(path_).select(sql, params);
    return rows.isEmpty() ? platform::Value() : rows.value(rows.columns().first());
}

std::int32_t DeclarationFixture::addDeclaration(const QString& ie) {
    exec(QStringLiteral(
             "INSERT OR IGNORE INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES (?, 'EMPRESA')"),
         {ie});
    exec(QStringLiteral("INSERT INTO \"tblQOR\" (\"IE\", \"Tipo\", \"Ref1\", \"SaldoCredAntDig\") "
                        "VALUES (?, 1, '2013-03-20 00:00:00', 0)"),
         {ie});
    return scalar(QStringLiteral("SELECT max(\"NroQOR\") FROM \"tblQOR\"")).toLong();
}

} // namespace Fenlow::test
