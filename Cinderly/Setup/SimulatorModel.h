#pragma once

// The Qt headers first: moc reads Task.h's <concepts> and needs the library's configuration before it.
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include "Cinderly/Domain/Smoker.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <optional>

namespace cinderly {

class AppModel;
class LiveService;
class SetupFlowModel;

// A simulated smoker's editor: `SimulatorModel { app: AppModel; smokerID: ... }`. Without a smoker
// id it adds a new simulated smoker (and hands it to `flow` when there is one); with one it loads
// the simulation, stops or restarts its input and saves its parameters. Temperatures are °F.
class SimulatorModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(cinderly::SetupFlowModel *flow READ flow WRITE setFlow NOTIFY appChanged)
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(int probeCount READ probeCount WRITE setProbeCount NOTIFY changed)
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool working READ working NOTIFY changed)
    Q_PROPERTY(bool saved READ saved NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString inputText READ inputText NOTIFY changed)
    Q_PROPERTY(QString recordingText READ recordingText NOTIFY changed)
    Q_PROPERTY(QString toggleTitle READ toggleTitle NOTIFY changed)
    // Temperatures shown in the user's unit follow it.
    Q_PROPERTY(QString unit READ unit NOTIFY changed)

public:
    // The temperatures the rows change, with their bounds and step in °F.
    enum class Field { pit, food, target };
    struct Bounds
    {
        double lower;
        double upper;
        double step;
    };
    static Bounds bounds(Field field);
    static models::SmokerSimulation newSimulation();

    explicit SimulatorModel(QObject *parent = nullptr);
    ~SimulatorModel() override;

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    SetupFlowModel *flow() const { return m_flow.data(); }
    void setFlow(SetupFlowModel *flow);
    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &smokerID);
    bool editing() const { return !m_smokerID.isEmpty(); }
    const QString &name() const { return m_name; }
    void setName(const QString &name);
    const models::SmokerSimulation &settings() const { return m_settings; }
    int probeCount() const { return int(m_settings.probeCount); }
    void setProbeCount(int count);
    int speed() const { return int(m_settings.speed); }
    void setSpeed(int speed);
    bool running() const { return m_settings.running; }
    bool loaded() const { return m_loaded; }
    bool working() const { return m_working; }
    bool saved() const { return m_saved; }
    const QString &problem() const { return m_problem; }
    bool canSave() const;
    QString inputText() const;
    QString recordingText() const;
    QString toggleTitle() const;
    QString unit() const;
    const std::optional<Smoker> &createdSmoker() const { return m_created; }

    // `field`: "pit", "food" or "target".
    Q_INVOKABLE QString valueText(const QString &field) const;
    Q_INVOKABLE bool canLower(const QString &field) const;
    Q_INVOKABLE bool canRaise(const QString &field) const;
    Q_INVOKABLE void lower(const QString &field);
    Q_INVOKABLE void raise(const QString &field);
    Q_INVOKABLE QVariantList probeOptions() const;
    Q_INVOKABLE QVariantList speedOptions() const;

    // The screen appeared: an editor loads its smoker's simulation, until the screen goes.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void load();
    Q_INVOKABLE void toggleInput();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void appChanged();
    void changed();
    // Added without a flow to hand the smoker to: the screen closes.
    void closeRequested();

private:
    double *value(Field field);
    double valueOf(Field field) const;
    LiveService *liveService() const;
    platform::Task<void> loading();
    platform::Task<void> toggling(bool running);
    platform::Task<void> saving();
    void begin(bool clearsSaved);
    void fail(const std::exception_ptr &error);

    QPointer<AppModel> m_app;
    QPointer<SetupFlowModel> m_flow;
    QString m_smokerID;
    QString m_name = QStringLiteral("Simulated smoker");
    models::SmokerSimulation m_settings = newSimulation();
    std::optional<Smoker> m_created;
    bool m_loaded = false;
    bool m_working = false;
    QString m_problem;
    bool m_saved = false;
    QMetaObject::Connection m_unitConnection;
    platform::TaskHandle<void> m_appearance;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
