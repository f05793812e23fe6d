/*
 * Keeps a copy of one smoker, looked up in the fleet store by id, and turns it into the texts and
 * flags a settings page binds to. Store signals, a new store and a new id go through reload(),
 * which refreshes the copy and announces smokerChanged. Rename, password check and removal share
 * one path: a guard in the public method, a coroutine launched on the live service, then a result
 * line or a signal if the model still exists. The grill's unit change goes through the store and
 * reports nothing here.
 */
#include "Cinderly/Settings/SmokerSettingsModel.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "Platform/Json/Json.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qvariantmap.h>

#include <utility>

namespace cinderly {

namespace {

constexpr qsizetype longestName = 50;

QVariantMap detailRow(const QString &label, const QString &value, bool monospaced = false)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("monospaced"), monospaced}};
}

// An em dash stands for a missing value only; a present but empty string is shown as it is.
QString orDash(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("\u2014");
}

} // namespace

// The clock starts as the system's. A replacement must be callable, since calling an empty
// std::function throws.
SmokerSettingsModel::SmokerSettingsModel(QObject *parent)
    : QObject(parent)
    , now(&currentDate)
{
}

SmokerSettingsModel::~SmokerSettingsModel() = default;

void SmokerSettingsModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    // Connections to the old store must go first, or its signals would keep triggering reloads
    // after the switch.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_store = store;
    if (store) {
        for (auto signal : {&FleetStore::smokersChanged, &FleetStore::smokesChanged})
            m_connections.append(connect(store, signal, this, &SmokerSettingsModel::reload));
        // smokeChanged is connected apart from the loop, whose initializer list needs signals of
        // one type. Smoke signals matter here because recordingSmoke() announces its changes
        // through smokerChanged.
        m_connections.append(connect(store, &FleetStore::smokeChanged, this, &SmokerSettingsModel::reload));
    }
    // Reload comes before storeChanged, so a handler of that signal already reads the new store's
    // smoker.
    reload();
    Q_EMIT storeChanged();
}

void SmokerSettingsModel::setSmokerID(const QString &id)
{
    if (m_smokerID == id)
        return;
    m_smokerID = id;
    reload();
    Q_EMIT storeChanged();
}

QString SmokerSettingsModel::unit() const
{
    return platform::json::rawValue(m_unit);
}

// Only an exact "C" selects Celsius; any other text, "c" included, means Fahrenheit. smokerChanged
// is the signal because the setpoint row in details() depends on the unit.
void SmokerSettingsModel::setUnit(const QString &unit)
{
    const TemperatureUnit parsed = unit == QLatin1String("C") ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    if (parsed == m_unit)
        return;
    m_unit = parsed;
    Q_EMIT smokerChanged();
}

// Emits even if the copy comes out the same: recordingSmoke() reads the store directly, so its
// value may have changed while the smoker did not. Without a store, or with an id the store
// doesn't know, the copy is empty and found() turns false.
void SmokerSettingsModel::reload()
{
    m_smoker = m_store ? m_store->smoker(m_smokerID) : std::nullopt;
    Q_EMIT smokerChanged();
}

bool SmokerSettingsModel::isSimulated() const
{
    return m_smoker && m_smoker->profile.modelCode == QLatin1String("simulator");
}

QString SmokerSettingsModel::passwordState() const
{
    if (!m_smoker)
        return {};
    switch (m_smoker->grillPassword) {
    case GrillPasswordState::saved:
        return QStringLiteral("Saved");
    case GrillPasswordState::notSet:
        return QStringLiteral("Not set");
    case GrillPasswordState::notAccepted:
        return QStringLiteral("Not accepted");
    case GrillPasswordState::unknown:
        break;
    }
    // Reached by the unknown state, which breaks out of the switch. With no default there, a
    // compiler can warn when a new state is left unhandled.
    return QStringLiteral("Unknown");
}

