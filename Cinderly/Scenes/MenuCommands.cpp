/*
 * Turns the state of one focused smoke into menu titles and enabled flags, and turns menu presses
 * into calls on the store, the app model or the window registry. Signals from the app, the
 * registry and the store all end in update(), which rebuilds a SmokeMenuState and announces it
 * only when something differs. Actions don't rely on that cached state: they look the focused
 * smoke up again when pressed and do nothing if it is gone. The save dialog behind the export is a
 * process-wide function that has to be set before an export can be placed.
 */
#include "Cinderly/Scenes/MenuCommands.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/App/AppUpdates.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Scenes/MenuBarTitle.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qfileinfo.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Plain pointers to UTF-16 literals let the table be constexpr; a QString is built only for the
// entry that matches.
struct MenuShortcut
{
    const char16_t *command;
    const char16_t *keys;
};

// Command is Ctrl and Option is Alt. Ctrl+Alt with an arrow or a digit switches workspaces on
// common desktops, so the setpoint steps take Ctrl+Shift and the quick notes Ctrl alone.
constexpr MenuShortcut menuShortcuts[] = {
    {u"newSmoke", u"Ctrl+Alt+N"},
    {u"addSmoker", u"Ctrl+Shift+N"},
    {u"exportSmoke", u"Ctrl+Shift+E"},
    {u"nextStep", u"Ctrl+Return"},
    {u"addNote", u"Ctrl+Alt+E"},
    {u"addPhotos", u"Ctrl+Alt+Shift+E"},
    {u"editSchedule", u"Ctrl+E"},
    {u"smokeThisAgain", u"Ctrl+Shift+D"},
    {u"raiseSetpoint", u"Ctrl+Shift+Up"},
    {u"lowerSetpoint", u"Ctrl+Shift+Down"},
    {u"quickNote1", u"Ctrl+1"},
    {u"quickNote2", u"Ctrl+2"},
    {u"quickNote3", u"Ctrl+3"},
    {u"quickNote4", u"Ctrl+4"},
};

// The cook of the smoke's first recording grill.
std::optional<Cook> currentCookOf(const FleetStore &store, const Smoke &smoke)
{
    // The first smoker decides. Whatever the store gives for it is the answer, and later smokers
    // in the list are not tried.
    for (const SmokeDevice &device : smoke.recordingDevices()) {
        if (device.kind == u"smoker")
            return store.cook(device);
    }
    return std::nullopt;
}

// The name is used only when both the cook and its smoker are known: "Raise" with a smoker named
// Kettle gives "Raise Kettle Setpoint", otherwise "Raise Setpoint".
QString setpointTitle(const QString &verb, const FleetStore &store, const std::optional<Cook> &cook)
{
    if (cook) {
        if (const std::optional<Smoker> smoker = store.smoker(cook->smokerID))
            return verb + u' ' + smoker->name + u" Setpoint"_s;
    }
    return verb + u" Setpoint"_s;
}

} // namespace

SmokeMenuState SmokeMenuState::of(const FleetStore *store, const std::optional<QString> &focusedSmokeID, Date now)
{
    SmokeMenuState state;
    // These titles stand when no smoke is found, so the disabled items still have text to show.
    state.nextStepTitle = u"Start Next Phase"_s;
    state.raiseTitle = u"Raise Setpoint"_s;
    state.lowerTitle = u"Lower Setpoint"_s;
    const std::optional<Smoke> smoke = store && focusedSmokeID ? store->smoke(*focusedSmokeID) : std::nullopt;
    if (!smoke)
        return state;
    state.hasTarget = true;
    const SmokeStatus status = smokeStatus(*smoke);
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(*smoke, now);
    // With a following phase named Rest, a planned smoke reads "Start Rest" and a running one
    // "Done · Start Rest". An active smoke with no phase left offers to finish instead, matching
    // the branches in nextStep().
    if (const PhaseTiming *next = schedule.nextPhaseTiming()) {
        state.nextStepTitle = (schedule.status == SmokeStatus::planned ? u"Start "_s : u"Done \u00B7 Start "_s) + next->phase.name;
    } else if (status == SmokeStatus::active) {
        state.nextStepTitle = u"Done \u00B7 Finish"_s;
    }
    state.nextStepEnabled = status != SmokeStatus::done;
    state.finishEnabled = status == SmokeStatus::active;
    const std::optional<Cook> cook = currentCookOf(*store, *smoke);
    state.raiseTitle = setpointTitle(u"Raise"_s, *store, cook);
    state.lowerTitle = setpointTitle(u"Lower"_s, *store, cook);
    state.setpointEnabled = cook.has_value();
    return state;
}

