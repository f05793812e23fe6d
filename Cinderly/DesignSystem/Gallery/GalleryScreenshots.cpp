#include "Cinderly/DesignSystem/Gallery/GalleryScreenshots.h"

#include "Cinderly/DesignSystem/Gallery/GalleryShell.h"

#include "Cinderly/DesignSystem/Theme.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qdir.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqmlcomponent.h>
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

constexpr GalleryLook galleryLooks[] = {
    {"light", false, false, false}, {"dark", true, false, false}, {"large", false, true, false}, {"contrast", false, false, true}};

QString describeItem(const QQuickItem *item)
{
    QString name = item->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    return name;
}

bool arrangesItsChildren(const QQuickItem *item)
{
    return item->inherits("QQuickLayout") || item->inherits("QQuickBasePositioner");
}

// Siblings a layout placed must not overlap, must stay within the layout (a layout smaller than
// what it holds was measured for another width) and within the page's width.
void checkLaidOut(const QQuickItem *item, const QRectF &page, QStringList &faults)
{
    if (!item->isVisible())
        return;
    if (arrangesItsChildren(item)) {
        QList<const QQuickItem *> placed;
        for (const QQuickItem *child : item->childItems()) {
            if (child->isVisible() && child->width() > 0 && child->height() > 0)
                placed.append(child);
        }
        for (qsizetype i = 0; i < placed.size(); ++i) {
            const QRectF rect(placed[i]->position(), placed[i]->size());
            const QRectF inPage = item->mapRectToScene(rect);
            if (inPage.left() < page.left() - 0.5 || inPage.right() > page.right() + 0.5)
                faults += QStringLiteral("%1 reaches past the page's side").arg(describeItem(placed[i]));
            if (!QRectF(QPointF(0, 0), item->size()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect))
                faults += QStringLiteral("%1 at %2,%3 %4x%5 reaches out of %6 of %7x%8")
                              .arg(describeItem(placed[i]))
                              .arg(rect.x())
                              .arg(rect.y())
                              .arg(rect.width())
                              .arg(rect.height())
                              .arg(describeItem(item))
                              .arg(item->width())
                              .arg(item->height());
            for (qsizetype j = i + 1; j < placed.size(); ++j) {
                const QRectF shared = rect.intersected(QRectF(placed[j]->position(), placed[j]->size()));
                if (shared.width() > 0.5 && shared.height() > 0.5)
                    faults += QStringLiteral("%1 overlaps %2 in %3")
                                  .arg(describeItem(placed[i]), describeItem(placed[j]), describeItem(item));
            }
        }
    }
    for (const QQuickItem *child : item->childItems())
        checkLaidOut(child, page, faults);
}

} // namespace

QList<GalleryPicture> writeGalleryScreenshots(const QString &folder, QString *error, int width)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return {};
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    Theme &theme = *Theme::of(&engine);
    theme.leadApplicationPalette();
    // The look a page settles to: a picture never catches a transition halfway.
    theme.setReduceMotion(true);
    GalleryShell shell(theme);
    QQmlComponent frameComponent(&engine, QUrl(QStringLiteral("qrc:/qt/qml/CinderlyGallery/GalleryFrame.qml")));
    QQuickWindow window;
    window.resize(width, 800);
    window.show();

    QList<GalleryPicture> pictures;
    for (const GalleryLook &look : galleryLooks) {
        shell.dark(look.dark);
        shell.largeText(look.large);
        shell.increasedContrast(look.contrast);
        window.setColor(theme.palette()->windowBackground());
        for (const QString &page : GalleryShell::pages()) {
            // In the window before it completes, so that what opens at once (a dialog, a tooltip)
            // has a window to open in.
            std::unique_ptr<QObject> made(frameComponent.beginCreate(engine.rootContext()));
            auto *frame = qobject_cast<QQuickItem *>(made.get());
            if (frame) {
                frame->setParentItem(window.contentItem());
                frameComponent.setInitialProperties(frame, {{QStringLiteral("pageFile"), GalleryShell::pageFile(page)},
                                                            {QStringLiteral("width"), width}});
            }
            if (made)
                frameComponent.completeCreate();
            auto *pageItem = frame ? qobject_cast<QQuickItem *>(frame->property("page").value<QObject *>()) : nullptr;
            if (!pageItem) {
                *error = QStringLiteral("the page %1 does not load: %2").arg(page, frameComponent.errorString());
                return {};
            }
            GalleryPicture shot;
            // A page whose fixtures answer over loopback says when they have all come.
            if (pageItem->metaObject()->indexOfProperty("settled") >= 0) {
                QDeadlineTimer deadline(std::chrono::seconds(20));
                // Wakes the wait below even when nothing else happens.
                QTimer tick;
                tick.start(50);
                while (!pageItem->property("settled").toBool() && !deadline.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (!pageItem->property("settled").toBool())
                    shot.faults += QStringLiteral("the page's fixtures did not settle");
            }
            // Each frame lays out again what changed its height for its width, until it stands still.
            int height = 0;
            QImage picture;
            for (int frameCount = 0, still = 0; frameCount < 20 && still < 3; ++frameCount) {
                QCoreApplication::processEvents();
                const int laidOut = int(std::ceil(frame->implicitHeight()));
                frame->setHeight(laidOut);
                window.resize(width, laidOut);
                picture = window.grabWindow();
                still = laidOut == height ? still + 1 : 0;
                height = laidOut;
            }
            shot.page = page;
            shot.look = QLatin1String(look.name);
            shot.path = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(page.toLower(), shot.look));
            shot.pageHeight = height;
            shot.pictureSize = picture.size();
            checkLaidOut(pageItem, pageItem->mapRectToScene(QRectF(0, 0, pageItem->width(), pageItem->height())), shot.faults);
            if (!picture.save(shot.path)) {
                *error = QStringLiteral("cannot write %1").arg(shot.path);
                return {};
            }
            pictures += shot;
        }
    }
    return pictures;
}

} // namespace cinderly
