#include "Cinderly/App/CinderlyApplication.h"

#include "Cinderly/App/CrashReporting.h"
#include "Cinderly/App/DesktopNotifications.h"
#include "Cinderly/App/FileDialogHost.h"
#include "Cinderly/App/NotificationResponses.h"
#include "Cinderly/App/SingleInstance.h"
#include "Cinderly/App/SupportSymbolFont.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/IconCatalog.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "TesselAccount/AccountModel.h"
#include "TesselCore/DiagnosticLogStore.h"

#include "Platform/BuildInfo.h"
#include "Platform/DescriptorLimit.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WorkerJob.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qsystemtrayicon.h>

#include <algorithm>
#include <cstdio>

namespace cinderly {

namespace {

QString phaseName(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return QStringLiteral("active");
    case Qt::ApplicationInactive:
        return QStringLiteral("inactive");
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        return QStringLiteral("background");
    }
    return QStringLiteral("inactive");
}

// The actions whose notification brings the application forward: a click, the foreground
// buttons, and the grill actions, which are asked there.
bool bringsApplicationForward(const QString &action)
{
    if (action == NotificationResponses::defaultAction())
        return true;
    for (const char *each : {"OPEN", "ADD_GRILL", "UPDATE", "STOP_MONITORING", "START_PHASE", "EXTEND_4_HOURS"}) {
        if (action == QLatin1String(each))
            return true;
    }
    return false;
}

// A window the user sees and can come back to: shown, not minimised, and a window of its own
// rather than a popup or a dialog's child.
bool inSight(const QWindow &window)
{
    const Qt::WindowType type = window.type();
    return window.isVisible() && !window.transientParent() && !(window.windowStates() & Qt::WindowMinimized)
           && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

CinderlyApplication::CinderlyApplication(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_state(QGuiApplication::applicationState())
{
    std::shared_ptr<platform::UserDefaults> defaults = m_options.model.defaults ? m_options.model.defaults
                                                                                : platform::UserDefaults::standard();
    m_options.model.defaults = defaults;
    if (m_options.bus && m_options.bus->isConnected()) {
        m_notifications = new DesktopNotifications(*m_options.bus, defaults, this);
        connect(m_notifications, &DesktopNotifications::responded, this, &CinderlyApplication::responded);
        QPointer<DesktopNotifications> notifications(m_notifications);
        m_options.model.registerNotificationCategories = [notifications] {
            if (notifications)
                notifications->start();
        };
    }

    // Adding a font later makes every window drop its fonts and load them again at its next frame.
    IconCatalog::isFontAvailable();
    lendSymbolsToSupportViews();

    m_model = std::make_unique<AppModel>(m_options.model);
    m_engine = std::make_unique<QQmlEngine>();
    // Where the modules of the program (the controls style among them) are found.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The design system's look follows the desktop's light or dark appearance.
    Theme &theme = *Theme::of(m_engine.get());
    m_appearance = std::make_unique<AppearanceMonitor>();
    theme.follow(*m_appearance);
    theme.leadApplicationPaletteSoon();
    // The General pane's larger-text switch stands in for the desktop's text size.
    if (m_model->settings()->defaults().boolValue(QStringLiteral("Cinderly.largerText")).value_or(false))
        theme.setTypeScale(TypeScale::fromDesktop(TypeSize::accessibility2));
    m_model->attach(*m_engine);
    m_windows = new WindowRegistry(*m_engine, this);
    m_fileDialogs = new FileDialogHost(*m_engine, this);
    m_model->setAnnouncer(m_windows);

    connect(m_model.get(), &AppModel::storeChanged, this, &CinderlyApplication::followStore);
    // The account's cooks and replies leave the screen with it, at sign-out and deletion alike.
    connect(m_model.get(), &AppModel::signedInChanged, this, [this] {
        if (m_notifications && !m_model->isSignedIn())
            m_notifications->withdrawAll();
    });
    followStore();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CinderlyApplication::applicationStateChanged);
    connect(m_model->supportRequests(), &models::SupportRequests::isRequestedChanged, this,
            &CinderlyApplication::supportRequested);

    // Qt.quit() of every window's Quit.
    connect(m_engine.get(), &QQmlEngine::quit, this, &CinderlyApplication::quit, Qt::QueuedConnection);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qGuiApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (quitsWithLastWindow())
            quit();
    });
    connect(m_windows, &WindowRegistry::windowMade, this,
            [this](const QString &, QQuickWindow *window) { windowMade(window); });
    if (m_options.trayIcon) {
        connect(m_model->settings(), &AppSettings::showInMenuBarChanged, this, &CinderlyApplication::updateTrayIcon);
        updateTrayIcon();
    }
}

