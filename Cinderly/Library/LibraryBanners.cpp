/*
 * Turns the state of a fleet store into the list of banners shown over the smoke screens. Store
 * signals lead to update(), which rebuilds the whole list and reports a change only if the result
 * differs. Connection changes pass through connectionChanged() first, which starts or cancels the
 * delay that holds back the reconnecting banner. When the delay ends, the task sets a flag and
 * calls update() again.
 */
#include "Cinderly/Library/LibraryBanners.h"

#include "Cinderly/DesignSystem/StatusTone.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include "CinderlyModels/Presentation/LocaleText.h"

#include "Platform/Tasks/Clock.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qvariantmap.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The keys are what QML reads. Tone is stored as a plain int, and an empty `actionTitle` means the
// banner has no action.
QVariantMap banner(const QString &kind, const QString &title, const QString &message, const QString &symbol,
                   StatusTone tone, const QString &actionTitle = {})
{
    return {{u"kind"_s, kind},         {u"title"_s, title},          {u"message"_s, message},
            {u"symbol"_s, symbol},     {u"tone"_s, int(tone)},       {u"actionTitle"_s, actionTitle}};
}

// Gives the time of day in the device's zone and the default locale, without a date even if
// `since` was on an earlier day.
QString offlineTitle(Date since)
{
    const QTime time = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(since)).toLocalTime().time();
    return u"You're offline. Showing what Cinderly sent at "_s + models::localeText::shortTime(time, QLocale()) + u"."_s;
}

// Zero and below give the general promise instead of a number.
QString waitingNotes(std::int64_t count)
{
    if (count < 1)
        return u"Notes you add are saved and sent when you're back online."_s;
    if (count == 1)
        return u"1 note is waiting to send."_s;
    return u"%1 notes are waiting to send."_s.arg(count);
}

} // namespace

LibraryBanners::LibraryBanners(QObject *parent)
    : QObject(parent)
    , m_clock(&platform::ContinuousClock::shared())
{
}

LibraryBanners::~LibraryBanners() = default;

// The connections use the context from follow() as their receiver, so Qt drops them when that
// object is destroyed. A null store connects nothing and ends with an empty list.
void LibraryBanners::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { connectionChanged(); });
    if (store) {
        // These signals affect only the content of the list, so they skip the delay logic. They
        // must share one signature, since the braced list deduces a single type.
        for (auto signal : {&FleetStore::pendingNoteCountChanged, &FleetStore::newGrillsOnAccountChanged,
                            &FleetStore::vendorAccountsChanged, &FleetStore::cooksChanged, &FleetStore::accountChanged,
                            &FleetStore::loadProblemChanged, &FleetStore::smokesLoadedChanged})
            connect(store, signal, context, [this] { update(); });
        connect(store, &FleetStore::connectionChanged, context, [this] { connectionChanged(); });
    }
    // Runs before storeChanged(), so its handlers find banners that already belong to the new
    // store.
    connectionChanged();
    Q_EMIT storeChanged();
}

// Only entering or leaving the reconnecting state touches the delay. A repeated signal three
// seconds into a stretch therefore leaves the banner due at five.
void LibraryBanners::connectionChanged()
{
    const bool reconnecting = m_store
        && std::holds_alternative<FleetStore::ClientConnection::Reconnecting>(m_store->connection().value);
    if (reconnecting != m_reconnecting) {
        m_reconnecting = reconnecting;
        // A new stretch of reconnecting waits its full delay again.
        m_reconnectingShown = false;
        // Ends the wait of the previous stretch. Otherwise, with stretches beginning at 0 and 4
        // seconds, the first wait would show the banner at 5 instead of 9.
        m_reconnectingDelay.cancel();
        if (reconnecting)
            m_reconnectingDelay = platform::launch(this, showReconnectingLater());
    }
    // Needed without a transition too, as going from online to offline changes the list but not
    // `reconnecting`.
    update();
}

// The clock is read when the wait begins, so setClock() takes effect from the next stretch.
platform::Task<void> LibraryBanners::showReconnectingLater()
{
    co_await m_clock->sleep(reconnectingDelay);
    m_reconnectingShown = true;
    update();
}

// The order of the blocks is the order on screen, and several banners can apply at once. A null or
// destroyed store yields an empty list.
void LibraryBanners::update()
{
    QVariantList banners;
    if (const FleetStore *store = m_store.data()) {
        const auto &connection = store->connection().value;
        // Its time is that of what is on screen: before anything has loaded in this run there is
        // nothing, and the load problem's banner already says that nothing was sent.
        const auto *offline = std::get_if<FleetStore::ClientConnection::Offline>(&connection);
        if (offline && store->smokesLoaded()) {
            banners.append(banner(u"offline"_s, offlineTitle(offline->since), waitingNotes(store->pendingNoteCount()),
                                  u"wifi.slash"_s, StatusTone::Neutral));
        }
        if (m_reconnecting && m_reconnectingShown) {
            banners.append(banner(u"reconnecting"_s, u"Reconnecting…"_s, {}, u"arrow.triangle.2.circlepath"_s,
                                  StatusTone::Neutral));
        }
        if (const std::int64_t grills = store->newGrillsOnAccount(); grills >= 1) {
            const QString title = grills == 1 ? u"1 new grill on your Pit Boss account"_s
                                              : u"%1 new grills on your Pit Boss account"_s.arg(grills);
            banners.append(banner(u"newGrills"_s, title, {}, u"plus.circle"_s, StatusTone::Neutral, u"Add"_s));
        }
        if (store->vendorAccountNeedingPassword()) {
            banners.append(banner(u"signIn"_s, u"Your Pit Boss sign-in needs attention"_s,
                                  u"Your smokers keep recording. Update the sign-in to keep your grill list current."_s,
                                  u"key"_s, StatusTone::Stale, u"Update"_s));
        }
        if (store->account() && store->account()->adapterPaused) {
            banners.append(banner(u"paused"_s, u"Pit Boss grills are temporarily unavailable"_s,
                                  u"Cinderly paused its connection to Pit Boss's service. Your smokes are safe. "
                                  u"Recording resumes when the connection is back."_s,
                                  u"pause.circle"_s, StatusTone::Neutral));
        }
        // The store's own text becomes the title unchanged.
        if (const std::optional<QString> &problem = store->loadProblem()) {
            banners.append(banner(u"loadProblem"_s, *problem, {}, u"exclamationmark.triangle"_s, StatusTone::Neutral,
                                  u"Try Again"_s));
        }
    }
    // Signals such as cooksChanged may arrive often without altering a banner; this comparison
    // keeps them from making QML rebuild its list.
    if (banners == m_banners)
        return;
    m_banners = banners;
    Q_EMIT bannersChanged();
}

} // namespace cinderly

#include "moc_LibraryBanners.cpp"
