#pragma once

// A fleet store of fixture smokes for the gallery and the benchmarks: one planned, one running with
// a recording smoker, notes, photos and marks, one finished and rated, one without phases and one
// of twelve phases. `smokeIDs` lists them in that order. Besides them, for the smoke page alone, a
// smoke just started on a second smoker whose probe has no reading yet, a smoke left running long
// past its plan's end whose smoker did not start, and a finished smoke of three days whose history
// the service thinned to ten minutes.

#include "Cinderly/FleetStore/IdleFleetFixture.h"

#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class AppModel;

class SmokeDetailFixture : public cinderly::IdleFleetFixture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList smokeIDs READ smokeIDs CONSTANT)
    // `smokeIDs`, then the smoke just started, the one left running and the one of three days.
    Q_PROPERTY(QStringList pageSmokeIDs READ pageSmokeIDs CONSTANT)

public:
    explicit SmokeDetailFixture(QObject *parent = nullptr);
    ~SmokeDetailFixture() override;

    static QStringList smokeIDs();
    // A smoke just started on a second smoker, its probe waiting for its first reading.
    static QString startingSmokeID();
    static QString overdueSmokeID();
    static QString threeDaySmokeID();
    static QStringList pageSmokeIDs() { return smokeIDs() << startingSmokeID() << overdueSmokeID() << threeDaySmokeID(); }
    // Puts a thumbnail of every photo of these smokes in the application's photo cache, so that
    // its timeline draws them as it would once they were downloaded.
    Q_INVOKABLE void cachePhotos(cinderly::AppModel *app) const;
};

} // namespace cinderly
