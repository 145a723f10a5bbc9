#include "data/objects/tests/FixasTrocadas.h"

#include "data/database/FixedTables.h"
#include "data/fixed/FixedTableFile.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Fenlow::test {

void escreveTabelasFixas(const QString& arquivo, const QList<TabelaFixa>& tabelas)
{
    QTemporaryDir fontes;
    QList<::FixedTables::TableSource> lidas;
    try {
        for (const TabelaFixa& tabela : tabelas) {
            const QString fonte = fontes.filePath(tabela.nome + QStringLiteral(".tsv"));
            QFile arquivoFonte(fonte);
            if (!arquivoFonte.open(QIODevice::WriteOnly)) {
                ADD_FAILURE() << "the source of " << tabela.nome.toStdString() << " could not be written";
                return;
            }
            arquivoFonte.write((QStringList{tabela.cabecalho} + tabela.linhas).join(u'\n').toUtf8() + '\n');
            arquivoFonte.close();
            lidas.append(::FixedTables::TableSource::read(fonte));
        }
        ::FixedTables::FixedTableFile::write(arquivo, lidas);
    } catch (const platform::Error& erro) {
        ADD_FAILURE() << "the fixed-table file could not be written: " << erro.message().toStdString();
    }
}

bool ligaFixasTrocadas(platform::db::Database& banco, const QString& origem, const QString& copia,
                       const std::function<void(platform::db::Database&)>& muda)
{
    QFile::remove(copia);
    if (!QFile::copy(origem, copia) ||
        !QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    {
        const auto fixas = platform::db::Database::open(copia, QString());
        muda(*fixas);
        fixas->close();
    }
    QFile::setPermissions(copia, QFileDevice::ReadOwner);
    FixedTables::relink(banco, copia);
    return true;
}

} // namespace Fenlow::test