MenuCommands::MenuCommands(QObject *parent) : QObject(parent)
{
    // A default SmokeMenuState has empty titles. Computing it without a store fills in the
    // fallback texts before any app or registry is set.
    m_state = SmokeMenuState::of(nullptr, std::nullopt, Date());
}

void MenuCommands::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // The old app has to be disconnected while m_app still points to it. If it was already
    // destroyed, the QPointer is null and there is nothing to cut.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (app)
        connect(app, &AppModel::storeChanged, this, &MenuCommands::followStore);
    // Handlers of appChanged still see the previous app's titles; followStore() brings them up to
    // date right after.
    Q_EMIT appChanged();
    followStore();
}

void MenuCommands::setWindows(WindowRegistry *windows)
{
    if (m_windows == windows)
        return;
    if (m_windows)
        disconnect(m_windows, nullptr, this, nullptr);
    m_windows = windows;
    // A change of focus alone can change every title and flag, so it runs the same update as a
    // change in the store.
    if (windows)
        connect(windows, &WindowRegistry::focusedSmokeChanged, this, &MenuCommands::update);
    Q_EMIT windowsChanged();
    update();
}

void MenuCommands::followStore()
{
    // Only the connections made here are cut, each by its handle. Without this, a second
    // storeChanged would leave the old store driving the menus, or run update() twice for one
    // signal.
    for (const QMetaObject::Connection &connection : std::as_const(m_storeConnections))
        disconnect(connection);
    m_storeConnections.clear();
    m_store = m_app ? m_app->store() : nullptr;
    if (m_store) {
        // A braced list in a range-for needs one element type, so the signals are grouped by
        // signature into two loops. nowChanged belongs here because the schedule behind the titles
        // depends on the time.
        for (auto signal : {&FleetStore::smokesChanged, &FleetStore::cooksChanged, &FleetStore::smokersChanged,
                            &FleetStore::nowChanged})
            m_storeConnections.append(connect(m_store, signal, this, &MenuCommands::update));
        for (auto signal : {&FleetStore::smokeChanged, &FleetStore::cookChanged})
            m_storeConnections.append(connect(m_store, signal, this, &MenuCommands::update));
    }
    update();
}

