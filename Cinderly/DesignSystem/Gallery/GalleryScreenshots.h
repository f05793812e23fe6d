#pragma once

// Pictures of every page of the gallery, whole (at the page's full height, not what a window would
// show of it), in each look a view must be checked in, with what a check of the laid-out page found.

#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

namespace cinderly {

struct GalleryPicture
{
    QString page;
    QString look;
    QString path;
    // The page's height in points, margins included: the picture's height at a pixel per point.
    int pageHeight = 0;
    QSize pictureSize;
    // What the check of the laid-out page found (layoutFaults), and fixtures that did not settle.
    QStringList faults;
};

// The looks a view is checked in, by name: "light", "dark", "large", "dark-large" and "contrast".
QStringList galleryLooks();

// Which pictures to draw: empty lists take every page and every look.
struct GalleryShots
{
    QStringList pages;
    QStringList looks;
    int width = 1280;
};

// Writes <page>-<look>.png ("live-device-dark-large.png") into `folder` for the pages and looks
// `shots` names, each page at its width in points. Empty, with `error` set, when the folder or a
// page fails, or when `shots` names a page or look there is none of.
QList<GalleryPicture> writeGalleryScreenshots(const QString &folder, QString *error, const GalleryShots &shots = {});

// What the pages made, each page once: the URLs of the QML files whose objects stand in them
// ("qrc:/qt/qml/Cinderly/MainWindow/DashboardView.qml") and the type names of the files whose
// instances do (a file's root object belongs to the file that declares it).
struct GalleryViews
{
    QSet<QString> files;
    QSet<QString> types;
};
// Empty, with `error` set, when a page fails to load.
GalleryViews shownGalleryViews(QString *error);

} // namespace cinderly
