/*
 * Holds the editable settings of one simulated smoker and sends them to the live service through
 * coroutine tasks. An empty smoker id means a new smoker is being made; otherwise the settings
 * must be loaded before they can be saved. Each operation calls begin, awaits the service, stores
 * the settings it returns and emits changed, while errors other than cancellation end in fail. The
 * working flag is shared by all of them and keeps toggling and saving from starting on top of
 * another operation.
 */
#include "Cinderly/Setup/SimulatorModel.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/Setup/SetupTexts.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/TaskErrors.h"

#include <algorithm>
#include <array>

namespace cinderly {

namespace {

// An unknown name gives no field, which the callers turn into empty text, or into false so that
// lower and raise do nothing.
std::optional<SimulatorModel::Field> fieldNamed(const QString &name)
{
    if (name == QLatin1String("pit"))
        return SimulatorModel::Field::pit;
    if (name == QLatin1String("food"))
        return SimulatorModel::Field::food;
    if (name == QLatin1String("target"))
        return SimulatorModel::Field::target;
    return std::nullopt;
}

// These lists both fill the option menus and decide which values the setters accept, so a menu
// can't offer a value its setter refuses.
constexpr std::array<int, 5> probeChoices{0, 1, 2, 3, 4};
constexpr std::array<int, 5> speedChoices{1, 5, 10, 30, 60};

} // namespace

SimulatorModel::Bounds SimulatorModel::bounds(Field field)
{
    switch (field) {
    case Field::pit:
        return {32, 600, 5};
    case Field::food:
        return {32, 212, 5};
    case Field::target:
        return {150, 500, 5};
    }
    return {0, 0, 0};
}

models::SmokerSimulation SimulatorModel::newSimulation()
{
    return models::SmokerSimulation(true, 70, 40, 225, 2, 1);
}

SimulatorModel::SimulatorModel(QObject *parent)
    : QObject(parent)
{
}

SimulatorModel::~SimulatorModel()
{
    // The load that appear started writes into this object, so it is cancelled before the members
    // go.
    m_appearance.cancel();
}

void SimulatorModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // The old app's connection has to go first, or its unit changes would still refresh this
    // model.
    QObject::disconnect(m_unitConnection);
    m_app = app;
    // The unit and the temperature texts are computed from the app's settings when read, so views
    // need changed to read them again.
    if (app)
        m_unitConnection = connect(app->settings(), &AppSettings::unitChanged, this, &SimulatorModel::changed);
    Q_EMIT appChanged();
    Q_EMIT changed();
}

void SimulatorModel::setFlow(SetupFlowModel *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    // The flow lends its app only when none is set; an app set explicitly, before or after the
    // flow, is the one that counts.
    if (flow && !m_app)
        setApp(flow->app());
    Q_EMIT appChanged();
}

void SimulatorModel::setSmokerID(const QString &smokerID)
{
    if (m_smokerID == smokerID)
        return;
    m_smokerID = smokerID;
    // Settings held so far belong to another smoker, so an editor can't save again until a load
    // succeeds. The load itself is started by appear or load, not here.
    m_loaded = false;
    Q_EMIT changed();
}

void SimulatorModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT changed();
}

void SimulatorModel::setProbeCount(int count)
{
    // A count outside the choices, such as 5, is dropped without a signal, and the old one stays.
    if (m_settings.probeCount == count || std::ranges::find(probeChoices, count) == probeChoices.end())
        return;
    m_settings.probeCount = count;
    Q_EMIT changed();
}

void SimulatorModel::setSpeed(int speed)
{
    if (m_settings.speed == speed || std::ranges::find(speedChoices, speed) == speedChoices.end())
        return;
    m_settings.speed = speed;
    Q_EMIT changed();
}

bool SimulatorModel::canSave() const
{
    // Before the load, the settings are still the defaults of a new simulation, and saving would
    // write those over the smoker's own.
    if (editing() && !m_loaded)
        return false;
    return setuptext::simulatorNameFits(m_name);
}

QString SimulatorModel::inputText() const
{
    return m_settings.running ? QStringLiteral("Enabled") : QStringLiteral("Stopped");
}

QString SimulatorModel::recordingText() const
{
    // A simulation that doesn't say whether it is recording is shown as not recording.
    return m_settings.recording.value_or(false) ? QStringLiteral("This smoker is recording for a smoke.")
                                                : QStringLiteral("Ready for a smoke. No recording is active.");
}

QString SimulatorModel::toggleTitle() const
{
    return m_settings.running ? QStringLiteral("Stop Input") : QStringLiteral("Start Input");
}

QString SimulatorModel::unit() const
{
    return m_app ? m_app->settings()->unitText() : QStringLiteral("F");
}

// Gives a pointer into the settings, so lower and raise can change the chosen temperature in place
// with the same code for all fields.
double *SimulatorModel::value(Field field)
{
    switch (field) {
    case Field::pit:
        return &m_settings.pitTemperature;
    case Field::food:
        return &m_settings.foodTemperature;
    case Field::target:
        return &m_settings.setpoint;
    }
    return nullptr;
}

double SimulatorModel::valueOf(Field field) const
{
    // The cast only lets this const method share the field lookup above; the value is read and not
    // changed.
    return *const_cast<SimulatorModel *>(this)->value(field);
}

QString SimulatorModel::valueText(const QString &field) const
{
    const std::optional<Field> named = fieldNamed(field);
    if (!named)
        return {};
    const TemperatureUnit shown = m_app ? m_app->settings()->unit() : TemperatureUnit::fahrenheit;
    return degreesWithUnitText(valueOf(*named), shown);
}