CinderlyApplication::~CinderlyApplication()
{
    // Windows that close now close with the application.
    m_quitting = true;
    // The windows go before the engine and the model they show.
    delete m_windows;
    m_windows = nullptr;
    m_engine.reset();
    m_appearance.reset();
    m_model.reset();
}

void CinderlyApplication::launch(const QStringList &arguments)
{
    showMainWindow();
    // A support request made before the main window first showed is honoured now.
    supportRequested();
    for (const QString &argument : arguments)
        m_model->open(argument);
}

void CinderlyApplication::handleArguments(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        showMainWindow();
        return;
    }
    for (const QString &argument : arguments) {
        if (argument.startsWith(QStringLiteral("cinderly:"))) {
            showMainWindow();
            m_model->open(argument);
        }
    }
}

void CinderlyApplication::showMainWindow()
{
    m_windows->open(QStringLiteral("main"));
}

void CinderlyApplication::quit()
{
    if (std::exchange(m_quitting, true))
        return;
    if (m_options.quit)
        m_options.quit();
    else
        QCoreApplication::quit();
}

bool CinderlyApplication::showsTrayIcon() const
{
    if (m_options.trayShown)
        return m_options.trayShown();
    return m_tray && m_tray->isVisible();
}

void CinderlyApplication::windowMade(QQuickWindow *window)
{
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            windowClosed();
    });
}

void CinderlyApplication::windowClosed()
{
    // With the main window open, even minimised, the application stays: the desktop keeps it
    // within reach. Without it, only minimised windows would keep running a program nobody sees
    // on a desktop that has no taskbar.
    if (m_quitting || !quitsWithLastWindow())
        return;
    if (const QQuickWindow *main = m_windows->window(QStringLiteral("main")); main && main->isVisible())
        return;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (std::none_of(windows.cbegin(), windows.cend(), [](const QWindow *each) { return inSight(*each); }))
        quit();
}

bool CinderlyApplication::quitsWithLastWindow() const
{
    if (!showsTrayIcon())
        return true;
    const platform::UserDefaults &defaults = m_model->settings()->defaults();
    const std::optional<bool> shown = defaults.boolValue(AppSettings::showInMenuBarKey());
    if (shown.value_or(true))
        return false;
    return defaults.contains(AppSettings::showInMenuBarKey());
}

void CinderlyApplication::updateTrayIcon()
{
    const bool wanted = m_model->settings()->showInMenuBar() && QSystemTrayIcon::isSystemTrayAvailable();
    if (!wanted) {
        delete m_tray;
        m_tray = nullptr;
        return;
    }
    if (m_tray)
        return;
    m_tray = new QSystemTrayIcon(QIcon(QStringLiteral(":/qt/qml/Cinderly/com.halvo.Cinderly.svg")), this);
    m_tray->setToolTip(QStringLiteral("Cinderly"));
    if (m_options.menuBarExtra) {
        m_options.menuBarExtra(*m_tray, *this);
    } else {
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                showMainWindow();
        });
    }
    m_tray->show();
}

void CinderlyApplication::followStore()
{
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = m_model->store();
    m_presentedAlertID.reset();
    if (!m_followed)
        return;
    connect(m_followed, &FleetStore::alertArrived, this, &CinderlyApplication::alertArrived);
    connect(m_followed, &FleetStore::alertsChanged, this, &CinderlyApplication::alertsSettled);
    connect(m_followed, &FleetStore::presentedAlertChanged, this, &CinderlyApplication::alertsSettled);
    alertsSettled();
}

void CinderlyApplication::alertsSettled()
{
    const std::optional<ActiveAlert> &presented = m_followed->presentedAlert();
    const std::optional<QString> closed = std::exchange(m_presentedAlertID, presented ? std::optional(presented->id) : std::nullopt);
    if (!m_notifications)
        return;
    QSet<QString> listed;
    for (const ActiveAlert &alert : m_followed->alerts())
        listed.insert(alert.id);
    // Cleared by the service, or gone from a full load.
    for (const QString &id : m_notifications->alertIDs()) {
        if (!listed.contains(id))
            m_notifications->withdraw(id);
    }
    // The banner gone while its alert is still listed: the user closed it. (A newer alert in its
    // place leaves the first one's notification: that alert still calls.)
    if (closed && !presented && listed.contains(*closed))
        m_notifications->withdraw(*closed);
}