QVariantList SmokerSettingsModel::details() const
{
    if (!m_smoker)
        return {};
    const Smoker &smoker = *m_smoker;
    const SmokerProfile &profile = smoker.profile;
    QVariantList rows;
    rows.append(detailRow(QStringLiteral("Model"), profile.brand + u' ' + profile.modelName));
    rows.append(detailRow(QStringLiteral("Board"), orDash(profile.board)));
    // Monospaced only for a real controller value, not for the dash that replaces a missing one.
    rows.append(detailRow(QStringLiteral("Controller"), orDash(smoker.controllerHint), smoker.controllerHint.has_value()));
    rows.append(detailRow(QStringLiteral("Food probes"), QString::number(profile.probes.size())));
    // The unit is written once, after the upper end. A lower end that displayDegrees cannot give
    // is shown as 0.
    rows.append(detailRow(QStringLiteral("Setpoints"),
                          QString::number(displayDegrees(profile.setpointMin, m_unit).value_or(0)) + QStringLiteral("\u2013")
                              + degreesWithUnitText(profile.setpointMax, m_unit)));
    if (profile.hasLight)
        rows.append(detailRow(QStringLiteral("Light"), QStringLiteral("Yes")));
    QString verified;
    // The simulator is tested first, so its row ignores verifiedBy. Any value other than
    // "bluetooth-nonce" reads as a Pit Boss account.
    if (isSimulated())
        verified = QStringLiteral("Simulated input");
    else if (smoker.verifiedBy == QLatin1String("bluetooth-nonce"))
        verified = QStringLiteral("Bluetooth");
    else
        verified = QStringLiteral("Pit Boss account");
    rows.append(detailRow(QStringLiteral("Verified by"), verified));
    rows.append(detailRow(QStringLiteral("Firmware"), orDash(smoker.firmware)));
    return rows;
}

// The empty QVariant arrives in QML as undefined, both when the smoker is not found and when it
// records nothing.
QVariant SmokerSettingsModel::recordingSmoke() const
{
    if (!m_store || !m_smoker)
        return {};
    const std::optional<Smoke> smoke = m_store->recordingSmoke(m_smoker->id);
    if (!smoke)
        return {};
    return QVariantMap{{QStringLiteral("id"), smoke->id}, {QStringLiteral("title"), smoke->title}};
}

QString SmokerSettingsModel::nameProblem(const QString &name) const
{
    // Without a store the list is empty, so only the blank and length checks apply.
    return nameProblem(name, m_smokerID, m_store ? m_store->smokers() : QList<Smoker>());
}

QString SmokerSettingsModel::nameProblem(const QString &name, const QString &smokerID, const QList<Smoker> &smokers)
{
    const QString trimmed = trimmingSpacesAndTabs(name);
    if (trimmed.isEmpty())
        return QStringLiteral("Enter a name.");
    // Length is measured after trimming: 50 characters between blanks pass, 51 do not.
    if (characterCount(trimmed) > longestName)
        return QStringLiteral("Use 50 characters or fewer.");
    for (const Smoker &other : smokers) {
        // Skipping the smoker's own id lets it keep its name or change only the case, "patio" to
        // "Patio". On another smoker, "patio" blocks "Patio".
        if (other.id != smokerID && other.name.compare(trimmed, Qt::CaseInsensitive) == 0)
            return QStringLiteral("You already have a smoker named ") + trimmed + u'.';
    }
    return {};
}

QString SmokerSettingsModel::passwordRateLimitMessage(Date now)
{
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The second modulo keeps the result within 0 to 3599 for times before 1970 too: -10 seconds
    // gives -10, then 3590.
    const std::int64_t intoHour = ((seconds % 3600) + 3600) % 3600;
    // Adding 59 rounds up to whole minutes, so the wait is never 0. At 14:59:30, 3570 seconds into
    // the hour, (30 + 59) / 60 gives 1; exactly on the hour, 3659 / 60 gives 60.
    const std::int64_t minutes = (3600 - intoHour + 59) / 60;
    const QString wait = minutes == 1 ? QStringLiteral("1 minute") : QString::number(minutes) + QStringLiteral(" minutes");
    return QStringLiteral("Cinderly checked this grill's password 10 times this hour. Try again in ") + wait
           + QStringLiteral(". Nothing was saved.");
}

// Each branch ends up saying that nothing was saved, as the page still holds an unsaved password.
// Only the rate limit uses `now`; kinds without a case of their own get the general sentence.
QString SmokerSettingsModel::passwordFailure(const std::exception_ptr &failure, Date now)
{
    const ServiceError error = serviceError(failure);
    switch (error.kind()) {
    case ServiceError::Kind::message:
        return error.errorDescription() + QStringLiteral(" Nothing was saved.");
    case ServiceError::Kind::offline:
        return QStringLiteral("You're offline. Nothing was saved.");
    case ServiceError::Kind::rateLimited:
        return passwordRateLimitMessage(now);
    default:
        break;
    }
    return QStringLiteral("Cinderly couldn't check the password with the grill. Nothing was saved. Try again.");
}

