/*
 * Keeps a list of apps in step with the service and with a copy in user defaults. The constructor
 * restores that copy, so the list, its tag and its date are in place before the first request. A
 * load moves the phase from Settled to Loading and back, with the earlier outcome carried inside
 * Loading so that readers can still ask about it. A load that brings a new list updates list and
 * tag first, then the phase, then user defaults. List, tag and phase change through their setters
 * once the constructor is done, and those emit the signals.
 */
#include "TesselPromo/PromoModel.h"

#include "TesselCore/ReferenceDate.h"
#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/Json/Json.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qthread.h>

#include <boost/describe/class.hpp>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// What user defaults keep of the list: JSON text with the list's tag, the list as received and the
// moment of the load in seconds since 2001.
struct PromoCache
{
    // Tag and list are stored and restored together, because an "unchanged" answer to the tag
    // makes sense only for the list it came with.
    std::optional<QString> etag;
    QList<PromotedApp> apps;
    double loadedAt = 0;
};
// Boost.Describe exposes just the members named here, so a new field has to be added to this list
// too.
BOOST_DESCRIBE_STRUCT(PromoCache, (), (etag, apps, loadedAt))

const TesselLogger &promoModelLogger()
{
    static const TesselLogger logger(u"promo"_s);
    return logger;
}

// A failure passes on the date it inherited, so the age of the shown list survives any number of
// failed loads in a row.
std::optional<PromoModel::TimePoint> dateOf(const PromoModel::Outcome &outcome)
{
    if (const auto *loaded = std::get_if<PromoModel::Loaded>(&outcome))
        return loaded->at;
    if (const auto *failed = std::get_if<PromoModel::Failed>(&outcome))
        return failed->cachedAt;
    return std::nullopt;
}

} // namespace

PromoModel::PromoModel(TesselClient client, std::shared_ptr<platform::UserDefaults> defaults, QString cacheKey,
                       bool hidesThisProject, QObject *parent)
    : PromoModel(std::move(client), std::move(defaults), std::move(cacheKey), hidesThisProject,
                 [] { return std::chrono::system_clock::now(); }, parent)
{
}

PromoModel::PromoModel(TesselClient client, std::shared_ptr<platform::UserDefaults> defaults, QString cacheKey,
                       bool hidesThisProject, Clock clock, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_defaults(std::move(defaults))
    , m_cacheKey(std::move(cacheKey))
    , m_hidesThisProject(hidesThisProject)
    , m_clock(std::move(clock))
{
    // Runs in the body, after the default member initialisers, so what it restores replaces
    // NeverLoaded and the empty list.
    restoreCache();
}

PromoModel::~PromoModel() = default;

void PromoModel::restoreCache()
{
    const std::optional<QString> stored = m_defaults->stringValue(m_cacheKey);
    if (!stored)
        return;
    PromoCache cache;
    try {
        cache = platform::json::decode<PromoCache>(stored->toUtf8());
    } catch (const platform::json::DecodeError &) {
        // Unreadable: ignored now, replaced by the next successful load.
        return;
    }
    // Converted before any member is assigned: a time that cannot be represented leaves the model
    // as if nothing had been stored.
    const std::optional<TimePoint> loadedAt = timeFromReferenceDate(cache.loadedAt);
    if (!loadedAt)
        return;
    // Assigned directly and not through the setters, since nobody can be connected to the signals
    // during construction.
    m_etag = cache.etag;
    m_apps = cache.apps;
    m_phase = Settled{Loaded{*loadedAt}};
}

QList<PromotedApp> PromoModel::visibleApps() const
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (!m_hidesThisProject)
        return m_apps;
    QList<PromotedApp> visible;
    const QString &project = m_client.configuration().projectID;
    for (const PromotedApp &app : m_apps) {
        if (app.project != project)
            visible.append(app);
    }
    return visible;
}

// The reference points into m_phase and holds only until the next setPhase; copy the outcome to
// keep it longer.
const PromoModel::Outcome &PromoModel::currentOutcome() const
{
    if (const auto *loading = std::get_if<Loading>(&m_phase))
        return loading->previous;
    return std::get<Settled>(m_phase).outcome;
}

bool PromoModel::isPending() const
{
    // A failed load ends the pending state even when there is no list to show, because the outcome
    // is then Failed and no longer NeverLoaded.
    return isLoading() || std::holds_alternative<NeverLoaded>(currentOutcome());
}

bool PromoModel::lastLoadFailed() const
{
    // During a retry this still answers for the load before it, so it stays true until the retry
    // has ended.
    return std::holds_alternative<Failed>(currentOutcome());
}

std::optional<PromoModel::TimePoint> PromoModel::updatedAt() const
{
    return dateOf(currentOutcome());
}

