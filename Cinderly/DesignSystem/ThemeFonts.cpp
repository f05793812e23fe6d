/*
 * Answers QML's requests for fonts and sizes from one stored TypeScale: the methods pass their
 * arguments on to it and hand back the result, so nothing is cached here. Weights arrive as plain
 * ints and are cast to QFont::Weight on the way. Replacing the scale emits one signal that serves
 * all the notifying properties.
 */
#include "Cinderly/DesignSystem/ThemeFonts.h"

namespace cinderly {

ThemeFonts::ThemeFonts(QObject *parent)
    : QObject(parent)
{
}

void ThemeFonts::setScale(const TypeScale &scale)
{
    // An equal scale returns early, so bindings are not evaluated again for nothing.
    if (scale == m_scale)
        return;
    m_scale = scale;
    Q_EMIT changed();
}

int ThemeFonts::pixelSize(TextStyle style) const
{
    return m_scale.font(style).pixelSize();
}

QFont ThemeFonts::text(TextStyle style, int weight) const
{
    return m_scale.font(style, QFont::Weight(weight));
}

QFont ThemeFonts::rounded(TextStyle style, int weight) const
{
    return m_scale.font(style, QFont::Weight(weight), true);
}

QFont ThemeFonts::numeral(double base, int weight, TextStyle style) const
{
    return m_scale.numeralFont(base, QFont::Weight(weight), style);
}

double ThemeFonts::numeralSize(double base, TextStyle style) const
{
    return m_scale.numeralSize(base, style);
}

QFont ThemeFonts::placeholderDash(const QFont &numeral) const
{
    return m_scale.placeholderDash(numeral);
}

double ThemeFonts::scaled(double base, TextStyle style) const
{
    return m_scale.scaled(base, style);
}

QFont ThemeFonts::fixed(double size, int weight, bool rounded) const
{
    return m_scale.fixedFont(size, QFont::Weight(weight), rounded);
}

QFont ThemeFonts::sized(double size, int weight, bool rounded) const
{
    return m_scale.grownFont(size, QFont::Weight(weight), rounded);
}

QFont ThemeFonts::grown(const QFont &font) const
{
    return m_scale.grown(font);
}

QFont ThemeFonts::grownBy(const QFont &font, double growth) const
{
    return m_scale.grownBy(font, growth);
}

double ThemeFonts::fixedSize(double points) const
{
    // Not rounded, unlike a font's pixel size: with a 16-pixel desktop font and a standard body of
    // 13, 10 points give about 12.3.
    return points * m_scale.desktopFactor();
}

double ThemeFonts::symbolPixelSize(double textPixelSize, SymbolScale scale) const
{
    return m_scale.symbolPixelSize(textPixelSize, scale);
}

QFont ThemeFonts::tracked(const QFont &font, double spacing) const
{
    QFont spaced = font;
    // This replaces spacing the font already had, such as a numeral's own tightening, and does not
    // add to it.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return spaced;
}

} // namespace cinderly

#include "moc_ThemeFonts.cpp"
