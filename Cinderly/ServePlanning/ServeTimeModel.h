#pragma once

// The state behind the serve-time sheet: the earlier smoke to repeat, the serve day and time the
// user picks among seven days and their quarter hours, the answer that plan gives, and the copy
// through the service, or the draft handed to the new-smoke sheet instead.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/ServePlanning/ServePlan.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace cinderly {

class FleetStore;

class ServeTimeModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(QString sourceSmokeID READ sourceSmokeID WRITE setSourceSmokeID NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(double day READ day NOTIFY changed)
    Q_PROPERTY(double serveAt READ serveAt NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QString tookLine READ tookLine NOTIFY changed)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QVariantList serveSlots READ serveSlots NOTIFY changed)
    Q_PROPERTY(int selectedSlot READ selectedSlot NOTIFY changed)
    Q_PROPERTY(QString answerLine READ answerLine NOTIFY changed)
    Q_PROPERTY(QString answerDate READ answerDate NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(QString continueNote READ continueNote NOTIFY changed)
    Q_PROPERTY(QVariantMap answer READ answer NOTIFY changed)

public:
    explicit ServeTimeModel(QObject *parent = nullptr);
    ~ServeTimeModel() override;

    FleetStore *store() const { return m_store; }
    void setStore(FleetStore *store);
    QString sourceSmokeID() const { return m_sourceID; }
    void setSourceSmokeID(const QString &id);
    bool found() const { return m_plan.has_value(); }
    double day() const { return double(millisecondsSince1970(m_day)); }
    double serveAt() const { return double(millisecondsSince1970(m_serveAt)); }
    bool saving() const { return m_saving; }
    QString problem() const { return m_problem.value_or(QString()); }
    void setClock(std::function<Date()> now) { m_now = std::move(now); }
    const std::optional<ServePlan> &plan() const { return m_plan; }

    QString tookLine() const;
    // Today and the six days after: {title, detail, selected, label, day}.
    QVariantList chips() const;
    // The chosen day's quarter hours: {at, clock, start, tooEarly, selected, label}.
    QVariantList serveSlots() const;
    // The index in serveSlots of the chosen quarter hour, or -1.
    int selectedSlot() const;
    QString answerLine() const;
    QString answerDate() const;
    // The first phase would not start before now.
    bool canContinue() const;
    // Why Continue is off when the first phase would start before now; empty otherwise.
    QString continueNote() const;
    // The second step: {cap, bigTime, weekday, monthDay, serveLine, rows, note, smoker, reminders,
    // plan, zoneID, serveLabel}; each row {id, name, duration, start, durationAndStart}.
    QVariantMap answer() const;

    // Each showing: the suggested serve time, its day, and a load of a source not yet loaded.
    Q_INVOKABLE void begin();
    Q_INVOKABLE void chooseDay(double day);
    Q_INVOKABLE void chooseTime(double at);
    Q_INVOKABLE void save();
    // The repeat as a draft for the new-smoke sheet.
    Q_INVOKABLE QVariantMap editDraft() const;

Q_SIGNALS:
    void changed();
    void created(const QString &smokeID);

private:
    void refresh();
    // When the first phase would start for the chosen serve time; none without a plan or phases.
    std::optional<Date> plannedStart() const;
    // The chosen day's quarter hours that exist in the system's time zone.
    std::vector<Date> slotTimes() const;
    platform::Task<void> copy(QString sourceID, Date serveAt, QString zoneID);

    QPointer<FleetStore> m_store;
    QString m_sourceID;
    std::optional<ServePlan> m_plan;
    Date m_day;
    Date m_serveAt;
    bool m_saving = false;
    std::optional<QString> m_problem;
    std::function<Date()> m_now;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
