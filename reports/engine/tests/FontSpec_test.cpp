#include "reports/engine/core/FontSpec.h"
#include "reports/engine/core/TextMetrics.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace Pradlin {
namespace {

TEST(FontSpec, TheReportsFontNamesFindAFaceOfTheirKind)
{
    const struct {
        QString nome;
        bool fixa;
    } casos[] = {
        {QStringLiteral("Arial"), false},
        {QStringLiteral("Times New Roman"), false},
        {QStringLiteral("MS Sans Serif"), false},
        {QStringLiteral("Courier New"), true},
    };
    for (const auto& caso : casos) {
        const QFontInfo info(FontSpec{caso.nome, 10}.toQFont());
        EXPECT_FALSE(info.family().isEmpty()) << caso.nome.toStdString();
        EXPECT_EQ(info.fixedPitch(), caso.fixa)
            << caso.nome.toStdString() << " -> " << info.family().toStdString();
    }
}

TEST(FontSpec, TheReportsFontNamesMeasureAsTheFacesTheReportsWereLaidOutFor)
{
    // The reports' boxes were sized for these faces: a wider stand-in cuts and wraps their texts. The
    // expected widths of "Relatório" come from the faces' own advance widths (in 2048ths of an em), which
    // the metric-compatible faces the set-up installs share; 9 points is a whole number of pixels on the
    // measuring device, so no rounding of the size blurs the comparison.
    const struct {
        QString nome;
        int avanco;
    } casos[] = {
        {QStringLiteral("Arial"), 8196},
        {QStringLiteral("MS Sans Serif"), 8196}, // drawn in a face of Arial's widths
        {QStringLiteral("Times New Roman"), 7621},
        {QStringLiteral("Courier New"), 9 * 1229},
    };
    for (const auto& caso : casos) {
        const double esperada = caso.avanco / 2048.0 * 9 / 72 * 2.54;
        EXPECT_NEAR(TextMetrics(FontSpec{caso.nome, 9}).width(QStringLiteral("Relatório")), esperada, 0.0005)
            << caso.nome.toStdString();
    }
}

TEST(TextMetrics, MeasuresInCentimetresInProportionToTheSize)
{
    const TextMetrics dez(FontSpec{QStringLiteral("Arial"), 10});
    const TextMetrics vinte(FontSpec{QStringLiteral("Arial"), 20});
    // A 10-point line is about 0.35 cm plus the font's leading.
    EXPECT_GT(dez.height(), 0.3);
    EXPECT_LT(dez.height(), 0.6);
    EXPECT_NEAR(vinte.width(QStringLiteral("Relatório")), 2 * dez.width(QStringLiteral("Relatório")), 0.01);
    EXPECT_GT(TextMetrics(FontSpec{QStringLiteral("Arial"), 10, true}).width(QStringLiteral("Relatório")),
              dez.width(QStringLiteral("Relatório")));
}

} // namespace
} // namespace Pradlin
