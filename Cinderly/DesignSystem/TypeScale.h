#pragma once

// Text sizes for one user: the desktop's font and the application's text size setting. Text styles
// (body, subheadline, …) and lengths that follow them grow with the setting; the Ember fonts and
// the other fixed sizes do not. Sizes are in points. A point is a logical pixel on a desktop whose
// font is at most the standard body size (13); on one with a larger font every text grows with it,
// so that body text at the standard setting is never smaller than the desktop's own text and the
// styles keep their sizes relative to each other.

#include "Cinderly/DesignSystem/TextStyle.h"

#include <QtCore/qobject.h>
#include <QtGui/qfont.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// The text size the user chose, smallest first; the last five are the accessibility sizes.
enum class TypeSize {
    xSmall, small, medium, large, xLarge, xxLarge, xxxLarge,
    accessibility1, accessibility2, accessibility3, accessibility4, accessibility5
};


namespace SymbolScaleType {
Q_NAMESPACE
QML_NAMED_ELEMENT(SymbolScale)

// How large a symbol is drawn beside text of a size, as the symbol scales of the platform say.
enum class SymbolScale { Small, Medium, Large };
Q_ENUM_NS(SymbolScale)

} // namespace SymbolScaleType

using SymbolScale = SymbolScaleType::SymbolScale;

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
    // Pixels per point: 1, or more on a desktop whose font is larger than the standard body.
    double desktopFactor() const;
    // The pixel size of a symbol's glyph beside text of `textSize` points. The icon font draws its
    // symbols smaller within their box than the platform's symbols are drawn, so the glyph is
    // larger than the text.
    double symbolPixelSize(double textSize, SymbolScale scale) const;
    // A length given at the standard size, scaled as the text style scales.
    double scaled(double base, TextStyle style) const;
    double pointSize(TextStyle style) const;

    QFont font(TextStyle style, QFont::Weight weight = QFont::Normal, bool rounded = false) const;
    QFont emberFont(EmberFont font) const;
    // A font at a size that does not follow the text size.
    QFont fixedFont(double size, QFont::Weight weight, bool rounded = false) const;
    // How much the text styles have grown from the standard setting (1 there), and the numerals,
    // which grow with them up to 1.6.
    double growth() const;
    double numeralGrowth() const;
    // A fixed-size font grown as the text styles grow from the standard setting, for the sizes the
    // views name in points that must still follow the user's text size.
    QFont grown(const QFont &fixed) const;
    // A fixed-size font grown by `growth`, never more than the text styles grow: a caption as much
    // as the text it labels.
    QFont grownBy(const QFont &fixed, double growth) const;
    // `fixedFont(size, …)` grown, without rounding twice.
    QFont grownFont(double size, QFont::Weight weight, bool rounded = false) const;
    // Numerals that grow with the text size but never past 1.6 times their base, tracked tight.
    QFont numeralFont(double base, QFont::Weight weight, TextStyle style) const;
    double numeralSize(double base, TextStyle style) const;
    // The font a numeral's placeholder "—" is drawn in: the numeral's, at most at the size of a
    // read-out beside it, where the glyph is a short, thin dash.
    QFont placeholderDash(const QFont &numeral) const;

    bool operator==(const TypeScale &) const = default;

private:
    QString m_family = numeralFamily();
    double m_desktopPixelSize = standardBodySize;
    TypeSize m_size = TypeSize::large;

    static constexpr double standardBodySize = 13;
};

} // namespace cinderly
