#pragma once

// The state behind the new-smoke sheet: the draft being filled in to start now, to plan ahead or
// to enter after the fact, its live plan, the re-timing of a smoke that already happened, and the
// save that checks, logs and creates the smoke through the fleet store.

#include "Cinderly/Domain/SmokeDraft.h"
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

class NewSmokeEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool celsius READ celsius WRITE setCelsius NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString titlePlaceholder READ titlePlaceholder NOTIFY changed)
    Q_PROPERTY(QString anchor READ anchor WRITE setAnchor NOTIFY changed)
    Q_PROPERTY(double anchorAt READ anchorAt WRITE setAnchorAt NOTIFY changed)
    Q_PROPERTY(QString timeZoneID READ timeZoneID WRITE setTimeZoneID NOTIFY changed)
    Q_PROPERTY(double finishedAt READ finishedAt WRITE setFinishedAt NOTIFY changed)
    Q_PROPERTY(QString reminders READ reminders WRITE setReminders NOTIFY changed)
    Q_PROPERTY(cinderly::PhaseListEditing *phaseList READ phaseList CONSTANT)
    Q_PROPERTY(cinderly::FoodListModel *foodList READ foodList CONSTANT)
    Q_PROPERTY(cinderly::DeviceDraftListModel *deviceList READ deviceList CONSTANT)
    Q_PROPERTY(QVariantMap planAnswer READ planAnswer NOTIFY changed)
    Q_PROPERTY(QString logbookFoodType READ logbookFoodType NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(bool confirmDisabled READ confirmDisabled NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    explicit NewSmokeEditor(QObject *parent = nullptr);
    ~NewSmokeEditor() override;

    FleetStore *store() const { return m_store; }
    void setStore(FleetStore *store);
    bool celsius() const { return m_celsius; }
    void setCelsius(bool celsius);

    // Starts from the given draft (a script object as the serve-time sheet hands it over), else
    // from a new one for tomorrow's serve time on the preselected smoker (which starts it now) or
    // the account's only smoker. Returns whether the preselection was used.
    Q_INVOKABLE bool begin(const QVariant &draft, const QString &preselectedSmokerID);
    void begin(std::optional<SmokeDraft> draft, const std::optional<QString> &preselectedSmokerID);
    Q_INVOKABLE void save();

    const SmokeDraft &draft() const { return m_draft; }
    // For tests: the present moment the sheet reads.
    void setClock(std::function<Date()> now);

    QString mode() const;
    void setMode(const QString &mode);
    void setWhen(SmokeDraft::When when);
    QString title() const { return m_draft.title; }
    void setTitle(const QString &title);
    QString titlePlaceholder() const;
    QString anchor() const;
    void setAnchor(const QString &anchor);
    double anchorAt() const;
    void setAnchorAt(double instant);
    QString timeZoneID() const { return m_draft.timeZoneID; }
    void setTimeZoneID(const QString &id);
    double finishedAt() const;
    void setFinishedAt(double instant);
    QString reminders() const;
    void setReminders(const QString &reminders);
    PhaseListEditing *phaseList() { return &m_phases; }
    FoodListModel *foodList() { return &m_foods; }
    DeviceDraftListModel *deviceList() { return &m_devices; }
    QVariantMap planAnswer() const;
    QString logbookFoodType() const;
    QString confirmTitle() const;
    bool confirmDisabled() const;
    bool saving() const { return m_saving; }
    QString problem() const { return m_problem.value_or(QString()); }
    std::optional<QString> timesProblem() const;

Q_SIGNALS:
    void storeChanged();
    void changed();
    void created(const QString &smokeID);

private:
    void phasesEdited(QList<SmokePhase> edited);
    void refresh();
    void logTiming(const QString &action) const;
    platform::Task<void> create(SmokeDraft prepared);

    QPointer<FleetStore> m_store;
    bool m_celsius = false;
    SmokeDraft m_draft;
    bool m_saving = false;
    std::optional<QString> m_problem;
    std::function<Date()> m_now;
    PhaseListEditing m_phases;
    FoodListModel m_foods;
    DeviceDraftListModel m_devices;
    bool m_syncing = false;
    platform::TaskScope m_tasks{this};
};

QString modeWord(SmokeDraft::When when);

} // namespace cinderly
