// The gallery's pictures: every page drawn whole in every look, and nothing that a page's layouts
// placed overlapping its neighbour or cut off at the page's side.

#include "Cinderly/DesignSystem/Gallery/GalleryScreenshots.h"
#include "Cinderly/DesignSystem/Gallery/GalleryShell.h"
#include "Cinderly/DesignSystem/Style/ControlsStyle.h"

#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>

#include <gtest/gtest.h>

namespace cinderly {
namespace {

TEST(GalleryScreenshots, DrawEveryPageWholeInEveryLookWithNothingOverlapping)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    useCinderlyStyle();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    const QList<GalleryPicture> pictures = writeGalleryScreenshots(folder.path(), &error);
    ASSERT_FALSE(pictures.isEmpty()) << error.toStdString();
    EXPECT_EQ(pictures.size(), GalleryShell::pages().size() * 4);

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
        } else if (picture.look == QLatin1String("large") && picture.page != QLatin1String("Widget")) {
            // The desktop widget alone keeps its own pixel sizes at every text size.
            EXPECT_GT(picture.pageHeight, lightHeights.value(picture.page)) << "larger text makes a longer page";
        }
    }
}

} // namespace
} // namespace cinderly
