#pragma once

// The Ember text rules for QML.

#include <QtCore/qobject.h>
#include <QtCore/qvariantmap.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class EmberFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString shortDurationText(double seconds) const;
    Q_INVOKABLE QString spokenDuration(double seconds) const;
    // hours, minutes, showsHours, showsMinutes, unitSize, spacing, hoursPadding.
    Q_INVOKABLE QVariantMap durationParts(double seconds, double size) const;
    // Upper case by the default Unicode mapping, whatever the locale.
    Q_INVOKABLE QString upperCased(const QString &text) const;
    // A count with the locale's grouping separators.
    Q_INVOKABLE QString count(qint64 value) const;
};

} // namespace cinderly
