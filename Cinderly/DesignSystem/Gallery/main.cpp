// cinderly-gallery: every style and status view of the design system on one page.
//
//   cinderly-gallery [--dark] [--large-text]      a window that follows the desktop's appearance
//   cinderly-gallery --grab <folder>               light, dark, large and dark large pictures of
//                                                  the page, drawn offscreen, as PNG files

#include "GalleryShell.h"

#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/Style/ControlsStyle.h"
#include "Cinderly/DesignSystem/Theme.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qdir.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickview.h>
#include <QtQuick/qsgrendererinterface.h>

#include <cstdio>

namespace {

struct GalleryLook
{
    const char *file;
    bool dark;
    bool large;
};

int grabGallery(QQuickView &view, cinderly::GalleryShell &shell, const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }
    const GalleryLook looks[] = {{"light.png", false, false}, {"dark.png", true, false},
                                 {"light-large.png", false, true}, {"dark-large.png", true, true}};
    for (const GalleryLook &look : looks) {
        shell.dark(look.dark);
        shell.largeText(look.large);
        // The whole page, not just what a screen would show.
        view.resize(1100, 900);
        QCoreApplication::processEvents();
        const QString path = QDir(folder).filePath(QLatin1String(look.file));
        if (!view.grabWindow().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures need no display: drawn offscreen by the software renderer, as the tests draw.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--grab") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        }
    }
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cinderly-gallery"));
    cinderly::useCinderlyStyle();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every style and status view of the design system."));
    parser.addHelpOption();
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("Start in the dark appearance."));
    const QCommandLineOption largeOption(QStringLiteral("large-text"), QStringLiteral("Start at a large accessibility text size."));
    const QCommandLineOption grabOption(QStringLiteral("grab"), QStringLiteral("Write pictures of the page in every look into <folder> and quit."),
                                        QStringLiteral("folder"));
    parser.addOptions({darkOption, largeOption, grabOption});
    parser.process(application);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setTitle(QStringLiteral("Cinderly design system"));

    cinderly::Theme &theme = *cinderly::Theme::of(view.engine());
    cinderly::AppearanceMonitor monitor;
    if (parser.isSet(darkOption) || parser.isSet(grabOption))
        theme.setAppearance(parser.isSet(darkOption) ? cinderly::Appearance::darkAqua() : cinderly::Appearance::aqua());
    else
        theme.follow(monitor);
    theme.leadApplicationPalette();
    cinderly::GalleryShell shell(theme);
    shell.largeText(parser.isSet(largeOption));

    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(static_cast<QObject *>(&shell))}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/CinderlyGallery/Gallery.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;

    if (parser.isSet(grabOption))
        return grabGallery(view, shell, parser.value(grabOption));
    view.resize(1100, 900);
    view.show();
    return QGuiApplication::exec();
}
