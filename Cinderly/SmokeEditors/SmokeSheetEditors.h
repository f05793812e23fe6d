#pragma once

// The state behind the editor sheets of an existing smoke: its schedule, its details, its
// corrected times, an earlier start of one phase and one more device. Each copies the smoke when
// it is shown, changes only its copy, and on Save sends only what differs through the fleet
// store, which shows what failed; a failed save leaves the sheet open with the edits.

#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeChanges.h"
#include "Cinderly/SmokeEditors/DeviceChoice.h"
#include "Cinderly/SmokeEditors/FoodListModel.h"
#include "Cinderly/SmokeEditors/PhaseListEditing.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace cinderly {

class FleetStore;

// What every sheet of one smoke shares: the store, the smoke as it was shown, the clock and the
// saving flag.
class SmokeSheetEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A sheet's editor is made by its sheet.")
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString zoneID READ zoneID NOTIFY changed)

public:
    explicit SmokeSheetEditor(QObject *parent = nullptr);
    ~SmokeSheetEditor() override;

    FleetStore *store() const { return m_store; }
    void setStore(FleetStore *store);
    QString smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &id);
    bool found() const { return m_smoke.has_value(); }
    bool saving() const { return m_saving; }
    QString zoneID() const { return m_smoke ? m_smoke->timeZoneID : QString(); }
    void setClock(std::function<Date()> now) { m_now = std::move(now); }

    // Copies the smoke from the store into the sheet's edits.
    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();
    // The save is done (or had nothing to send): the sheet closes.
    void finished();

protected:
    virtual void loaded(const Smoke &smoke) = 0;
    const std::optional<Smoke> &smoke() const { return m_smoke; }
    Date now() const { return m_now(); }
    // Runs the save unless one runs; `finished` follows a save that returns true.
    void run(std::function<platform::Task<bool>()> save);
    // Through the store's failure handling; true on success.
    platform::Task<bool> update(SmokeChanges changes);

    QPointer<FleetStore> m_store;

private:
    QString m_smokeID;
    std::optional<Smoke> m_smoke;
    bool m_saving = false;
    std::function<Date()> m_now;
    platform::TaskScope m_tasks{this};
};

class EditScheduleEditor : public cinderly::SmokeSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString anchor READ anchor WRITE setAnchor NOTIFY changed)
    Q_PROPERTY(double anchorAt READ anchorAt WRITE setAnchorAt NOTIFY changed)
    Q_PROPERTY(QString timeZoneID READ timeZoneID WRITE setTimeZoneID NOTIFY changed)
    Q_PROPERTY(QString reminders READ reminders WRITE setReminders NOTIFY changed)
    Q_PROPERTY(cinderly::PhaseListEditing *phaseList READ phaseList CONSTANT)
    Q_PROPERTY(QVariantMap planAnswer READ planAnswer NOTIFY changed)

public:
    explicit EditScheduleEditor(QObject *parent = nullptr);

    QString anchor() const;
    // A switch takes the time the plan showed for that end just before it.
    void setAnchor(const QString &anchor);
    double anchorAt() const { return double(millisecondsSince1970(m_anchorAt)); }
    void setAnchorAt(double instant);
    QString timeZoneID() const { return m_zoneID; }
    void setTimeZoneID(const QString &id);
    QString reminders() const;
    void setReminders(const QString &reminders);
    PhaseListEditing *phaseList() { return &m_phases; }
    QVariantMap planAnswer() const;

    Q_INVOKABLE void save();

protected:
    void loaded(const Smoke &smoke) override;

private:
    void refresh();
    platform::Task<bool> send(Smoke smoke, QList<SmokePhase> phases, SmokeChanges changes);

    ScheduleAnchor m_anchor = ScheduleAnchor::end;
    Date m_anchorAt;
    QString m_zoneID;
    SmokeReminders m_reminders = SmokeReminders::all;
    PhaseListEditing m_phases;
};

class EditDetailsEditor : public cinderly::SmokeSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(int rating READ rating NOTIFY changed)
    Q_PROPERTY(cinderly::FoodListModel *foodList READ foodList CONSTANT)
    // New foods weigh in kilograms.
    Q_PROPERTY(bool celsius READ celsius WRITE setCelsius NOTIFY changed)

