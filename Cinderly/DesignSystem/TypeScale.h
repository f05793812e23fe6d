#pragma once

// Text sizes for one user: the desktop's font and the application's text size setting. Text styles
// (body, subheadline, …) and lengths that follow them grow with the setting; the Ember fonts keep
// their fixed sizes and take only the desktop's family. Sizes are in points, one point a logical
// pixel.

#include "Cinderly/DesignSystem/TextStyle.h"

#include <QtGui/qfont.h>

namespace cinderly {

// The text size the user chose, smallest first; the last five are the accessibility sizes.
enum class TypeSize {
    xSmall, small, medium, large, xLarge, xxLarge, xxxLarge,
    accessibility1, accessibility2, accessibility3, accessibility4, accessibility5
};


// The shared fonts at fixed sizes.
enum class EmberFont {
    numeralLarge, numeral, button, headline, body, callout, chipLabel, caption, footnote, captionStrong, micro
};

class TypeScale
{
public:
    // Digits of equal width, so numbers that change do not jitter; it also stands for the rounded design.
    static QString numeralFamily();

    TypeScale() = default;
    TypeScale(QString family, double desktopPixelSize, TypeSize size);
    // The desktop's general font and the size setting.
    static TypeScale fromDesktop(TypeSize size);

    TypeSize size() const { return m_size; }
    QString family() const { return m_family; }
    bool isAccessibilitySize() const { return m_size >= TypeSize::accessibility1; }

    // How much the text styles are scaled from their standard sizes.
    double factor() const;
    // A length given at the standard size, scaled as the text style scales.
    double scaled(double base, TextStyle style) const;
    double pointSize(TextStyle style) const;

    QFont font(TextStyle style, QFont::Weight weight = QFont::Normal, bool rounded = false) const;
    QFont emberFont(EmberFont font) const;
    // A font at a size that does not follow the text size.
    QFont fixedFont(double size, QFont::Weight weight, bool rounded = false) const;
    // Numerals that grow with the text size but never past 1.6 times their base, tracked tight.
    QFont numeralFont(double base, QFont::Weight weight, TextStyle style) const;
    double numeralSize(double base, TextStyle style) const;

    bool operator==(const TypeScale &) const = default;

private:
    QString m_family = numeralFamily();
    double m_desktopPixelSize = standardBodySize;
    TypeSize m_size = TypeSize::large;

    static constexpr double standardBodySize = 13;
};

} // namespace cinderly
