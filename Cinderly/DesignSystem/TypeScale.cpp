#include "Cinderly/DesignSystem/TypeScale.h"

#include <QtGui/qfontdatabase.h>
#include <QtGui/qfontinfo.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace cinderly {

namespace {

constexpr std::array<double, 12> typeSizeFactors{0.82, 0.88, 0.94, 1.0, 1.12, 1.24, 1.35, 1.65, 1.95, 2.35, 2.75, 3.1};
// Numerals grow with the text styles but never past this share of their base.
constexpr double largestNumeralGrowth = 1.6;
// The read-outs beside the large numerals (the grill's) stand at about this size, where the numeral
// font draws "—" as a thin dash; at 40 points and more it is a long, heavy bar.
constexpr double readoutDashSize = 17;

struct StyleMetrics
{
    double size;
    QFont::Weight weight;
};

StyleMetrics standardMetrics(TextStyle style)
{
    switch (style) {
    case TextStyle::LargeTitle:
        return {26, QFont::Normal};
    case TextStyle::Title:
        return {22, QFont::Normal};
    case TextStyle::Title2:
        return {17, QFont::Normal};
    case TextStyle::Title3:
        return {15, QFont::Normal};
    case TextStyle::Headline:
        return {13, QFont::DemiBold};
    case TextStyle::Body:
        return {13, QFont::Normal};
    case TextStyle::Callout:
        return {12, QFont::Normal};
    case TextStyle::Subheadline:
        return {11, QFont::Normal};
    case TextStyle::Footnote:
    case TextStyle::Caption:
    case TextStyle::Caption2:
        return {10, QFont::Normal};
    }
    return {13, QFont::Normal};
}

QFont sizedFont(const QString &family, double size, QFont::Weight weight)
{
    QFont font(family);
    // Qt's pixel sizes are whole; a point here is a logical pixel.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

QString TypeScale::numeralFamily()
{
    return QStringLiteral("DejaVu Sans");
}

TypeScale::TypeScale(QString family, double desktopPixelSize, TypeSize size)
    : m_family(std::move(family))
    , m_desktopPixelSize(desktopPixelSize > 0 ? desktopPixelSize : standardBodySize)
    , m_size(size)
{
}

TypeScale TypeScale::fromDesktop(TypeSize size)
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFontInfo info(desktop);
    return TypeScale(info.family(), info.pixelSize(), size);
}

double TypeScale::desktopFactor() const
{
    // A smaller desktop font leaves the styles at their own sizes: body text below 13 pixels, and
    // footnotes below 10, are too small to read on a desktop screen.
    return std::max(1.0, m_desktopPixelSize / standardBodySize);
}

double TypeScale::factor() const
{
    return typeSizeFactors[std::size_t(m_size)] * desktopFactor();
}

double TypeScale::symbolPixelSize(double textSize, SymbolScale scale) const
{
    // The icon font's glyphs fill about four fifths of their box, less for thin shapes (a plus, a
    // cross); the platform's symbols at the medium scale stand about as tall as the text's size.
    constexpr double mediumGlyph = 1.3;
    switch (scale) {
    case SymbolScale::Small:
        return textSize * mediumGlyph * 0.8;
    case SymbolScale::Medium:
        return textSize * mediumGlyph;
    case SymbolScale::Large:
        return textSize * mediumGlyph * 1.3;
    }
    return textSize * mediumGlyph;
}

double TypeScale::scaled(double base, TextStyle) const
{
    // Every text style scales by the same factor here.
    return base * factor();
}

double TypeScale::pointSize(TextStyle style) const
{
    return scaled(standardMetrics(style).size, style);
}

QFont TypeScale::font(TextStyle style, QFont::Weight weight, bool rounded) const
{
    const StyleMetrics metrics = standardMetrics(style);
    const QFont::Weight effective = weight == QFont::Normal ? metrics.weight : weight;
    return sizedFont(rounded ? numeralFamily() : m_family, scaled(metrics.size, style), effective);
}

QFont TypeScale::emberFont(EmberFont which) const
{
    const double points = desktopFactor();
    const auto ember = [points](const QString &family, double size, QFont::Weight weight) {
        return sizedFont(family, size * points, weight);
    };
    switch (which) {
    case EmberFont::numeralLarge:
        return ember(numeralFamily(), 20, QFont::Bold);
    case EmberFont::numeral:
        return ember(numeralFamily(), 15, QFont::Bold);
    case EmberFont::button:
        return ember(numeralFamily(), 13, QFont::DemiBold);
    case EmberFont::headline:
        return ember(m_family, 13, QFont::DemiBold);
    case EmberFont::body:
        return ember(m_family, 13, QFont::Normal);
    case EmberFont::callout:
        return ember(m_family, 12, QFont::Normal);
    case EmberFont::chipLabel:
        return ember(m_family, 12, QFont::Medium);
    case EmberFont::caption:
    case EmberFont::footnote:
        return ember(m_family, 11, QFont::Normal);
    case EmberFont::captionStrong:
        return ember(m_family, 11, QFont::DemiBold);
    case EmberFont::micro:
        return ember(m_family, 10, QFont::DemiBold);
    }
    return ember(m_family, 13, QFont::Normal);
}

QFont TypeScale::fixedFont(double size, QFont::Weight weight, bool rounded) const
{
    return sizedFont(rounded ? numeralFamily() : m_family, size * desktopFactor(), weight);
}

double TypeScale::growth() const
{
    return typeSizeFactors[std::size_t(m_size)];
}

double TypeScale::numeralGrowth() const
{
    return std::min(largestNumeralGrowth, growth());
}

QFont TypeScale::grown(const QFont &fixed) const
{
    return grownBy(fixed, growth());
}

QFont TypeScale::grownBy(const QFont &fixed, double by) const
{
    QFont font = fixed;
    font.setPixelSize(std::max(1, int(std::lround(fixed.pixelSize() * std::min(by, growth())))));
    return font;
}

QFont TypeScale::grownFont(double size, QFont::Weight weight, bool rounded) const
{
    return sizedFont(rounded ? numeralFamily() : m_family, size * factor(), weight);
}

double TypeScale::numeralSize(double base, TextStyle style) const
{
    return std::min(base * largestNumeralGrowth * desktopFactor(), scaled(base, style));
}

QFont TypeScale::placeholderDash(const QFont &numeral) const
{
    QFont dash = numeral;
    dash.setPixelSize(std::min(numeral.pixelSize(), int(std::lround(readoutDashSize * desktopFactor()))));
    return dash;
}

QFont TypeScale::numeralFont(double base, QFont::Weight weight, TextStyle style) const
{
    const double size = numeralSize(base, style);
    QFont font = sizedFont(numeralFamily(), size, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.022 * size);
    return font;
}

} // namespace cinderly

#include "moc_TypeScale.cpp"
