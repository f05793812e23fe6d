#pragma once

#include "TesselTransport/TesselClient.h"

#include "TesselCore/OurAppDestination.h"
#include "TesselCore/PromotedApp.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace platform {
class UserDefaults;
}

namespace tessel {

// The maker's other apps: the list remembered from the last successful load shows at once, a load
// asks the service with the remembered entity tag and keeps the answer, its tag and its time in user
// defaults, and taps on an app's destinations are reported. Concurrent loads share one request.
// Lives on the main thread.
class PromoModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY phaseChanged)
    Q_PROPERTY(bool isPending READ isPending NOTIFY phaseChanged)
    Q_PROPERTY(bool lastLoadFailed READ lastLoadFailed NOTIFY phaseChanged)

public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    // How the latest finished load ended.
    struct Loaded
    {
        TimePoint at;
        bool operator==(const Loaded &) const = default;
    };
    struct Failed
    {
        std::optional<TimePoint> cachedAt; // when the list still shown was obtained
        bool operator==(const Failed &) const = default;
    };
    struct NeverLoaded
    {
        bool operator==(const NeverLoaded &) const = default;
    };
    using Outcome = std::variant<Loaded, Failed, NeverLoaded>;

    struct Settled
    {
        Outcome outcome;
    };
    struct Loading
    {
        platform::TaskHandle<void> task;
        Outcome previous;
    };
    using Load = std::variant<Settled, Loading>;

    PromoModel(TesselClient client, std::shared_ptr<platform::UserDefaults> defaults, QString cacheKey,
               bool hidesThisProject, QObject *parent = nullptr);
    // Tests pass the clock that dates each load.
    PromoModel(TesselClient client, std::shared_ptr<platform::UserDefaults> defaults, QString cacheKey,
               bool hidesThisProject, Clock clock, QObject *parent = nullptr);
    ~PromoModel() override;

    const QList<PromotedApp> &apps() const { return m_apps; }
    const Load &phase() const { return m_phase; }
    const std::optional<QString> &etag() const { return m_etag; }

    // apps without this project's own when the model hides them.
    QList<PromotedApp> visibleApps() const;
    bool isLoading() const { return std::holds_alternative<Loading>(m_phase); }
    bool isPending() const;
    bool lastLoadFailed() const;
    std::optional<TimePoint> updatedAt() const;

    // Loads, or joins the load that runs; returns when it has ended. Never fails. A caller that
    // stops waiting does not stop the load.
    platform::Task<void> load();
    Q_INVOKABLE void startLoad();
    // Reports the tap in the background; a failure is only logged.
    void reportTap(const PromotedApp &app, OurAppDestination destination) const;

Q_SIGNALS:
    void appsChanged();
    void phaseChanged();
    void etagChanged();

private:
    platform::Task<void> runLoad();
    const Outcome &currentOutcome() const;
    void setApps(QList<PromotedApp> apps);
    void setEtag(std::optional<QString> etag);
    void setPhase(Load phase);
    void restoreCache();
    void storeCache(const std::optional<QString> &etag, const QList<PromotedApp> &apps, TimePoint loadedAt);

    const TesselClient m_client;
    const std::shared_ptr<platform::UserDefaults> m_defaults;
    const QString m_cacheKey;
    const bool m_hidesThisProject;
    const Clock m_clock;

    QList<PromotedApp> m_apps;
    Load m_phase = Settled{NeverLoaded{}};
    std::optional<QString> m_etag;

    platform::TaskScope m_tasks{this};
};

} // namespace tessel