bool SimulatorModel::canLower(const QString &field) const
{
    const std::optional<Field> named = fieldNamed(field);
    // The comparison is strict, so at the bound itself the answer is false: food at 32 can't be
    // lowered.
    return named && bounds(*named).lower < valueOf(*named);
}

bool SimulatorModel::canRaise(const QString &field) const
{
    const std::optional<Field> named = fieldNamed(field);
    return named && valueOf(*named) < bounds(*named).upper;
}

void SimulatorModel::lower(const QString &field)
{
    if (!canLower(field))
        return;
    const Field named = *fieldNamed(field);
    double &held = *value(named);
    // A last step shorter than 5 stops at the bound: food at 34 would go to 29 and is held at 32.
    held = std::max(bounds(named).lower, held - bounds(named).step);
    Q_EMIT changed();
}

void SimulatorModel::raise(const QString &field)
{
    if (!canRaise(field))
        return;
    const Field named = *fieldNamed(field);
    double &held = *value(named);
    // Likewise upwards: pit at 598 would reach 603 and is held at 600.
    held = std::min(held + bounds(named).step, bounds(named).upper);
    Q_EMIT changed();
}

QVariantList SimulatorModel::probeOptions() const
{
    QVariantList options;
    for (int count : probeChoices)
        options.append(QVariantMap{{QStringLiteral("value"), count}, {QStringLiteral("text"), QString::number(count)}});
    return options;
}

QVariantList SimulatorModel::speedOptions() const
{
    QVariantList options;
    for (int speed : speedChoices)
        options.append(QVariantMap{{QStringLiteral("value"), speed}, {QStringLiteral("text"), QString::number(speed) + u'×'}});
    return options;
}

LiveService *SimulatorModel::liveService() const
{
    // A missing app or store yields null here, which the tasks report as a not connected error.
    FleetStore *store = m_app ? m_app->store() : nullptr;
    return store ? store->service().liveService() : nullptr;
}

void SimulatorModel::begin(bool clearsSaved)
{
    // Set before the task is launched, so a second tap on save or toggle is already turned away.
    m_working = true;
    m_problem.clear();
    // Loading keeps the saved mark; toggling and saving clear it, as it speaks of the last save.
    if (clearsSaved)
        m_saved = false;
    Q_EMIT changed();
}

void SimulatorModel::fail(const std::exception_ptr &error)
{
    m_problem = failureDescription(error);
    m_working = false;
    Q_EMIT changed();
}

void SimulatorModel::appear()
{
    if (!editing())
        return;
    // Appearing twice in a row replaces the earlier load. The handle is kept so that disappear can
    // cancel it; a load started by load isn't held there.
    m_appearance.cancel();
    m_appearance = platform::launch(this, loading());
}

void SimulatorModel::disappear()
{
    m_appearance.cancel();
}

void SimulatorModel::load()
{
    if (editing())
        platform::launch(this, loading());
}

platform::Task<void> SimulatorModel::loading()
{
    if (!editing())
        co_return;
    begin(false);
    try {
        LiveService *service = liveService();
        if (!service)
            throw ServiceError::notConnected();
        m_settings = co_await service->simulation(m_smokerID);
        m_loaded = true;
        m_working = false;
        Q_EMIT changed();
    } catch (const platform::CancellationError &) {
        // Leaving the screen is no failure: the flag is cleared without a problem text, and the
        // rethrow lets the task end as cancelled.
        m_working = false;
        Q_EMIT changed();
        throw;
    } catch (...) {
        fail(std::current_exception());
    }
}

void SimulatorModel::toggleInput()
{
    if (!editing() || m_working)
        return;
    begin(true);
    platform::launch(this, toggling(!m_settings.running));
}

platform::Task<void> SimulatorModel::toggling(bool running)
{
    try {
        LiveService *service = liveService();
        if (!service)
            throw ServiceError::notConnected();
        m_settings = co_await service->setSimulationRunning(m_smokerID, running);
        m_working = false;
        Q_EMIT changed();
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        fail(std::current_exception());
    }
}

void SimulatorModel::save()
{
    if (!canSave() || m_working)
        return;
    begin(true);
    platform::launch(this, saving());
}

platform::Task<void> SimulatorModel::saving()
{
    try {
        LiveService *service = liveService();
        if (!service)
            throw ServiceError::notConnected();
        if (editing()) {
            // An existing smoker only has its parameters sent; the name plays no part in this
            // call, and no flow is told.
            m_settings = co_await service->configureSimulation(m_smokerID, m_settings);
            m_saved = true;
            m_working = false;
            Q_EMIT changed();
            co_return;
        }
        // A smoker created by an earlier attempt is configured, never created twice.
        if (!m_created)
            m_created = co_await service->createSimulator(m_name.trimmed());
        m_settings = co_await service->configureSimulation(m_created->id, m_settings);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        fail(std::current_exception());
        // Leaving here matters: after a failed creation there is no created smoker, and the code
        // below dereferences it.
        co_return;
    }
    // Only the path that adds a new smoker gets this far, so editing doesn't touch the setup mark.
    if (m_app)
        m_app->settings()->setHasCompletedSetup(true);
    m_working = false;
    Q_EMIT changed();
    // The flow goes straight to alerts, past the naming step, as the name was already given when
    // the smoker was created.
    if (m_flow)
        m_flow->smokerAdded(*m_created, {SetupStep::Kind::alerts, 0});
    else
        Q_EMIT closeRequested();
}

} // namespace cinderly

#include "moc_SimulatorModel.cpp"