void CinderlyApplication::alertArrived(const ActiveAlert &alert)
{
    // While a window is in front the store shows the alert itself.
    if (!m_notifications || m_windows->hasActiveWindow() || !m_model->settings()->allowsAlert(alert))
        return;
    m_notifications->post(alert);
}

void CinderlyApplication::responded(const QString &action, const QVariantMap &userInfo)
{
    if (bringsApplicationForward(action))
        showMainWindow();
    platform::launch(m_model.get(), NotificationResponses::respond(m_model.get(), action, userInfo));
}

void CinderlyApplication::applicationStateChanged(Qt::ApplicationState state)
{
    if (std::exchange(m_state, state) == state)
        return;
    liveservicelog::app().notice(QStringLiteral("Scene phase=") + phaseName(state));
    if (state != Qt::ApplicationActive)
        return;
    if (tessel::AccountModel *account = m_model->account())
        account->requestCheckIn();
    platform::launch(m_model.get(), m_model->refreshAfterActivation());
}

void CinderlyApplication::supportRequested()
{
    models::SupportRequests *requests = m_model->supportRequests();
    if (!requests->isRequested() || !requests->takeRequest())
        return;
    if (QQuickWindow *window = m_windows->open(QStringLiteral("support")))
        window->requestActivate();
}

