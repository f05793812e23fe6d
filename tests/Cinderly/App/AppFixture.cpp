/*
 * Wires an application model to two development services in the test process and plays the user in
 * its windows. The harness constructor opens an account session, environment() gathers the clocks,
 * stores and counting callbacks, and model() builds the model from them on first use, so a test
 * arranges its state before that. WindowUser resolves a path through find(); its clicks and typing
 * by path go through await(), which draws frames until the item rests. AppLog captures lines
 * through the logger's static sink, so one log should live at a time.
 */
#include "AppFixture.h"
#include "DevServiceAccount.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Tessel/DevAccounts.h"

#include "TesselAccount/InMemorySupportGuestStore.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qelapsedtimer.h>

#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <algorithm>

namespace apptest {

AppHarness::AppHarness() : AppHarness(Options{}) {}

// cinderly takes tessel and a pointer to serviceClock, so both must stay declared before it in the
// class: members are built in declaration order and destroyed in reverse. The initialiser reads
// the parameter because m_options, declared near the end, is not set yet.
AppHarness::AppHarness(Options options)
    : cinderly(tessel, {.receivedLimit = options.receivedLimit, .clock = options.realServiceClock ? nullptr : &serviceClock})
    , session(tessel::TesselToken::random())
    , m_options(options)
{
    const devservices::DevAccount &account = tessel.accounts().accountForAppleUser(QStringLiteral("dev.ada"), QStringLiteral("Ada"));
    accountID = account.accountID;
    // The session is opened at the service even when storedAccount is false; what makes the model
    // start signed out is the empty account store below. accountID is filled in either way, so
    // smokers can still be added.
    tessel.accounts().openSession(session, accountID);
    std::optional<tessel::StoredAccount> stored;
    if (options.storedAccount)
        stored = tessel::StoredAccount{accountID, session, QStringLiteral("dev.ada"), account.email, account.name};
    accountStore = std::make_shared<tessel::InMemoryAccountStore>(stored);
    photos = std::make_unique<cinderly::media::PhotoCache>(folder.filePath(QStringLiteral("Photos")), 16 * 1024 * 1024);
}

AppHarness::~AppHarness()
{
    // The model goes before any member does: its environment carries raw pointers to the clock and
    // photo cache, and callbacks that write into this harness.
    m_model.reset();
}

// Builds a new value at each call around the harness's own defaults, queues and photo cache, so
// two models made this way share them; the support guest store is new each time. A model made from
// the result must not outlive the harness.
cinderly::AppModel::Environment AppHarness::environment()
{
    platform::Clock *waits = m_options.clock ? m_options.clock : &clock;
    cinderly::AppModel::Environment environment;
    environment.defaults = defaults;
    environment.clock = waits;
    // Read through the harness at each call, so a test can change wallNow after the model exists.
    // Advancing the wait clock does not move it.
    environment.now = [this] { return wallNow; };
    // The factories below capture this by copy, since the local is gone once this method returns.
    // accountStore and defaults are instead looked up in the harness when a factory runs.
    const DevServiceAccount services{tessel.baseURL(), tessel.options().projectID, cinderly.baseURL()};
    environment.makeAccount = [this, waits, services] { return services.makeAccount(accountStore, defaults, waits); };
    environment.makeClient = [this, services](std::shared_ptr<cinderly::api::TesselAccountSource> source) {
        return services.makeClient(std::move(source), *defaults);
    };
    environment.live.clock = waits;
    environment.live.timeZoneID = [] { return QStringLiteral("Europe/Berlin"); };
    environment.live.watchTimeZone = false;
    environment.live.liveFeeds = m_options.liveFeeds;
    environment.live.journalStore = journalStore;
    environment.live.markStore = markStore;
    environment.live.downloadFolder = folder.filePath(QStringLiteral("Downloads"));
    environment.smokes.photoCache = photos.get();
    environment.smokes.exportFolder = folder.filePath(QStringLiteral("Exports"));
    environment.store.clock = waits;
    environment.publisher.clock = waits;
    environment.publisher.write = [this](const cinderly::SharedSnapshot &) {
        ++snapshotWrites;
        return true;
    };
    environment.supportGuestStore = std::make_shared<tessel::InMemorySupportGuestStore>();
    environment.supportFilesRoot = folder.filePath(QStringLiteral("SupportDrafts"));
    environment.appendPendingAction = [this](const cinderly::PendingAction &action) {
        pendingActions.push_back(action);
        return true;
    };
    environment.deletePendingActions = [this] { ++pendingDeletions; };
    environment.removeCachedPhotos = [this] { ++photoCacheClears; };
    environment.setCrashUser = [this](const std::optional<QString> &user) { crashUsers.push_back(user); };
    environment.registerNotificationCategories = [this] { ++categoryRegistrations; };
    environment.runningForPreviews = false;
    return environment;
}

QString AppHarness::deviceID()
{
    return DevServiceAccount::deviceID();
}

// The environment is taken at the first call. Replacing a member such as defaults afterwards does
// not change the pointer the model was given.
cinderly::AppModel &AppHarness::model()
{
    if (!m_model)
        m_model = std::make_unique<cinderly::AppModel>(environment());
    return *m_model;
}

// The smoker is looked up again by id after the cook starts, so the caller gets the service's
// present entry, with its activeCookId, and not the reference from before the cook.
cinderly::models::Smoker &AppHarness::addSmoker(const QString &name, bool recording)
{
    auto &smokers = cinderly.area<devservices::SmokersArea>();
    cinderly::models::Smoker &smoker = smokers.addSmoker(accountID, name);
    if (recording)
        cinderly.area<devservices::CooksArea>().startCook(accountID, smoker.id, name + QStringLiteral(" cook"));
    return smokers.find(accountID, smoker.id)->smoker;
}

bool AppHarness::startAndLoad()
{
    model().start();
    return waitUntil([this] { return model().isReady(); }, std::chrono::seconds(10));
}

AppLog::AppLog(QString category) : m_category(std::move(category))
{
    // The sink holds the shared lines and its own copy of the category instead of this object, so
    // what it touches lives as long as the sink does.
    tessel::TesselLogger::setSink([lines = m_lines, category = m_category](tessel::LogLevel, const QString &from,
                                                                          const QString &line) {
        // The category matches whole or as the last dotted part: for "app", both "app" and
        // "cinderly.app" are kept, while "myapp" is not.
        if (from == category || from.endsWith(u'.' + category))
            lines->append(line);
    });
}

AppLog::~AppLog()
{
    tessel::TesselLogger::setSink({});
}

QStringList AppLog::matching(const QString &text) const
{
    QStringList found;
    for (const QString &line : std::as_const(*m_lines)) {
        if (line.contains(text))
            found.append(line);
    }
    return found;
}

bool pickInFileDialog(QObject &dialog, QQuickWindow &window, const QString &file)
{
    QObject *shown = nullptr;
    QObjectList candidates;
    for (QObject *object : window.findChildren<QObject *>())
        candidates.append(object);
    for (QObject *object : dialog.findChildren<QObject *>())
        candidates.append(object);
    // The last match wins, and the dialog's children were appended after the window's, so an
    // implementation object under the dialog is preferred. It is recognised by class name, which
    // needs no private Qt header.
    for (QObject *object : std::as_const(candidates)) {
        if (object->inherits("QQuickFileDialogImpl"))
            shown = object;
    }
    if (!shown)
        return false;
    shown->setProperty("selectedFile", QUrl::fromLocalFile(file));
    QMetaObject::invokeMethod(&dialog, "accept");
    return true;
}

QObject *WindowUser::find(const QString &path) const
{
    QObject *scope = m_window.contentItem();
    // Each name is searched inside the object found for the one before it, starting at the content
    // item; the first name that finds nothing ends the search.
    for (const QString &name : path.split(u'/')) {
        scope = viewtest::findObject(*scope, name, true);
        if (!scope)
            return nullptr;
    }
    return scope;
}

QQuickItem *WindowUser::item(const QString &path) const
{
    return qobject_cast<QQuickItem *>(find(path));
}

bool WindowUser::waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout) const
{
    // The offscreen window draws only when asked: draw its frames, so that what moves by frames (a
    // page pushed onto a stack, a number that rolls to its new value) comes to rest as on a screen.
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, &m_window, [this] { m_window.grabWindow(); });
    frames.start(30);
    return waitUntil(condition, timeout);
}