std::optional<QString> MenuCommands::focusedID() const
{
    const QString id = m_windows ? m_windows->focusedSmokeID() : QString();
    // The registry reports no focus as an empty string; turning it into nullopt keeps an empty id
    // from being looked up in the store.
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

Date MenuCommands::now() const
{
    return currentDate();
}

// A result implies that m_store is set, which is why the actions below dereference the store after
// checking only the smoke.
std::optional<Smoke> MenuCommands::currentSmoke() const
{
    const std::optional<QString> id = focusedID();
    return m_store && id ? m_store->smoke(*id) : std::nullopt;
}

void MenuCommands::update()
{
    SmokeMenuState state = SmokeMenuState::of(m_store.data(), focusedID(), now());
    // The store can signal often, for example as time passes. Comparing all fields first keeps
    // bindings from being evaluated again when no title or flag changed.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

QString MenuCommands::shortcut(const QString &command)
{
    // The same keys in the windows without menus.
    if (command == u"quit")
        return WindowRegistry::quitKeys();
    if (command == u"showMainWindow")
        return WindowRegistry::mainWindowKeys();
    for (const MenuShortcut &each : menuShortcuts) {
        if (command == QStringView(each.command))
            return QString::fromUtf16(each.keys);
    }
    return QString();
}

void MenuCommands::showAbout()
{
    // The signal goes out whether or not a registry is set, so a listener can show the window
    // itself.
    if (m_windows)
        m_windows->open(u"about"_s);
    Q_EMIT aboutRequested();
}

void MenuCommands::checkForUpdates()
{
    if (!m_app)
        return;
    AppUpdates *updates = m_app->updates();
    // Set before the check is launched, so the sheet is already asked for when the check reports
    // something.
    updates->setShowsSheet(true);
    platform::launch(updates, updates->check());
}

void MenuCommands::openSupport()
{
    if (m_windows)
        m_windows->open(u"support"_s);
}

void MenuCommands::showMainWindow()
{
    if (m_windows)
        m_windows->open(u"main"_s);
}

void MenuCommands::newSmoke()
{
    if (m_app)
        m_app->setNewSmokeRequested(true);
}

void MenuCommands::addSmoker()
{
    if (!m_app)
        return;
    // The request is stored on the model before the main window is opened, so it is already there
    // for a window that has just been created.
    m_app->setPresentedSetup(AppModel::SetupEntry{AppModel::SetupEntry::Kind::addSmoker, QString()});
    if (m_windows)
        m_windows->open(u"main"_s);
}

MenuCommands::SaveLocation &menuSaveLocation()
{
    // Created on first use and shared by all MenuCommands objects. It stays an empty function
    // until setSaveLocation() is called, and exportSmoke() tests for that.
    static MenuCommands::SaveLocation location;
    return location;
}

void MenuCommands::setSaveLocation(SaveLocation location)
{
    menuSaveLocation() = std::move(location);
}

void MenuCommands::exportSmoke()
{
    const std::optional<Smoke> smoke = currentSmoke();
    if (!smoke)
        return;
    QPointer<FleetStore> store = m_store;
    // The id is copied at the press, so moving the focus while the export runs doesn't change
    // which smoke is written. The store is held weakly because it may be replaced or destroyed
    // before the task starts.
    platform::launch(this, [this, store, id = smoke->id]() -> platform::Task<void> {
        if (!store)
            co_return;
        const std::optional<QString> file = co_await store->exportSmoke(id);
        if (!file || !menuSaveLocation())
            co_return;
        // The user may answer the dialog long after this task has ended, so the callback keeps its
        // own copy of the path and a weak pointer to the menus.
        QPointer<MenuCommands> commands(this);
        menuSaveLocation()(QFileInfo(*file).fileName(), [commands, exported = *file](const QString &target) {
            if (commands)
                commands->saveExport(exported, target);
        });
    });
}

bool MenuCommands::saveExport(const QString &exported, const QString &target)
{
    // An empty target counts as no choice: nothing is copied and no failure is shown.
    if (target.isEmpty())
        return false;
    const platform::FileWriteResult saved = platform::copyWholeFile(exported, target);
    if (!saved && m_store)
        m_store->showFailure(u"The export wasn't saved. "_s + saved.errorString);
    return saved.ok();
}

void MenuCommands::nextStep()
{
    const std::optional<Smoke> smoke = currentSmoke();
    if (!smoke)
        return;
    // The schedule is computed anew at the press, so a phase started elsewhere in the meantime is
    // taken into account. A planned smoke without a next phase matches neither branch.
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(*smoke, now());
    if (schedule.nextPhaseID)
        platform::launch(m_store.data(), m_store->startPhase(smoke->id, *schedule.nextPhaseID));
    else if (smokeStatus(*smoke) == SmokeStatus::active)
        platform::launch(m_store.data(), m_store->finishSmoke(smoke->id));
}

void MenuCommands::finishSmoke()
{
    // The smoke's status isn't checked here; finishEnabled is what holds the menu item back.
    if (const std::optional<Smoke> smoke = currentSmoke())
        platform::launch(m_store.data(), m_store->finishSmoke(smoke->id));
}

void MenuCommands::openSheet(const QString &sheet)
{
    // Having a focused id is not enough: the store must know the smoke too.
    if (m_windows && currentSmoke())
        m_windows->openFocusedSmokeSheet(sheet);
}

void MenuCommands::quickNote(const QString &preset)
{
    const std::optional<Smoke> smoke = currentSmoke();
    // A preset name that markPreset() doesn't know adds no note. The note is stamped with the time
    // of the press.
    const std::optional<MarkPreset> read = markPreset(preset);
    if (!smoke || !read)
        return;
    platform::launch(m_store.data(), m_store->addNote(smoke->id, NewNote{QString(), *read, currentDate(), {}}));
}

void MenuCommands::stepSetpoint(int steps)
{
    const std::optional<Smoke> smoke = currentSmoke();
    if (!smoke)
        return;
    if (const std::optional<Cook> cook = currentCookOf(*m_store, *smoke))
        stepShownSetpoint(*m_store, cook->smokerID, steps);
}

} // namespace cinderly

#include "moc_MenuCommands.cpp"