// Setting the same text again emits nothing, so two equal failures in a row give one
// messageChanged.
void SmokerSettingsModel::setMessage(QString message)
{
    if (m_message == message)
        return;
    m_message = std::move(message);
    Q_EMIT messageChanged();
}

// Checks the name again, so a caller that skipped nameProblem() cannot send a bad one. The check
// and the call both use the trimmed form.
void SmokerSettingsModel::saveName(const QString &name)
{
    if (!nameProblem(name).isEmpty() || !m_store || !m_store->service().liveService())
        return;
    platform::launch(m_store->service().liveService(), runSaveName(trimmingSpacesAndTabs(name)));
}

platform::Task<void> SmokerSettingsModel::runSaveName(QString name)
{
    // The page may close during the await. The QPointer turns null then, and the result is
    // dropped.
    QPointer<SmokerSettingsModel> self(this);
    LiveService *service = m_store->service().liveService();
    std::optional<QString> failure;
    try {
        co_await service->updateSmoker(m_smokerID, name);
    } catch (const platform::CancellationError &) {
        // Cancellation is passed on before the general handler could turn it into a failure
        // sentence.
        throw;
    } catch (...) {
        failure = serviceError(std::current_exception()).errorDescription();
    }
    // Success leaves the message as it was; only a failure writes one.
    if (self && failure)
        self->setMessage(*failure);
}

// Only an empty password is turned away. Blanks count, as nothing here trims them.
void SmokerSettingsModel::verifyPassword(const QString &password)
{
    if (password.isEmpty() || !m_store || !m_store->service().liveService())
        return;
    platform::launch(m_store->service().liveService(), runVerify(password));
}

platform::Task<void> SmokerSettingsModel::runVerify(QString password)
{
    QPointer<SmokerSettingsModel> self(this);
    LiveService *service = m_store->service().liveService();
    // Copied before the await, so the call keeps the id it started with even if the page moves to
    // another smoker.
    const QString smokerID = m_smokerID;
    std::optional<QString> failure;
    try {
        // The parameter is emptied as its text is handed over, leaving nothing of it for the code
        // after the await, failure path included.
        co_await service->setGrillPassword(smokerID, std::exchange(password, QString()));
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The clock belongs to the model, so the system's time steps in once the model is gone.
        failure = passwordFailure(std::current_exception(), self ? self->now() : currentDate());
    }
    if (!self)
        co_return;
    if (failure) {
        self->setMessage(*failure);
        co_return;
    }
    // The message is set before the signal, so a handler of passwordAccepted already sees the
    // success sentence.
    self->setMessage(QStringLiteral("The grill accepted the password."));
    Q_EMIT self->passwordAccepted();
}

// Changes the grill, not the unit this page displays: m_unit stays as it is.
void SmokerSettingsModel::changeGrillUnit(const QString &unit)
{
    if (!m_store || !m_smoker)
        return;
    const TemperatureUnit parsed = unit == QLatin1String("C") ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    // The store follows the command in its command status; nothing shows here.
    platform::launch(m_store.data(), m_store->setGrillUnit(m_smoker->id, parsed));
}

void SmokerSettingsModel::remove()
{
    if (!m_store || !m_store->service().liveService())
        return;
    platform::launch(m_store->service().liveService(), runRemove());
}

// Works like runVerify(), but success writes no message: `removed` is the only sign of it.
platform::Task<void> SmokerSettingsModel::runRemove()
{
    QPointer<SmokerSettingsModel> self(this);
    LiveService *service = m_store->service().liveService();
    const QString smokerID = m_smokerID;
    std::optional<QString> failure;
    try {
        co_await service->deleteSmoker(smokerID);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = serviceError(std::current_exception()).errorDescription();
    }
    if (!self)
        co_return;
    if (failure) {
        self->setMessage(*failure);
        co_return;
    }
    Q_EMIT self->removed();
}

} // namespace cinderly

#include "moc_SmokerSettingsModel.cpp"