QQuickItem *WindowUser::await(const QString &path, bool enabled, std::chrono::milliseconds timeout) const
{
    // Settled: drawn whole (no ancestor fading or scaling in) and in the same place for a few
    // frames, so a sheet or page that slides in is clicked where it comes to rest.
    const auto settled = [](const QQuickItem &item) {
        for (const QQuickItem *each = &item; each; each = each->parentItem()) {
            // A stack takes no input while it moves its pages.
            if (each->opacity() < 1.0 || each->scale() != 1.0 || (each->inherits("QQuickStackView") && each->property("busy").toBool()))
                return false;
        }
        return item.width() > 0 && item.height() > 0;
    };
    QQuickItem *found = nullptr;
    QRectF lastPlace;
    QElapsedTimer still;
    // An item seen at x = 40, then at x = 60 after 30 ms, restarts the timer there and is accepted
    // once 100 ms pass at 60. The first sighting only starts the timer, so an item already at rest
    // also takes that long.
    const bool came = waitFor([&] {
        found = item(path);
        if (!found || !settled(*found) || (enabled && !found->isEnabled()))
            return false;
        const QRectF place = found->mapRectToScene(found->boundingRect());
        if (place != lastPlace || !still.isValid()) {
            lastPlace = place;
            still.start();
            return false;
        }
        return still.elapsed() >= 100;
    }, timeout);
    // On a timeout found may still point to an item that was moving or disabled, so the result of
    // the wait decides.
    return came ? found : nullptr;
}

