#pragma once

// The widget's own colours, each with a light and a dark value, and the singleton `Glance` through
// which its views read them: `color: Glance.ink(Theme.dark)`.

#include "Cinderly/DesignSystem/DynamicColor.h"

#include <QtCore/qobject.h>
#include <QtGui/qcolor.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly::widgets {

struct GlanceColors
{
    static const DynamicColor &ink();
    static const DynamicColor &inkSecondary();
    static const DynamicColor &backgroundTop();
    static const DynamicColor &backgroundBottom();
    static const DynamicColor &glow();
    static const DynamicColor &gridLine();
    static const DynamicColor &markFill();
    // Behind the widget's small buttons.
    static const DynamicColor &controlFill();
};

class Glance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QColor ink(bool dark) const { return GlanceColors::ink().resolved(dark); }
    Q_INVOKABLE QColor inkSecondary(bool dark) const { return GlanceColors::inkSecondary().resolved(dark); }
    Q_INVOKABLE QColor controlFill(bool dark) const { return GlanceColors::controlFill().resolved(dark); }
};

} // namespace cinderly::widgets
