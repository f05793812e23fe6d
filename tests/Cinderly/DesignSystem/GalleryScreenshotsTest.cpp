// The gallery's pictures: every page drawn whole in every look, and nothing that a page's layouts
// placed overlapping its neighbour or cut off at the page's side.

#include "Cinderly/DesignSystem/Gallery/GalleryScreenshots.h"
#include "Cinderly/DesignSystem/Gallery/GalleryShell.h"
#include "Cinderly/DesignSystem/Style/ControlsStyle.h"

#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagereader.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>

#include <gtest/gtest.h>

namespace cinderly {
namespace {

// A page's layout follows the text size alone, so the checks draw every page light at both sizes;
// the other looks are those layouts in other colours (the test below draws them for one page).
TEST(GalleryScreenshots, DrawEveryPageWholeAtBothTextSizesWithNothingOverlapping)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    useCinderlyStyle();
    // The longest pages, drawn whole at the large text size, pass the 128 MB Qt reads by default.
    const struct ReadLimit
    {
        int before = QImageReader::allocationLimit();
        ReadLimit() { QImageReader::setAllocationLimit(512); }
        ~ReadLimit() { QImageReader::setAllocationLimit(before); }
    } readLimit;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    const QList<GalleryPicture> pictures =
        writeGalleryScreenshots(folder.path(), &error, {.looks = {QStringLiteral("light"), QStringLiteral("large")}});
    ASSERT_FALSE(pictures.isEmpty()) << error.toStdString();
    EXPECT_EQ(pictures.size(), GalleryShell::pages().size() * 2);

    QHash<QString, int> lightHeights;
    for (const GalleryPicture &picture : pictures) {
        SCOPED_TRACE((picture.page + QLatin1Char(' ') + picture.look).toStdString());
        const QImage written(picture.path);
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.width(), 1280);
        // The whole page: as tall as the page is laid out, not as a window is.
        EXPECT_EQ(written.height(), picture.pageHeight);
        EXPECT_GT(picture.pageHeight, 200);
        EXPECT_TRUE(picture.faults.isEmpty()) << picture.faults.join(QLatin1Char('\n')).toStdString();
        if (picture.look == QLatin1String("light")) {
            lightHeights[picture.page] = picture.pageHeight;
        } else if (picture.page != QLatin1String("Widget") && picture.page != QLatin1String("Window frame")) {
            // The desktop widget keeps its own pixel sizes at every text size, a window its size.
            EXPECT_GT(picture.pageHeight, lightHeights.value(picture.page)) << "larger text makes a longer page";
        }
    }
}

double meanGrey(const QImage &picture)
{
    const QImage small = picture.scaled(64, 64).convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < small.height(); ++y) {
        const uchar *line = small.constScanLine(y);
        for (int x = 0; x < small.width(); ++x)
            sum += line[x];
    }
    return sum / (small.width() * small.height());
}

// `--screenshots` writes every look: each under its own name, in its own colours and at its own
// text size.
TEST(GalleryScreenshots, EveryLookOfAPageIsWrittenUnderItsName)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    useCinderlyStyle();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    const QList<GalleryPicture> pictures = writeGalleryScreenshots(folder.path(), &error, {.pages = {QStringLiteral("Status")}});
    ASSERT_EQ(pictures.size(), galleryLooks().size()) << error.toStdString();

    QHash<QString, QImage> byLook;
    for (const GalleryPicture &picture : pictures) {
        EXPECT_EQ(QFileInfo(picture.path).fileName(), QStringLiteral("status-%1.png").arg(picture.look));
        EXPECT_TRUE(picture.faults.isEmpty()) << picture.faults.join(QLatin1Char('\n')).toStdString();
        byLook.insert(picture.look, QImage(picture.path));
    }
    ASSERT_EQ(byLook.keys().size(), 5);
    for (const QImage &picture : std::as_const(byLook))
        ASSERT_FALSE(picture.isNull());
    const QImage &light = byLook[QStringLiteral("light")];
    const QImage &large = byLook[QStringLiteral("large")];
    const QImage &dark = byLook[QStringLiteral("dark")];
    const QImage &darkLarge = byLook[QStringLiteral("dark-large")];
    EXPECT_EQ(dark.height(), light.height());
    EXPECT_GT(large.height(), light.height());
    EXPECT_EQ(darkLarge.height(), large.height());
    EXPECT_LT(meanGrey(dark), meanGrey(light) - 64);
    EXPECT_LT(meanGrey(darkLarge), meanGrey(large) - 64);
    EXPECT_NE(byLook[QStringLiteral("contrast")], light);

    EXPECT_TRUE(writeGalleryScreenshots(folder.path(), &error, {.looks = {QStringLiteral("sepia")}}).isEmpty());
    EXPECT_EQ(error, QStringLiteral("there is no look sepia"));
}

// A QML file of the application's modules that is a view: not a page or fixture of the gallery, not
// a singleton, and not a window (a window's content is a view of its own, and a page holds no window).
bool isView(const QString &path)
{
    if (!path.startsWith(QLatin1String(":/qt/qml/Cinderly/")) && !path.startsWith(QLatin1String(":/qt/qml/TesselUI/")))
        return false;
    if (path.contains(QLatin1String("/Gallery/")))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression singleton(QStringLiteral("^pragma Singleton"), QRegularExpression::MultilineOption);
    static const QRegularExpression window(QStringLiteral("^(Application)?Window \\{"), QRegularExpression::MultilineOption);
    return !singleton.match(text).hasMatch() && !window.match(text).hasMatch();
}

TEST(GalleryScreenshots, EveryViewOfTheApplicationStandsInAPage)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    useCinderlyStyle();
    QString error;
    const GalleryViews shown = shownGalleryViews(&error);
    ASSERT_FALSE(shown.files.isEmpty()) << error.toStdString();

    QStringList views;
    QStringList missing;
    QDirIterator files(QStringLiteral(":/qt/qml"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!isView(path))
            continue;
        views += path;
        const bool onAPage = shown.files.contains(QStringLiteral("qrc") + path) || shown.types.contains(QFileInfo(path).baseName());
        if (!onAPage)
            missing += path;
    }
    // The modules' files are in this program: the check looks at something.
    EXPECT_TRUE(views.contains(QStringLiteral(":/qt/qml/Cinderly/MainWindow/DashboardView.qml")));
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "in no page of the gallery:\n" << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace cinderly
