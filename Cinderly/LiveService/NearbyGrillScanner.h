#pragma once

#include "Cinderly/Domain/NearbyGrill.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// Finds grills near this computer for the set-up flow, which shows what it found or its problem.
class NearbyGrillScanner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString problem READ problemText NOTIFY problemChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY scanningChanged)

public:
    using QObject::QObject;

    virtual QList<NearbyGrill> grills() const = 0;
    virtual std::optional<QString> problem() const = 0;
    virtual void setProblem(std::optional<QString> problem) = 0;
    virtual bool isScanning() const = 0;
    virtual void startScan() = 0;
    virtual void stopScan() = 0;

    // The problem for a view; empty without one.
    QString problemText() const { return problem().value_or(QString()); }

Q_SIGNALS:
    void problemChanged();
    void scanningChanged();
};

} // namespace cinderly
