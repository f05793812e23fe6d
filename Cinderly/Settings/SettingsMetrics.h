#pragma once

// The lengths of the settings panes that the Theme has no token for, in points, so that the views
// type no number.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class SettingsMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // A pane's rows stay at most this wide, centred, on a wide window: a label and its control
    // stay in one glance, and the longest rows still fit at the largest text size.
    Q_PROPERTY(qreal readableWidth READ readableWidth CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal readableWidth() { return 640; }
};

} // namespace cinderly
