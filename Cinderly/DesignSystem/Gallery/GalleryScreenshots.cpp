#include "Cinderly/DesignSystem/Gallery/GalleryScreenshots.h"

#include "Cinderly/DesignSystem/Gallery/GalleryLayoutChecks.h"
#include "Cinderly/DesignSystem/Gallery/GalleryShell.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/MainWindow/Gallery/MainWindowGalleryFixture.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qdir.h>
#include <QtCore/qtimer.h>
#include <QtCore/qset.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <cmath>
#include <memory>

namespace cinderly {

namespace {

struct GalleryLook
{
    const char *name;
    bool dark;
    bool large;
    bool contrast;
};

// Light and dark at both text sizes, and increased contrast.
constexpr GalleryLook lookTable[] = {{"light", false, false, false},
                                     {"dark", true, false, false},
                                     {"large", false, true, false},
                                     {"dark-large", true, true, false},
                                     {"contrast", false, false, true}};

const GalleryLook *lookNamed(const QString &name)
{
    for (const GalleryLook &look : lookTable) {
        if (name == QLatin1String(look.name))
            return &look;
    }
    return nullptr;
}

// The engine, looks and window every page is drawn in: the application model the main window's
// views read is the engine's, made before the first page.
class GalleryStage
{
public:
    explicit GalleryStage(int width)
        : m_theme(*Theme::of(&m_engine))
        , m_shell(m_theme)
        , m_width(width)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        MainWindowGalleryFixture::attachApplication(m_engine);
        m_frameComponent = std::make_unique<QQmlComponent>(
            &m_engine, QUrl(QStringLiteral("qrc:/qt/qml/CinderlyGallery/GalleryFrame.qml")));
        m_theme.leadApplicationPalette();
        // The look a page settles to: a picture never catches a transition halfway.
        m_theme.setReduceMotion(true);
        m_window.resize(width, 800);
        m_window.show();
    }

    Theme &theme() { return m_theme; }
    GalleryShell &shell() { return m_shell; }
    QQuickWindow &window() { return m_window; }

    // The page in its frame, in the window; null with `error` set when it does not load.
    std::unique_ptr<QObject> load(const QString &page, QString *error)
    {
        // In the window before it completes, so that what opens at once (a dialog, a tooltip)
        // has a window to open in.
        std::unique_ptr<QObject> made(m_frameComponent->beginCreate(m_engine.rootContext()));
        auto *frame = qobject_cast<QQuickItem *>(made.get());
        if (frame) {
            frame->setParentItem(m_window.contentItem());
            m_frameComponent->setInitialProperties(frame, {{QStringLiteral("pageFile"), GalleryShell::pageFile(page)},
                                                          {QStringLiteral("width"), m_width}});
        }
        if (made)
            m_frameComponent->completeCreate();
        if (!frame || !pageOf(*frame)) {
            *error = QStringLiteral("the page %1 does not load: %2").arg(page, m_frameComponent->errorString());
            return {};
        }
        return made;
    }