int runApplication(int argc, char **argv, const ProgramScenes &scenes)
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Follows cooks on pellet grills."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version."));
    // For benchmarks only: prints the time to the main window's first frame and the memory in use
    // then, and quits.
    QCommandLineOption measureStart(QStringLiteral("measure-start"), QString());
    measureStart.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(measureStart);
    // Crash reporting reads it from the arguments itself.
    parser.addOption(QCommandLineOption(QString::fromUtf16(CrashReporting::testSwitch).mid(2),
                                        QStringLiteral("Sends a test message to the reporting address.")));
    parser.addPositionalArgument(QStringLiteral("link"),
                                 QStringLiteral("A cinderly:// link to open: cinderly://smoke/<id>, cinderly://smoker/<id> "
                                                "or cinderly://cook/<id>. A running Cinderly opens it."),
                                 QStringLiteral("[link...]"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(QStringList{QStringLiteral("cinderly")} + arguments)) {
        std::fprintf(stderr, "cinderly: %s\nTry 'cinderly --help'.\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        // `--intent` and `--shortcut` are read before this parser (IntentCommandLine.h); the
        // benchmark's switch is left out.
        std::printf("Usage: cinderly [options] [link...]\n"
                    "       cinderly --intent <Method> [argument...]\n"
                    "       cinderly --shortcut <name>\n"
                    "%s\n\nOptions:\n"
                    "  -h, --help          Shows this help.\n"
                    "  -v, --version       Shows the version.\n"
                    "  --intent <Method> [argument...]\n"
                    "                      Performs one intent of the D-Bus interface\n"
                    "                      com.halvo.Cinderly.Intents in the running Cinderly (else, where it\n"
                    "                      can, without it) and prints the answer. Methods: AddMark,\n"
                    "                      MarkWrapped, MarkPulled, StepSetpoint, CheckCook,\n"
                    "                      SetGrillTemperature, StopMonitoring, ExtendCook, StartMonitoring;\n"
                    "                      the arguments in the method's order, an empty text for one not set.\n"
                    "  --shortcut <name>   Runs one of the desktop entry's shortcuts: quick-note, wrapped,\n"
                    "                      pulled, check-a-smoke, set-grill-temperature, start-a-smoke,\n"
                    "                      stop-recording or keep-recording. The running Cinderly takes it;\n"
                    "                      without one the quick note is queued and the others start Cinderly.\n\n"
                    "Arguments:\n"
                    "  link                A cinderly:// link to open: cinderly://smoke/<id>,\n"
                    "                      cinderly://smoker/<id> or cinderly://cook/<id>.\n\n"
                    "Only one Cinderly runs per session: a second start hands its links to the running one\n"
                    "(without a link it brings the main window forward) and ends.\n",
                    qPrintable(parser.applicationDescription()));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s (%s), distribution channel %s\n", qPrintable(platform::BuildInfo::bundleName()),
                    qPrintable(platform::BuildInfo::marketingVersion()), qPrintable(platform::BuildInfo::buildNumber()),
                    qPrintable(platform::BuildInfo::distributionChannel()));
        return 0;
    }
    const QStringList links = parser.positionalArguments();

    // Before any thread: decoded pictures, memory files, sockets and the bus share the limit, and a
    // session's soft 1024 runs out long before the hard limit does.
    platform::raiseDescriptorLimit();
    QApplication application(argc, argv);
    // Before any photo or icon decode, on any thread.
    platform::useDecoderProgram(platform::decoderProgramFor(QStringLiteral(CINDERLY_BUILT_PROGRAM), QStringLiteral(CINDERLY_BUILT_DECODER),
                                                            QStringLiteral(CINDERLY_INSTALLED_DECODER)));
    QCoreApplication::setApplicationName(QStringLiteral("cinderly"));
    QGuiApplication::setApplicationDisplayName(platform::BuildInfo::bundleName());
    QGuiApplication::setDesktopFileName(QStringLiteral("com.halvo.Cinderly"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Cinderly/com.halvo.Cinderly.svg")));

    SingleInstance instance;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    switch (instance.claim(bus, links)) {
    case SingleInstance::Role::handedOver:
        return 0;
    case SingleInstance::Role::handOverFailed:
        std::fprintf(stderr, "cinderly: another Cinderly is running but did not answer\n");
        return 1;
    case SingleInstance::Role::primary:
    case SingleInstance::Role::alone:
        break;
    }

    tessel::DiagnosticLogStore::startShared();
    CrashReporting::start(QProcessEnvironment::systemEnvironment(), QCoreApplication::arguments());

    CinderlyApplication::Options options;
    if (bus.isConnected())
        options.bus = bus;
    options.menuBarExtra = scenes.menuBarExtra;
    CinderlyApplication program(std::move(options));
    QObject::connect(&instance, &SingleInstance::activated, &program, &CinderlyApplication::handleArguments);
    if (scenes.install)
        scenes.install(program, instance);

    // Earlier crashes are sent once the main window has shown, so that they never delay it.
    QObject::connect(&program.windows(), &WindowRegistry::windowMade, &program, [](const QString &scene, QQuickWindow *window) {
        if (scene == u"main")
            QObject::connect(window, &QQuickWindow::frameSwapped, qApp, &CrashReporting::sendPendingReports,
                             static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    });
    if (parser.isSet(measureStart)) {
        QObject::connect(&program.windows(), &WindowRegistry::windowMade, &program, [&sinceStart](const QString &scene, QQuickWindow *window) {
            if (scene != u"main")
                return;
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [&sinceStart] {
                qint64 residentKiB = 0;
                QFile status(QStringLiteral("/proc/self/status"));
                if (status.open(QIODevice::ReadOnly)) {
                    for (const QByteArray &line : status.readAll().split('\n')) {
                        if (line.startsWith("VmRSS:"))
                            residentKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
                    }
                }
                std::printf("first-frame-ms %lld resident-kib %lld\n", static_cast<long long>(sinceStart.elapsed()),
                            static_cast<long long>(residentKiB));
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }, Qt::SingleShotConnection);
        });
    }
    program.windows().setContent(QStringLiteral("main"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/RootView.qml")));
    program.windows().setContent(QStringLiteral("support"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/SupportScreen.qml")));
    program.windows().setContent(QStringLiteral("settings"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/Settings/SettingsWindowContent.qml")));
    // A smoke window's page takes the window's smoke id as `smokeID`.
    program.windows().setContent(QStringLiteral("smoke"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml")));
    program.launch(links);
    const int status = QCoreApplication::exec();
    // A decode that runs once the application object is gone crashes: end the decoders, drop the
    // queued decodes and wait for the running ones while it stands. Writes run to their end.
    platform::endImageDecodes();
    platform::dropPendingResults();
    tessel::DiagnosticLogStore::flushShared();
    return status;
}

} // namespace cinderly

#include "moc_CinderlyApplication.cpp"