bool WindowUser::click(const QString &path, Qt::MouseButton button) const
{
    QQuickItem *target = await(path, true);
    if (!target)
        return false;
    click(*target, button);
    return true;
}

namespace {

// Scrolls every scrolling view around the item so that it shows, as a user scrolls to a button
// below the fold before pressing it.
void scrollIntoView(QQuickItem &item)
{
    // Goes from the innermost view outwards, so an outer view measures the item where the inner
    // ones have already moved it.
    for (QQuickItem *each = item.parentItem(); each; each = each->parentItem()) {
        // A scrolling view as tall as its content scrolls nothing; one that a window shows whole
        // needs no scrolling either.
        if (!each->inherits("QQuickFlickable") || each->height() <= 0
            || each->property("contentHeight").toReal() <= each->height())
            continue;
        const QPointF centre = item.mapToItem(each, QPointF(item.width() / 2, item.height() / 2));
        if (centre.y() >= 0 && centre.y() <= each->height())
            continue;
        const qreal contentY = each->property("contentY").toReal();
        const qreal originY = each->property("originY").toReal();
        const qreal contentHeight = each->property("contentHeight").toReal();
        // Centres the item: with contentY 0, height 400 and the centre at 700, wanted is 500. With
        // a contentHeight of 1000 the limit is 600, so a centre at 950 gives 750, clamped to 600.
        // The clamp's bounds cannot cross, because shorter content was skipped above.
        const qreal wanted = contentY + centre.y() - each->height() / 2;
        const qreal highest = originY + contentHeight - each->height();
        each->setProperty("contentY", std::clamp(wanted, originY, highest));
    }
}

} // namespace

void WindowUser::click(QQuickItem &item, Qt::MouseButton button) const
{
    scrollIntoView(item);
    // Handles what the scroll set off before the centre is measured; otherwise the press could
    // land where the item used to be.
    QCoreApplication::processEvents();
    const QPoint at = viewtest::windowCentre(item);
    QTest::mousePress(&m_window, button, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    QTest::mouseRelease(&m_window, button, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

bool WindowUser::reveal(const QString &path) const
{
    QQuickItem *target = await(path);
    if (!target)
        return false;
    scrollIntoView(*target);
    QCoreApplication::processEvents();
    return true;
}

bool WindowUser::type(const QString &path, const QString &text) const
{
    QQuickItem *field = await(path, true);
    if (!field)
        return false;
    m_window.requestActivate();
    click(*field);
    if (!waitUntil([&] { return field->hasActiveFocus(); }))
        return false;
    // Selecting everything lets the first key replace the old text. An empty text therefore types
    // nothing and leaves the old content in place, selected. The characters pass through toLatin1,
    // so the text must stay within Latin-1.
    QTest::keyClick(&m_window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar character : text)
        QTest::keyClick(&m_window, character.toLatin1());
    QCoreApplication::processEvents();
    return true;
}

// A missing item and an empty one both give an empty string, so showsText with an empty text also
// succeeds when nothing is there; shown() tells the two apart.
QString WindowUser::text(const QString &path) const
{
    const QObject *found = find(path);
    return found ? found->property("text").toString() : QString();
}

} // namespace apptest
