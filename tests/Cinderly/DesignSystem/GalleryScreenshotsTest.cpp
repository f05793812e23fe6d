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

// Views no page shows yet, each waiting for a page or a state of one over fixture models. A view
// is taken off when it gets one.
const QStringList notYetOnAPage = {
    // The smoke editors' sheets and pickers.
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/AddDeviceSheet.qml"),
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/DeviceChoiceList.qml"),
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/EditScheduleSheet.qml"),
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/EditSmokeSheet.qml"),
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/LogPastTimesSheet.qml"),
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/SmokeFoodEditor.qml"),
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/StartedEarlierSheet.qml"),
    QStringLiteral(":/qt/qml/Cinderly/SmokeEditors/TimeZonePicker.qml"),
    QStringLiteral(":/qt/qml/Cinderly/ServePlanning/ServeAnswerStep.qml"),
    QStringLiteral(":/qt/qml/Cinderly/ServePlanning/ServeTimeSheet.qml"),
    // The settings window's content over the application model, and its sections.
    QStringLiteral(":/qt/qml/Cinderly/Settings/AccountSettingsSection.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Settings/SettingsToast.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Settings/SettingsView.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Settings/SettingsWindowContent.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Settings/SmokerAlertRules.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Settings/VendorAccountSection.qml"),
    QStringLiteral(":/qt/qml/TesselUI/AccountDeletionConfirmation.qml"),
    QStringLiteral(":/qt/qml/TesselUI/AccountSection.qml"),
    QStringLiteral(":/qt/qml/TesselUI/NoticeSection.qml"),
    QStringLiteral(":/qt/qml/TesselUI/SupportSection.qml"),
    // Views over the application model that a page shows only through another fixture.
    QStringLiteral(":/qt/qml/Cinderly/Library/CompareView.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Library/MetricTile.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Setup/SimulatorSheet.qml"),
    // What only a window holds: its raiser, pages and panes.
    QStringLiteral(":/qt/qml/Cinderly/MainWindowRaiser.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Style/ApplicationWindow.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Style/Page.qml"),
    QStringLiteral(":/qt/qml/Cinderly/Style/Pane.qml"),
};

TEST(GalleryScreenshots, EveryViewOfTheApplicationStandsInAPage)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    useCinderlyStyle();
    QString error;
    const GalleryViews shown = shownGalleryViews(&error);
    ASSERT_FALSE(shown.files.isEmpty()) << error.toStdString();

    QStringList views;
    QStringList missing;
    QStringList nowShown;
    QDirIterator files(QStringLiteral(":/qt/qml"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!isView(path))
            continue;
        views += path;
        const bool onAPage = shown.files.contains(QStringLiteral("qrc") + path) || shown.types.contains(QFileInfo(path).baseName());
        if (!onAPage && !notYetOnAPage.contains(path))
            missing += path;
        if (onAPage && notYetOnAPage.contains(path))
            nowShown += path;
    }
    // The modules' files are in this program: the check looks at something.
    EXPECT_TRUE(views.contains(QStringLiteral(":/qt/qml/Cinderly/MainWindow/DashboardView.qml")));
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "in no page of the gallery:\n" << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(nowShown.isEmpty()) << "on a page now, to be taken off the list:\n"
                                    << nowShown.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace cinderly