    static QQuickItem *pageOf(const QObject &frame)
    {
        return qobject_cast<QQuickItem *>(frame.property("page").value<QObject *>());
    }

private:
    QQmlEngine m_engine;
    Theme &m_theme;
    GalleryShell m_shell;
    std::unique_ptr<QQmlComponent> m_frameComponent;
    QQuickWindow m_window;
    int m_width;
};

// A page whose fixtures answer over loopback says when they have all come.
bool settle(const QQuickItem &page)
{
    if (page.metaObject()->indexOfProperty("settled") < 0)
        return true;
    QDeadlineTimer deadline(std::chrono::seconds(20));
    // Wakes the wait below even when nothing else happens.
    QTimer tick;
    tick.start(50);
    while (!page.property("settled").toBool() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return page.property("settled").toBool();
}

// Lays the page out again, frame after frame, as what changed its height for its width settles, and
// draws it whole; its height in points.
int layOutWhole(QQuickItem &frame, QQuickWindow &window, int width, QImage &picture)
{
    int height = 0;
    for (int frameCount = 0, still = 0; frameCount < 20 && still < 3; ++frameCount) {
        QCoreApplication::processEvents();
        const int laidOut = int(std::ceil(frame.implicitHeight()));
        frame.setHeight(laidOut);
        window.resize(width, laidOut);
        picture = window.grabWindow();
        still = laidOut == height ? still + 1 : 0;
        height = laidOut;
    }
    return height;
}

// "Live device" draws into live-device-light.png.
QString fileName(const QString &page, const QString &look)
{
    return QStringLiteral("%1-%2.png").arg(page.toLower().replace(QLatin1Char(' '), QLatin1Char('-')), look);
}

// Every object below `object`, by parent and by visual parent (popups, what a loader made).
void collectMade(const QObject *object, QSet<const QObject *> &seen, QSet<QString> &files, QSet<QString> &types)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    if (const QQmlContext *context = qmlContext(object))
        files.insert(context->baseUrl().toString());
    // The root of a file's instance lives in the context of the file that declares it, so its own
    // file shows by type name (DashboardView_QMLTYPE_12), with the files it builds on.
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        const qsizetype cut = name.indexOf(QLatin1String("_QMLTYPE_"));
        if (cut > 0)
            types.insert(name.left(cut));
    }
    for (const QObject *child : object->children())
        collectMade(child, seen, files, types);
    if (const auto *item = qobject_cast<const QQuickItem *>(object)) {
        for (const QQuickItem *child : item->childItems())
            collectMade(child, seen, files, types);
    }
}

} // namespace

QStringList galleryLooks()
{
    QStringList names;
    for (const GalleryLook &look : lookTable)
        names += QLatin1String(look.name);
    return names;
}

QList<GalleryPicture> writeGalleryScreenshots(const QString &folder, QString *error, const GalleryShots &shots)
{
    const QStringList pages = shots.pages.isEmpty() ? GalleryShell::pages() : shots.pages;
    const QStringList lookNames = shots.looks.isEmpty() ? galleryLooks() : shots.looks;
    QList<const GalleryLook *> looks;
    for (const QString &name : lookNames) {
        looks += lookNamed(name);
        if (!looks.last()) {
            *error = QStringLiteral("there is no look %1").arg(name);
            return {};
        }
    }
    for (const QString &page : pages) {
        if (GalleryShell::pageFile(page).isEmpty()) {
            *error = QStringLiteral("there is no page %1").arg(page);
            return {};
        }
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return {};
    }
    const int width = shots.width;
    GalleryStage stage(width);
    QQuickWindow &window = stage.window();

    QList<GalleryPicture> pictures;
    for (const GalleryLook *look : looks) {
        stage.shell().dark(look->dark);
        stage.shell().largeText(look->large);
        stage.shell().increasedContrast(look->contrast);
        window.setColor(stage.theme().palette()->windowBackground());
        for (const QString &page : pages) {
            const std::unique_ptr<QObject> made = stage.load(page, error);
            if (!made)
                return {};
            auto &frame = static_cast<QQuickItem &>(*made);
            QQuickItem &pageItem = *GalleryStage::pageOf(frame);
            GalleryPicture shot;
            if (!settle(pageItem))
                shot.faults += QStringLiteral("the page's fixtures did not settle");
            QImage picture;
            const int height = layOutWhole(frame, window, width, picture);
            shot.page = page;
            shot.look = QLatin1String(look->name);
            shot.path = QDir(folder).filePath(fileName(page, shot.look));
            shot.pageHeight = height;
            shot.pictureSize = picture.size();
            shot.faults += layoutFaults(pageItem);
            if (!picture.save(shot.path)) {
                *error = QStringLiteral("cannot write %1").arg(shot.path);
                return {};
            }
            pictures += shot;
        }
    }
    return pictures;
}

GalleryViews shownGalleryViews(QString *error)
{
    GalleryStage stage(1280);
    GalleryViews shown;
    for (const QString &page : GalleryShell::pages()) {
        const std::unique_ptr<QObject> made = stage.load(page, error);
        if (!made)
            return {};
        settle(*GalleryStage::pageOf(*made));
        // Lists make the delegates they show, and loaders what comes a turn later.
        QImage picture;
        layOutWhole(static_cast<QQuickItem &>(*made), stage.window(), 1280, picture);
        QSet<const QObject *> seen;
        collectMade(stage.window().contentItem(), seen, shown.files, shown.types);
    }
    return shown;
}

} // namespace cinderly
