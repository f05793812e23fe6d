/*
 * Declares a QObject that exposes the design system's colours to QML as read-only properties and
 * to C++ as plain getters. The properties share one change signal and depend on one flag, so a
 * single setDark call refreshes all bindings to them. Colours that depend on an argument are
 * offered as invokable methods instead. A separate conversion hands the same colours to Qt as a
 * QPalette.
 */
#pragma once

// The palette as QML reads it: every colour resolved for the appearance of its Theme, so a binding
// to one repaints when the appearance changes.

#include "Cinderly/DesignSystem/StatusTone.h"

#include <QtCore/qobject.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpalette.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// A forward declaration is enough because resolve takes the colour by reference and is not
// invokable, so moc needs no complete type. Code that calls resolve with a colour of its own must
// include the full definition.
struct DynamicColor;

// A new colour needs three parts that agree: the property with its NOTIFY, the getter declared
// below and its definition in the source file. Without the property line, QML cannot read the
// getter.
class ThemePalette : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    Q_PROPERTY(QColor seriesRed READ seriesRed NOTIFY changed)
    Q_PROPERTY(QColor seriesBlue READ seriesBlue NOTIFY changed)
    Q_PROPERTY(QColor seriesYellow READ seriesYellow NOTIFY changed)
    Q_PROPERTY(QColor seriesGreen READ seriesGreen NOTIFY changed)
    Q_PROPERTY(QColor grill READ grill NOTIFY changed)
    Q_PROPERTY(QColor live READ live NOTIFY changed)
    Q_PROPERTY(QColor stale READ stale NOTIFY changed)
    Q_PROPERTY(QColor info READ info NOTIFY changed)
    Q_PROPERTY(QColor neutral READ neutral NOTIFY changed)
    Q_PROPERTY(QColor liveFill READ liveFill NOTIFY changed)
    Q_PROPERTY(QColor staleFill READ staleFill NOTIFY changed)
    Q_PROPERTY(QColor infoFill READ infoFill NOTIFY changed)
    Q_PROPERTY(QColor neutralFill READ neutralFill NOTIFY changed)
    Q_PROPERTY(QColor alarm READ alarm NOTIFY changed)
    Q_PROPERTY(QColor onAlarm READ onAlarm NOTIFY changed)
    Q_PROPERTY(QColor alarmStroke READ alarmStroke NOTIFY changed)
    Q_PROPERTY(QColor highContrastStroke READ highContrastStroke NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink NOTIFY changed)
    Q_PROPERTY(QColor inkSecondary READ inkSecondary NOTIFY changed)
    Q_PROPERTY(QColor inkTertiary READ inkTertiary NOTIFY changed)
    Q_PROPERTY(QColor cardSurface READ cardSurface NOTIFY changed)
    Q_PROPERTY(QColor raisedSurface READ raisedSurface NOTIFY changed)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY changed)
    Q_PROPERTY(QColor backgroundTop READ backgroundTop NOTIFY changed)
    Q_PROPERTY(QColor backgroundBottom READ backgroundBottom NOTIFY changed)
    Q_PROPERTY(QColor backgroundGlow READ backgroundGlow NOTIFY changed)
    Q_PROPERTY(QColor plotFill READ plotFill NOTIFY changed)
    Q_PROPERTY(QColor hatch READ hatch NOTIFY changed)
    Q_PROPERTY(QColor gridLine READ gridLine NOTIFY changed)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
    Q_PROPERTY(QColor cardStroke READ cardStroke NOTIFY changed)
    Q_PROPERTY(QColor subtleFill READ subtleFill NOTIFY changed)
    Q_PROPERTY(QColor pressedFill READ pressedFill NOTIFY changed)
    Q_PROPERTY(QColor fieldFill READ fieldFill NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor formTint READ formTint NOTIFY changed)
    Q_PROPERTY(QColor platformPrimary READ platformPrimary NOTIFY changed)
    Q_PROPERTY(QColor platformSecondary READ platformSecondary NOTIFY changed)

public:
    // As with other QObjects, a parent given here deletes the palette along with itself; without
    // one the creator owns it.
    explicit ThemePalette(QObject *parent = nullptr);

    // Not a property, so the flag is visible to C++ only; QML sees the appearance through the
    // colours.
    bool dark() const { return m_dark; }
    // Does nothing when the value is unchanged; otherwise emits changed exactly once, after the
    // flag is stored.
    void setDark(bool dark);

    // The one step the colour getters, seriesColor and the tone methods go through, so C++ code
    // that resolves a colour of its own here gets the same appearance as the properties.
    QColor resolve(const DynamicColor &color) const;

    QColor accent() const;
    QColor onAccent() const;
    QColor seriesRed() const;
    QColor seriesBlue() const;
    QColor seriesYellow() const;
    QColor seriesGreen() const;
    QColor grill() const;
    QColor live() const;
    QColor stale() const;
    QColor info() const;
    QColor neutral() const;
    QColor liveFill() const;
    QColor staleFill() const;
    QColor infoFill() const;
    QColor neutralFill() const;
    QColor alarm() const;
    QColor onAlarm() const;
    QColor alarmStroke() const;
    QColor highContrastStroke() const;
    QColor ink() const;
    QColor inkSecondary() const;
    QColor inkTertiary() const;
    QColor cardSurface() const;
    QColor raisedSurface() const;
    QColor windowBackground() const;
    QColor backgroundTop() const;
    QColor backgroundBottom() const;
    QColor backgroundGlow() const;
    QColor plotFill() const;
    QColor hatch() const;
    QColor gridLine() const;
    QColor hairline() const;
    QColor cardStroke() const;
    QColor subtleFill() const;
    QColor pressedFill() const;
    QColor fieldFill() const;
    QColor shadow() const;
    QColor formTint() const;
    QColor platformPrimary() const;
    QColor platformSecondary() const;

    // An invokable has no notify signal: a QML binding that calls one runs again when a property
    // it reads changes, not because changed was emitted.
    Q_INVOKABLE QColor seriesColor(int n) const;
    // A badge's colours for a tone; the fill of the quiet tone is transparent.
    Q_INVOKABLE QColor toneForeground(cinderly::StatusTone tone) const;
    // The result can be fully transparent, so a test for a valid colour does not tell whether the
    // tone has a fill.
    Q_INVOKABLE QColor toneFill(cinderly::StatusTone tone) const;
    // A colour at an opacity, for the few places that dim one.
    Q_INVOKABLE QColor withOpacity(const QColor &color, double opacity) const;

    // The same colours in the roles Qt's own drawing reads (controls of other styles, dialogs,
    // tooltips), so that whatever Qt draws agrees with the views.
    QPalette qtPalette() const;

Q_SIGNALS:
    // Carries no value and does not say which colour differs; receivers read again what they need.
    // It is emitted even if a particular colour is the same in both appearances.
    void changed();

private:
    // The only state of the class. It starts as light, so setDark(false) on a new palette emits
    // nothing. Besides resolve, qtPalette reads it directly to choose the Shadow role.
    bool m_dark = false;
};

} // namespace cinderly
