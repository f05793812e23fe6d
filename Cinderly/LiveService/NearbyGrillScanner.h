#pragma once

// The Qt headers first: moc reads Task.h's <concepts> and needs the library's configuration before it.
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include "Cinderly/Domain/NearbyGrill.h"
#include "Cinderly/Domain/Smoker.h"

#include "Platform/Tasks/Task.h"

#include <memory>
#include <optional>

namespace cinderly {

// Finds grills near this computer for the set-up flow, which shows what it found or its problem.
// Every property tells its change, on the main thread.
class NearbyGrillScanner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString problem READ problemText NOTIFY problemChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY scanningChanged)

public:
    using QObject::QObject;

    // In the order they are shown.
    virtual QList<NearbyGrill> grills() const = 0;
    virtual std::optional<QString> problem() const = 0;
    virtual void setProblem(std::optional<QString> problem) = 0;
    virtual bool isScanning() const = 0;
    // Begins a search, or searches again.
    virtual void startScan() = 0;
    virtual void stopScan() = 0;

    // The problem for a view; empty without one.
    QString problemText() const { return problem().value_or(QString()); }

Q_SIGNALS:
    void grillsChanged();
    void problemChanged();
    void scanningChanged();
};

// Where the live service's grills nearby come from: a new scanner for each search, and the check
// that a grill found is the user's, which adds it as a smoker.
class NearbyGrillSource
{
public:
    virtual ~NearbyGrillSource() = default;

    virtual std::unique_ptr<NearbyGrillScanner> makeScanner() = 0;
    // Throws a ServiceError when the grill is not proven the user's.
    virtual platform::Task<Smoker> prove(NearbyGrill grill, std::optional<QString> password) = 0;
};

} // namespace cinderly
