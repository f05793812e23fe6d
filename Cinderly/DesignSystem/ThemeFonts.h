#pragma once

// The type scale as QML reads it: the fixed Ember fonts, fonts of the text styles at the user's
// text size, and lengths that follow a text style.

#include "Cinderly/DesignSystem/TypeScale.h"

#include <QtCore/qobject.h>
#include <QtGui/qfont.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class ThemeFonts : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QFont emberNumeralLarge READ emberNumeralLarge NOTIFY changed)
    Q_PROPERTY(QFont emberNumeral READ emberNumeral NOTIFY changed)
    Q_PROPERTY(QFont emberButton READ emberButton NOTIFY changed)
    Q_PROPERTY(QFont emberHeadline READ emberHeadline NOTIFY changed)
    Q_PROPERTY(QFont emberBody READ emberBody NOTIFY changed)
    Q_PROPERTY(QFont emberCallout READ emberCallout NOTIFY changed)
    Q_PROPERTY(QFont emberChipLabel READ emberChipLabel NOTIFY changed)
    Q_PROPERTY(QFont emberCaption READ emberCaption NOTIFY changed)
    Q_PROPERTY(QFont emberFootnote READ emberFootnote NOTIFY changed)
    Q_PROPERTY(QFont emberCaptionStrong READ emberCaptionStrong NOTIFY changed)
    Q_PROPERTY(QFont emberMicro READ emberMicro NOTIFY changed)
    Q_PROPERTY(QString family READ family NOTIFY changed)
    Q_PROPERTY(QString roundedFamily READ roundedFamily CONSTANT)
    Q_PROPERTY(double factor READ factor NOTIFY changed)
    // How much the text styles and the numerals have grown from the standard text size.
    Q_PROPERTY(double growth READ growth NOTIFY changed)
    Q_PROPERTY(double numeralGrowth READ numeralGrowth NOTIFY changed)

public:
    explicit ThemeFonts(QObject *parent = nullptr);

    const TypeScale &scale() const { return m_scale; }
    void setScale(const TypeScale &scale);

    QFont emberNumeralLarge() const { return m_scale.emberFont(EmberFont::numeralLarge); }
    QFont emberNumeral() const { return m_scale.emberFont(EmberFont::numeral); }
    QFont emberButton() const { return m_scale.emberFont(EmberFont::button); }
    QFont emberHeadline() const { return m_scale.emberFont(EmberFont::headline); }
    QFont emberBody() const { return m_scale.emberFont(EmberFont::body); }
    QFont emberCallout() const { return m_scale.emberFont(EmberFont::callout); }
    QFont emberChipLabel() const { return m_scale.emberFont(EmberFont::chipLabel); }
    QFont emberCaption() const { return m_scale.emberFont(EmberFont::caption); }
    QFont emberFootnote() const { return m_scale.emberFont(EmberFont::footnote); }
    QFont emberCaptionStrong() const { return m_scale.emberFont(EmberFont::captionStrong); }
    QFont emberMicro() const { return m_scale.emberFont(EmberFont::micro); }
    QString family() const { return m_scale.family(); }
    static QString roundedFamily() { return TypeScale::numeralFamily(); }
    double factor() const { return m_scale.factor(); }
    double growth() const { return m_scale.growth(); }
    double numeralGrowth() const { return m_scale.numeralGrowth(); }

    // The pixel size of a text style. Controls set their font's family, size and weight one by one
    // (never the whole font), so that a view's own `font.bold: true` keeps the rest.
    Q_INVOKABLE int pixelSize(cinderly::TextStyle style) const;
    // weight is a QML Font weight (Font.Normal leaves the style's own weight).
    Q_INVOKABLE QFont text(cinderly::TextStyle style, int weight = QFont::Normal) const;
    // The rounded design, which is also the one whose digits share a width.
    Q_INVOKABLE QFont rounded(cinderly::TextStyle style, int weight = QFont::Normal) const;
    Q_INVOKABLE QFont numeral(double base, int weight, cinderly::TextStyle style) const;
    Q_INVOKABLE double numeralSize(double base, cinderly::TextStyle style) const;
    Q_INVOKABLE QFont placeholderDash(const QFont &numeral) const;
    Q_INVOKABLE double scaled(double base, cinderly::TextStyle style) const;
    // A fixed-size font in the given family design, for the few sizes the styles name outright.
    Q_INVOKABLE QFont fixed(double size, int weight = QFont::Normal, bool rounded = false) const;
    // A font of `size` points at the standard text size that grows with the user's text size.
    Q_INVOKABLE QFont sized(double size, int weight = QFont::Normal, bool rounded = false) const;
    // A fixed-size font (an Ember font, `fixed`) grown with the user's text size.
    Q_INVOKABLE QFont grown(const QFont &font) const;
    // The same grown no more than `growth` (a caption as much as the text it labels).
    Q_INVOKABLE QFont grownBy(const QFont &font, double growth) const;
    // A fixed size in points as pixels: more than one per point only on a desktop whose font is
    // larger than the standard body.
    Q_INVOKABLE double fixedSize(double points) const;
    // The pixel size of a symbol's glyph beside text of `textPixelSize`, at a symbol scale.
    Q_INVOKABLE double symbolPixelSize(double textPixelSize, cinderly::SymbolScale scale = cinderly::SymbolScale::Medium) const;
    // The font with its letters set that many points apart (negative: closer).
    Q_INVOKABLE QFont tracked(const QFont &font, double spacing) const;

Q_SIGNALS:
    void changed();

private:
    TypeScale m_scale;
};

} // namespace cinderly
