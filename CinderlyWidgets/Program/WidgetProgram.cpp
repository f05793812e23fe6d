#include "CinderlyWidgets/Program/WidgetProgram.h"

#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/IconCatalog.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/Domain/SharedSnapshot.h"
#include "Cinderly/Scenes/IntentEntities.h"

#include "Platform/Windows/WindowPlacement.h"

#include <QtCore/qloggingcategory.h>
#include <QtCore/qset.h>
#include <QtCore/qtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

namespace {

Q_LOGGING_CATEGORY(lcWidgetProgram, "cinderly.widget")

// Moving a window writes its place once it has come to rest.
constexpr std::chrono::milliseconds saveDelay{800};

QQuickWindow *makeWindow(QQmlEngine &engine, const QString &file, const QVariantMap &properties)
{
    QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Cinderly/Widgets/"_s + file));
    QObject *made = component.createWithInitialProperties(properties);
    auto *window = qobject_cast<QQuickWindow *>(made);
    if (!window) {
        qCWarning(lcWidgetProgram).noquote() << "cannot make the window" << file << ":" << component.errorString();
        delete made;
        return nullptr;
    }
    return window;
}

// Layouts place their items as the window polishes, at the start of the frame it has asked for, and
// an item placed then asks for one more frame, which draws nothing. Placed now, while that frame is
// still to come, the frame finds everything in its place. Inner layouts go first: the outer ones
// then size them, and a layout given a new size arranges itself again at once.
void placeItemsNow(QQuickItem *item)
{
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        placeItemsNow(child);
    if (item->inherits("QQuickLayout") || item->inherits("QQuickBasePositioner"))
        item->ensurePolished();
}

const QQuickItem *itemNamed(const QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (const QQuickItem *child : item->childItems()) {
        if (const QQuickItem *found = itemNamed(child, objectName))
            return found;
    }
    return nullptr;
}

// Characters are rasterised at the frame that first shows them, once for each quarter-pixel offset
// a character is placed at. A widget that wakes after minutes asleep to show "Stale" or "Offline"
// did that work with every cache cold; just after the first frame, while the program is still warm,
// the age lines and badges its timeline has yet to show are drawn once off screen in their fonts,
// which fills the same caches.
void rasteriseComingTexts(QQuickWindow &window, const WidgetController &controller)
{
    QString ageCharacters;
    QString badgeCharacters;
    for (const SmokerEntry &entry : controller.timeline().entries) {
        if (!entry.smoker)
            continue;
        const WidgetFace face(*entry.smoker, entry.snapshot.unit, entry.snapshot.quickMarks, entry.date);
        ageCharacters += face.ageText();
        badgeCharacters += face.badgeText();
    }
    QImage scratch(32, 32, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const auto rasterise = [&](const QString &objectName, const QString &characters) {
        const QQuickItem *text = itemNamed(window.contentItem(), objectName);
        if (!text)
            return;
        painter.setFont(text->property("font").value<QFont>());
        QSet<QChar> done;
        for (const QChar character : characters) {
            if (character.isSpace() || done.contains(character))
                continue;
            done.insert(character);
            for (int quarter = 0; quarter < 4; ++quarter)
                painter.drawText(QPointF(8 + 0.25 * quarter, 24), QString(character));
        }
    };
    rasterise(u"ageText"_s, ageCharacters);
    rasterise(u"badgeText"_s, badgeCharacters);
}

} // namespace

WidgetProgram::WidgetProgram(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_engine(std::make_unique<QQmlEngine>())
{
    m_engine->addImportPath(u"qrc:/qt/qml"_s);
    // Adding a font later makes every window drop its fonts and load them again at its next frame.
    IconCatalog::isFontAvailable();
    Theme &theme = *Theme::of(m_engine.get());
    if (m_options.followDesktop) {
        m_appearance = std::make_unique<AppearanceMonitor>(m_options.environment.bus.value_or(QDBusConnection::sessionBus()));
        theme.follow(*m_appearance);
    }
    theme.leadApplicationPaletteSoon();

    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, &WidgetProgram::save);
    connect(&m_watcher, &SnapshotWatcher::snapshotChanged, this, [this] {
        reloadAll();
        Q_EMIT reloadedAfterChange();
    });
    connect(&m_settingsModel, &WidgetSettingsModel::smokerChosen, this, [this](const std::optional<QString> &smoker) {
        if (m_configuring)
            m_configuring->setSmoker(smoker);
    });
    connect(&m_settingsModel, &WidgetSettingsModel::sizeChosen, this, [this](WidgetFamily size) {
        if (m_configuring)
            m_configuring->setFamily(size);
    });
    connect(&m_settingsModel, &WidgetSettingsModel::addRequested, this, &WidgetProgram::addWidget);
    connect(&m_settingsModel, &WidgetSettingsModel::removeRequested, this, [this] {
        if (m_configuring)
            removeWidget(*m_configuring);
    });
}

WidgetProgram::~WidgetProgram()
{
    if (m_saveTimer.isActive())
        save();
    // Windows first: they bind to the controllers' models.
    delete m_settingsWindow;
    for (Widget &widget : m_widgets)
        delete widget.window;
}

bool WidgetProgram::start()
{
    QList<WidgetConfiguration> configurations;
    if (m_options.smoker) {
        WidgetConfiguration one = WidgetSettings::newWidget();
        one.smoker = m_options.smoker;
        one.size = m_options.size.value_or(WidgetFamily::medium);
        configurations.append(one);
    } else {
        configurations = m_options.settings.load();
        if (configurations.isEmpty()) {
            WidgetConfiguration first = WidgetSettings::newWidget();
            first.size = m_options.size.value_or(WidgetFamily::medium);
            configurations.append(first);
        }
    }
    // Without a watch the windows still follow their timelines and read the snapshot again at their
    // reloads; with one they leave new snapshots to it, so it starts before their first timeline.
    m_watcher.start();
    for (const WidgetConfiguration &configuration : std::as_const(configurations))
        openWindow(configuration);
    return !m_widgets.empty();
}

bool WidgetProgram::openWindow(const WidgetConfiguration &configuration)
{
    WidgetController::Environment environment = m_options.environment;
    environment.snapshotWatched = [this] { return m_watcher.isWatching(); };
    auto controller = std::make_unique<WidgetController>(configuration, std::move(environment));
    WidgetController *made = controller.get();
    connect(made, &WidgetController::reloadAllRequested, this, &WidgetProgram::reloadAll);
    connect(made, &WidgetController::configurationChanged, this, &WidgetProgram::saveSoon);
    connect(&made->model(), &SmokerWidgetModel::configureRequested, this, [this, made] { openSettings(*made); });
    made->reload();

    QQuickWindow *window = makeWindow(*m_engine, u"WidgetWindow.qml"_s,
                                      {{u"widget"_s, QVariant::fromValue(static_cast<QObject *>(&made->model()))}});
    if (!window)
        return false;
    connect(made, &WidgetController::entryShown, window, [window] { placeItemsNow(window->contentItem()); });
    // Just after the first frame, not before it.
    connect(window, &QQuickWindow::frameSwapped, window, [window, made] {
        QTimer::singleShot(0, window, [window, made] { rasteriseComingTexts(*window, *made); });
    }, Qt::SingleShotConnection);
    if (keepsPositions() && configuration.x && configuration.y)
        window->setPosition(int(*configuration.x), int(*configuration.y));
    if (keepsPositions()) {
        const auto moved = [window, made] { made->setPosition(window->x(), window->y()); };
        connect(window, &QWindow::xChanged, made, moved);
        connect(window, &QWindow::yChanged, made, moved);
    }
    window->show();
    m_widgets.push_back(Widget{std::move(controller), window});
    return true;
}

void WidgetProgram::reloadAll()
{
    for (Widget &widget : m_widgets)
        widget.controller->reload();
}

void WidgetProgram::openSettings(WidgetController &controller)
{
    m_configuring = &controller;
    m_settingsModel.present(suggestedSmokerEntities(SharedSnapshot::load()), controller.configuration().smoker,
                            controller.configuration().size, m_widgets.size() > 1 && !m_options.smoker);
    if (!m_settingsWindow) {
        m_settingsWindow = makeWindow(*m_engine, u"WidgetSettingsWindow.qml"_s,
                                      {{u"settings"_s, QVariant::fromValue(static_cast<QObject *>(&m_settingsModel))}});
    }
    if (!m_settingsWindow)
        return;
    // Opened again while it shows, it stays where the user has it.
    if (!m_settingsWindow->isVisible()) {
        const auto widget = std::find_if(m_widgets.cbegin(), m_widgets.cend(),
                                         [&](const Widget &each) { return each.controller.get() == &controller; });
        QQuickWindow *anchor = widget != m_widgets.cend() ? widget->window : nullptr;
        // By the widget it is for; where the compositor places windows, over it as its parent.
        if (platform::placesWindows())
            platform::placeNewWindow(*m_settingsWindow, anchor);
        else
            m_settingsWindow->setTransientParent(anchor);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->requestActivate();
}

void WidgetProgram::addWidget()
{
    if (qsizetype(m_widgets.size()) >= WidgetSettings::mostWidgets)
        return;
    if (openWindow(WidgetSettings::newWidget()))
        saveSoon();
    if (m_configuring)
        openSettings(*m_configuring);
}

void WidgetProgram::removeWidget(WidgetController &controller)
{
    const auto found = std::find_if(m_widgets.begin(), m_widgets.end(),
                                    [&](const Widget &widget) { return widget.controller.get() == &controller; });
    if (found == m_widgets.end() || m_widgets.size() == 1)
        return;
    if (m_settingsWindow)
        m_settingsWindow->close();
    delete found->window;
    m_widgets.erase(found);
    saveSoon();
}

void WidgetProgram::saveSoon()
{
    // A window opened for --smoker is the user's one-off; the settings stay as they are.
    if (!m_options.smoker)
        m_saveTimer.start();
}

void WidgetProgram::save()
{
    QList<WidgetConfiguration> configurations;
    for (const Widget &widget : m_widgets)
        configurations.append(widget.controller->configuration());
    // The settings say in the log what they could not write; the next change saves every window again.
    (void)m_options.settings.save(configurations);
}

bool WidgetProgram::keepsPositions() const
{
    return platform::placesWindows();
}

} // namespace cinderly::widgets

#include "moc_WidgetProgram.cpp"