platform::Task<void> PromoModel::load()
{
    if (const auto *loading = std::get_if<Loading>(&m_phase)) {
        // Copied out of the phase: the running load replaces Loading with Settled when it ends,
        // which destroys the handle stored there.
        const platform::TaskHandle<void> running = loading->task;
        co_await running;
        co_return;
    }
    // A copy, because setPhase below overwrites the variant this outcome lives in.
    const Outcome previous = std::get<Settled>(m_phase).outcome;
    // The handle is needed both in the phase, where later callers find it and join, and here for
    // this caller's own wait.
    const platform::TaskHandle<void> task = platform::launch(this, [this] { return runLoad(); });
    // The task has not run yet: the phase says loading before its body starts.
    if (!task.isFinished())
        setPhase(Loading{task, previous});
    co_await task;
}

void PromoModel::startLoad()
{
    // Lets callers that cannot await, such as QML, begin a load; they follow it through the
    // signals. During a running load it merely joins that one.
    platform::launch(this, [this] { return load(); });
}

platform::Task<void> PromoModel::runLoad()
{
    AppsFetchResult result;
    bool failed = false;
    try {
        // The tag sent belongs to the list in m_apps, so an answer without a list means that
        // m_apps is still current.
        result = co_await m_client.fetchApps(m_etag);
    } catch (const std::exception &) {
        failed = true;
    }
    if (failed) {
        const Outcome previous =
            std::holds_alternative<Loading>(m_phase) ? std::get<Loading>(m_phase).previous : currentOutcome();
        // Takes the date of the previous outcome: a list loaded at 10:00 followed by two failures
        // still reads 10:00, while a failure after NeverLoaded has no date. List and tag stay
        // untouched.
        setPhase(Settled{Failed{dateOf(previous)}});
        promoModelLogger().debug(u"Our Apps unavailable; the cached list stands"_s);
        co_return;
    }
    if (auto *loaded = std::get_if<AppsLoaded>(&result)) {
        const qsizetype count = loaded->apps.size();
        const TimePoint now = m_clock();
        // List and tag are set before the phase, so whoever reacts to phaseChanged already finds
        // the new list. Both are passed as copies because storeCache needs them again below.
        setApps(loaded->apps);
        setEtag(loaded->etag);
        setPhase(Settled{Loaded{now}});
        storeCache(loaded->etag, loaded->apps, now);
        promoModelLogger().info(u"Our Apps loaded: "_s + QString::number(count));
    } else {
        // The stored time stays that of the last full answer.
        setPhase(Settled{Loaded{m_clock()}});
        promoModelLogger().debug(u"Our Apps unchanged"_s);
    }
}

void PromoModel::reportTap(const PromotedApp &app, OurAppDestination destination) const
{
    // Captures copies and never the model, so the report can outlive it.
    platform::launchDetached([client = m_client, id = app.id, destination]() -> platform::Task<void> {
        // The coroutine is an inner lambda that takes parameters by value: parameters are copied
        // into the coroutine frame, whereas captures live in the lambda object and may be gone
        // when the coroutine resumes.
        return [](TesselClient client, QString id, OurAppDestination destination) -> platform::Task<void> {
            try {
                co_await client.recordTap(id, destination);
            } catch (const std::exception &error) {
                promoModelLogger().debug(u"Our Apps tap not recorded: "_s + safeLogDescription(error));
            }
        }(client, id, destination);
    });
}

void PromoModel::setApps(QList<PromotedApp> apps)
{
    // An equal list emits nothing, so views are not rebuilt after a load that brought the same
    // apps.
    if (apps == m_apps)
        return;
    m_apps = std::move(apps);
    Q_EMIT appsChanged();
}

void PromoModel::setEtag(std::optional<QString> etag)
{
    if (etag == m_etag)
        return;
    m_etag = std::move(etag);
    Q_EMIT etagChanged();
}

void PromoModel::setPhase(Load phase)
{
    // Emits without comparing, unlike the other setters, so each finished load is announced even
    // if its outcome equals the last.
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
}

void PromoModel::storeCache(const std::optional<QString> &etag, const QList<PromotedApp> &apps, TimePoint loadedAt)
{
    try {
        const QByteArray json = platform::json::encode(PromoCache{etag, apps, secondsSinceReferenceDate(loadedAt)},
                                                       platform::json::Form::Tessel);
        promoModelLogger().noteSave(m_defaults->setString(m_cacheKey, QString::fromUtf8(json)), u"The Our Apps list"_s);
    } catch (const std::exception &) {
        // The list in memory stands; the next load tries again.
    }
}

} // namespace tessel

#include "moc_PromoModel.cpp"
