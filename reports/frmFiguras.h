#pragma once

#include "reports/Compartilhado.h"

#include <QImage>
#include <QString>

namespace RELATORIOS_NAMESPACE {

// The pictures of the reports and of the payment slip. They are images of our own, installed read-only with
// the program's data; each call reads its file afresh, so a test's data folder is the one used. A missing
// or unreadable picture raises error 53 naming the file: a report never prints with a hole where its
// picture should be.
class frmFiguras {
public:
    // The preview icon of the declaration reports and of the payment slip.
    static QImage imgIconeR();
    static QImage imgIconeG();
    // The coats of arms: coloured for the report headers, monochrome for the slip.
    static QImage imgBrasaoColorido();
    static QImage imgBrasaoMonocromatico();
    // The narrow upright strip in the slip's left margin, and the scissors at its cut lines.
    static QImage imgPortariaOSK_27_95();
    static QImage imgTesoura();

    // The installed files, for the installation and for tests that copy them.
    static const QStringList& arquivos();

private:
    static QImage carregar(const QString& arquivo);
};

} // namespace RELATORIOS_NAMESPACE
