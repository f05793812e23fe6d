#pragma once

// What QML views take their looks from: the palette resolved for the appearance, the fonts and
// lengths of the user's text size, the spacing and size tokens, the accessibility settings and
// the symbol glyphs. One Theme per QML engine, reached in QML as the singleton `Theme` and in C++
// as Theme::of(engine); a test sets its appearance and text size there, an application makes it
// follow the desktop.

#include "Cinderly/DesignSystem/Appearance.h"
#include "Cinderly/DesignSystem/ThemeFonts.h"
#include "Cinderly/DesignSystem/ThemePalette.h"
#include "Cinderly/DesignSystem/ThemeTokens.h"

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace cinderly {

class AppearanceMonitor;

class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Both notify with the appearance or the text size, so a binding that calls one of their
    // functions is evaluated again too.
    Q_PROPERTY(cinderly::ThemePalette *palette READ palette NOTIFY appearanceChanged)
    Q_PROPERTY(cinderly::ThemeFonts *fonts READ fonts NOTIFY typeScaleChanged)
    Q_PROPERTY(cinderly::ThemeSpacing *spacing READ spacing CONSTANT)
    Q_PROPERTY(cinderly::ThemeRadius *radius READ radius CONSTANT)
    Q_PROPERTY(cinderly::ThemeControlHeight *controlHeight READ controlHeight CONSTANT)
    Q_PROPERTY(cinderly::ThemeIconBox *iconBox READ iconBox CONSTANT)
    Q_PROPERTY(bool dark READ dark NOTIFY appearanceChanged)
    Q_PROPERTY(bool accessibilitySize READ accessibilitySize NOTIFY typeScaleChanged)
    Q_PROPERTY(bool increasedContrast READ increasedContrast WRITE setIncreasedContrast NOTIFY increasedContrastChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)

public:
    static Theme *create(QQmlEngine *engine, QJSEngine *);
    // The engine's Theme, made on first use.
    static Theme *of(QQmlEngine *engine);

    // No default: QML 6.4 would make a singleton with a default constructor rather than ask create().
    explicit Theme(QObject *parent);

    ThemePalette *palette() { return &m_palette; }
    ThemeFonts *fonts() { return &m_fonts; }
    ThemeSpacing *spacing() { return &m_spacing; }
    ThemeRadius *radius() { return &m_radius; }
    ThemeControlHeight *controlHeight() { return &m_controlHeight; }
    ThemeIconBox *iconBox() { return &m_iconBox; }

    Appearance appearance() const { return m_appearance; }
    void setAppearance(const Appearance &appearance);
    bool dark() const { return isDark(m_appearance); }

    const TypeScale &typeScale() const { return m_fonts.scale(); }
    void setTypeScale(const TypeScale &scale);
    bool accessibilitySize() const { return typeScale().isAccessibilitySize(); }

    bool increasedContrast() const { return m_increasedContrast; }
    void setIncreasedContrast(bool on);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);

    // Keeps the appearance in step with the desktop's.
    void follow(AppearanceMonitor &monitor);
    // Keeps the application's palette and font in step with this Theme, so that what Qt draws by
    // itself (controls of another style, tooltips, file dialogs) agrees with the views, also after
    // a platform theme set its own. One Theme of a program leads it: its window's. A program calls
    // it from its event loop's first turn (see leadApplicationPaletteSoon).
    void leadApplicationPalette();
    // The same from the event loop's first turn: qt6ct, the platform theme that changes a running
    // program's palette, stops offering its palette for the whole run to a program that has set
    // its own by then, and the appearance could no longer follow it.
    void leadApplicationPaletteSoon();

    QString iconFamily() const;
    // The glyph of a symbol name in the icon font; one fallback glyph for names nobody mapped.
    Q_INVOKABLE QString symbol(const QString &name) const;

Q_SIGNALS:
    void appearanceChanged();
    void typeScaleChanged();
    void increasedContrastChanged();
    void reduceMotionChanged();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void applyApplicationPalette();
    // Whether the application's palette and font are this Theme's.
    bool applicationLooksOwn() const;

    ThemePalette m_palette;
    ThemeFonts m_fonts;
    ThemeSpacing m_spacing;
    ThemeRadius m_radius;
    ThemeControlHeight m_controlHeight;
    ThemeIconBox m_iconBox;
    Appearance m_appearance = Appearance::aqua();
    bool m_increasedContrast = false;
    bool m_reduceMotion = false;
    bool m_leading = false;
    bool m_reapplying = false;
};

} // namespace cinderly
