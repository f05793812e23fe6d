#pragma once

#include "TesselCore/ClientIdentity.h"
#include "TesselCore/PromotedApp.h"
#include "TesselCore/ServiceStatus.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace cinderly {

// Whether a newer release exists and where to get it, checked only when the user asks: the Tessel
// service's status names the released version; a direct copy is sent to the maker's release page,
// any other to the App Store page that the apps catalogue lists. Nothing is downloaded or run
// here. Main thread only.
class AppUpdates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application model")
    Q_PROPERTY(Kind state READ kind NOTIFY stateChanged)
    // The released version while one is available.
    Q_PROPERTY(QString releasedVersion READ releasedVersion NOTIFY stateChanged)
    // Where to get it; empty when no usable link was found.
    Q_PROPERTY(QUrl destinationURL READ destinationURL NOTIFY stateChanged)
    Q_PROPERTY(bool showsSheet READ showsSheet WRITE setShowsSheet NOTIFY showsSheetChanged)

public:
    enum class Kind { idle, checking, available, current, unreleased, failed };
    Q_ENUM(Kind)

    struct Destination
    {
        enum class Where { download, appStore };
        Where kind = Where::download;
        QUrl url;
        bool operator==(const Destination &) const = default;
    };

    struct State
    {
        Kind kind = Kind::idle;
        // Trimmed; only while available.
        QString version;
        std::optional<Destination> destination;
        bool operator==(const State &) const = default;
    };

    using Health = std::function<platform::Task<tessel::ServiceStatus>()>;
    using Apps = std::function<platform::Task<QList<tessel::PromotedApp>>()>;

    // The application's identity and the built-in Tessel origin.
    explicit AppUpdates(QObject *parent = nullptr);
    AppUpdates(tessel::ClientIdentity identity, Health health, Apps apps, QUrl releasePage, QObject *parent = nullptr);
    ~AppUpdates() override;

    // The maker's release page, where a direct copy is sent for a newer release (https only).
    static QUrl latestReleasePage();
    // An App Store web page: https, no user or password, one of the store's two hosts.
    static bool storeURL(const QUrl &url);

    const State &state() const { return m_state; }
    Kind kind() const { return m_state.kind; }
    QString releasedVersion() const { return m_state.version; }
    QUrl destinationURL() const { return m_state.destination ? m_state.destination->url : QUrl(); }
    bool showsSheet() const { return m_showsSheet; }
    void setShowsSheet(bool shows);
    const tessel::ClientIdentity &identity() const { return m_identity; }

    // One check at a time; its outcome stays in state until the next.
    platform::Task<void> check();
    Q_INVOKABLE void requestCheck();
    // Opens the destination in the browser; never anything else.
    Q_INVOKABLE void openDestination() const;

Q_SIGNALS:
    void stateChanged();
    void showsSheetChanged();

private:
    void setState(State state);

    tessel::ClientIdentity m_identity;
    Health m_health;
    Apps m_apps;
    QUrl m_releasePage;
    State m_state;
    bool m_showsSheet = false;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
