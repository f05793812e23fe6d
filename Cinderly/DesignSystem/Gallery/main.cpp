// cinderly-gallery: every view of the design system over fixture data, one page each.
//
//   cinderly-gallery [--dark] [--large-text]     a window that follows the desktop's appearance
//   cinderly-gallery --screenshots <folder>       every page whole, light and dark at the normal and
//                                                 the large text size and in increased contrast,
//                                                 drawn offscreen as PNG files; fails when a page's
//                                                 laid-out items overlap

#include "Cinderly/App/SupportSymbolFont.h"
#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/Gallery/GalleryScreenshots.h"
#include "Cinderly/DesignSystem/Gallery/GalleryShell.h"
#include "Cinderly/DesignSystem/Style/ControlsStyle.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/MainWindow/Gallery/MainWindowGalleryFixture.h"

#include "Platform/ImageDecode/DecoderProgram.h"

#include <QtCore/qcommandlineparser.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickview.h>
#include <QtQuick/qsgrendererinterface.h>

#include <cstdio>

// Runs in one of two ways: --screenshots writes the pictures and returns without a window,
// anything else shows the window and runs the event loop. The result is 1 when no pictures come
// back, when one has faults or when the QML does not load.
int main(int argc, char *argv[])
{
    // Pictures need no display: drawn offscreen by the software renderer, as the tests draw.
    for (int i = 1; i < argc; ++i) {
        // Both settings must come before the objects that read them: the QGuiApplication
        // constructor picks the platform plugin from this variable, and the graphics API has to be
        // chosen before the first QQuickWindow. The parser below runs too late for that, so the
        // arguments are scanned by hand.
        if (qstrcmp(argv[i], "--screenshots") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        }
    }
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cinderly-gallery"));
    platform::useDecoderProgram(platform::decoderProgramFor(QStringLiteral(CINDERLY_BUILT_PROGRAM), QStringLiteral(CINDERLY_BUILT_DECODER),
                                                            QStringLiteral(CINDERLY_INSTALLED_DECODER)));
    cinderly::useCinderlyStyle();
    cinderly::lendSymbolsToSupportViews();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every view of the design system."));
    parser.addHelpOption();
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("Start in the dark appearance."));
    const QCommandLineOption largeOption(QStringLiteral("large-text"), QStringLiteral("Start at a large accessibility text size."));
    const QCommandLineOption screenshotsOption(
        QStringLiteral("screenshots"), QStringLiteral("Write every page whole in every look into <folder> and quit."),
        QStringLiteral("folder"));
    parser.addOptions({darkOption, largeOption, screenshotsOption});
    // process() ends the program itself on --help or an unknown option, so nothing below runs
    // then.
    parser.process(application);

    if (parser.isSet(screenshotsOption)) {
        QString error;
        const QList<cinderly::GalleryPicture> pictures = cinderly::writeGalleryScreenshots(parser.value(screenshotsOption), &error);
        if (pictures.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        int faults = 0;
        for (const cinderly::GalleryPicture &picture : pictures) {
            // Paths go to standard output and faults to standard error, so the list of files can
            // be read alone.
            std::printf("%s\n", qPrintable(picture.path));
            for (const QString &fault : picture.faults)
                std::fprintf(stderr, "%s: %s\n", qPrintable(picture.path), qPrintable(fault));
            faults += int(picture.faults.size());
        }
        // Every picture is reported before the result is decided: pictures with 0, 2 and 1 faults
        // add up to 3, which gives exit status 1.
        return faults == 0 ? 0 : 1;
    }

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    cinderly::MainWindowGalleryFixture::attachApplication(*view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setTitle(QStringLiteral("Cinderly design system"));

    cinderly::Theme &theme = *cinderly::Theme::of(view.engine());
    cinderly::AppearanceMonitor monitor;
    if (parser.isSet(darkOption))
        theme.setAppearance(cinderly::Appearance::darkAqua());
    else
        theme.follow(monitor);
    theme.leadApplicationPalette();
    cinderly::GalleryShell shell(theme);
    shell.largeText(parser.isSet(largeOption));

    // Initial properties are applied while the root object is created, so they must be set before
    // setSource(). The shell lives on the stack of main(), which outlasts the event loop.
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(static_cast<QObject *>(&shell))}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/CinderlyGallery/Gallery.qml")));
    // A qrc source loads synchronously, so the status is already final here and a QML error ends
    // the program before a window shows.
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(1280, 800);
    view.show();
    const int status = QGuiApplication::exec();
    // Called after the event loop has ended but while the view and the application still exist,
    // since the locals are destroyed only on return.
    platform::endImageDecodes();
    return status;
}
