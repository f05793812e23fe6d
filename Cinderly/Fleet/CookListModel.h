#pragma once

#include "Cinderly/Domain/CookState.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Fleet/StoreListModel.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

namespace cinderly {

struct Cook;

// The store's recordings in the order of its lists: `which: "active"` (the default) lists the
// recordings under way, smokers with a time-sensitive alert first, then live, stale, offline and
// waiting, then the latest start; `which: "past"` the finished ones, the latest start first.
// A live reading changes the roles of its row that it touches; a change of state or start moves
// the row.
//
// Roles:
//   cookID, smokerID, smokerName, modelName, title
//   state                     "waiting", "live", "stale", "offline", "stopped" or "notMonitoring"
//   badge                     the status badge look of the state
//   isMonitoring, showsDimmed
//   startedAt, stoppedAt      milliseconds since 1970; stoppedAt undefined while it records
//   autoStopHours, rating     rating undefined when not rated
//   grill, setpoint           °F of the latest reading, or undefined
//   grillText, setpointText   "225°" in `unit`; undefined before a reading
//   lastReadingAt             milliseconds since 1970, or undefined
//   readingCount, markCount, foodItemCount, probeCount
//   hasTimeSensitiveAlert     an alert of the cook's smoker is time-sensitive
class CookListModel : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString which READ which WRITE setWhich NOTIFY whichChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)

public:
    explicit CookListModel(QObject *parent = nullptr);

    const QString &which() const { return m_which; }
    void setWhich(const QString &which);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);

Q_SIGNALS:
    void whichChanged();
    void unitChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    void forget() override;
    QVariantList rowValues(const QString &key) const override;

private:
    struct Placing
    {
        CookState state = CookState::waiting;
        Date startedAt;
        bool alerting = false;
        bool operator==(const Placing &) const = default;
    };

    bool isPast() const { return m_which == u"past"; }
    bool belongs(const Cook &cook) const;
    Placing placing(const Cook &cook) const;
    void cooksChanged();

    QString m_which = QStringLiteral("active");
    QString m_unit = QStringLiteral("F");
    // What decides where each listed cook stands.
    QHash<QString, Placing> m_placings;
    QSet<QString> m_changedCooks;
};

} // namespace cinderly