public:
    explicit EditDetailsEditor(QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    // 0 for none.
    int rating() const { return int(m_rating.value_or(0)); }
    // Choosing the star of the rating again clears it.
    Q_INVOKABLE void chooseStar(int star);
    FoodListModel *foodList() { return &m_foods; }
    bool celsius() const { return m_celsius; }
    void setCelsius(bool celsius)
    {
        m_celsius = celsius;
        m_foods.setCelsius(celsius);
        Q_EMIT changed();
    }

    Q_INVOKABLE void save();

protected:
    void loaded(const Smoke &smoke) override;

private:
    platform::Task<bool> send(QString smokeID, SmokeChanges changes, std::optional<QList<FoodItem>> foods);

    QString m_title;
    QString m_notes;
    std::optional<std::int64_t> m_rating;
    FoodListModel m_foods;
    bool m_celsius = false;
};

class CorrectTimesEditor : public cinderly::SmokeSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool finished READ finished WRITE setFinished NOTIFY changed)
    Q_PROPERTY(double finishedAt READ finishedAt WRITE setFinishedAt NOTIFY changed)
    Q_PROPERTY(double latest READ latest NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    using SmokeSheetEditor::SmokeSheetEditor;

    // {id, name, symbol, started, startMs} per phase.
    QVariantList rows() const;
    bool finished() const { return m_finished; }
    void setFinished(bool finished);
    double finishedAt() const { return double(millisecondsSince1970(m_finishedAt)); }
    void setFinishedAt(double instant);
    // The latest time a picker offers: five minutes from now.
    double latest() const;
    QString problem() const { return m_problem.value_or(QString()); }

    Q_INVOKABLE void setStarted(int index, bool started);
    Q_INVOKABLE void setStart(int index, double instant);
    Q_INVOKABLE void save();

protected:
    void loaded(const Smoke &smoke) override;

private:
    platform::Task<bool> send(Smoke smoke, QList<SmokePhase> phases, std::optional<Date> finish);

    QList<SmokePhase> m_phases;
    bool m_finished = false;
    Date m_finishedAt;
    std::optional<QString> m_problem;
};

class StartedEarlierEditor : public cinderly::SmokeSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phaseID READ phaseID WRITE setPhaseID NOTIFY changed)
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY changed)
    Q_PROPERTY(double earliest READ earliest NOTIFY changed)
    Q_PROPERTY(double latest READ latest NOTIFY changed)
    Q_PROPERTY(QString capText READ capText NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)

public:
    explicit StartedEarlierEditor(QObject *parent = nullptr);

    QString phaseID() const { return m_phaseID; }
    void setPhaseID(const QString &id);
    double time() const { return double(millisecondsSince1970(m_time)); }
    void setTime(double instant);
    // The latest start of a phase ahead of this one, else seven days ago.
    double earliest() const;
    double latest() const;
    QString capText() const;
    QString symbol() const;
    QString clockText() const;
    QString dateText() const;

    // Asks the store to start the phase at the chosen time; the sheet closes at once.
    Q_INVOKABLE void start();

protected:
    void loaded(const Smoke &smoke) override;

private:
    QString m_phaseID;
    Date m_time;
};

class AddDeviceEditor : public cinderly::SmokeSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasChoice READ hasChoice NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY changed)
    Q_PROPERTY(QString value READ value NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    explicit AddDeviceEditor(QObject *parent = nullptr);

    bool hasChoice() const { return !available().isEmpty(); }
    QVariantList options() const { return DeviceChoice::smokerOptions(available()); }
    QString smokerID() const { return m_smokerID.value_or(QString()); }
    void setSmokerID(const QString &id);
    QString value() const { return DeviceChoice::valueText(available(), m_smokerID); }
    QString note() const;
    QString emptyText() const;

    Q_INVOKABLE void add();

protected:
    void loaded(const Smoke &smoke) override;

private:
    QList<Smoker> available() const;
    platform::Task<bool> send(QString smokeID, QString smokerID);

    std::optional<QString> m_smokerID;
};

} // namespace cinderly
