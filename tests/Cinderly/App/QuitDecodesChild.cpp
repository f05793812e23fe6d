// A process that ends as the application does while photo decodes are still queued:
// `QuitDecodesChild <photo> <cache|image|import> <count> <folder>`. The application object is on the
// stack, `count` decodes of the photo start through one call site, and the event loop ends 200 ms
// later, as the program writes "quitting" on its output. Exits 0; a decode that outlives the
// application object ends it with a signal.

#include "Cinderly/App/AppModel.h"
#include "Cinderly/Notes/PhotoImage.h"

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoPreparer.h"

#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qfile.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqmlparserstatus.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using cinderly::models::PhotoRendition;

// The owner of the tasks that wait on the decodes, gone before the application object as the
// program's objects are.
class Decodes final : public QObject
{
public:
    platform::TaskScope tasks{this};
};

platform::Task<void> showInCache(const cinderly::media::PhotoCache &cache, QString id)
{
    auto download = [](QString, PhotoRendition) -> platform::Task<std::optional<QByteArray>> { co_return std::nullopt; };
    (void)co_await cache.image(std::move(id), PhotoRendition::display, QStringLiteral("smoke"), download);
}

platform::Task<void> import(QByteArray bytes)
{
    (void)co_await cinderly::media::PhotoPreparer::prepareOnWorker(std::move(bytes), QTimeZone::utc());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5)
        return 2;
    QFile file(arguments[1]);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    const QString mode = arguments[2];
    const int count = arguments[3].toInt();

    Decodes decodes;
    // Room for every copy: each decode reads a photo of its own, never one already in memory.
    cinderly::media::PhotoCache cache(arguments[4], qint64(count + 1) * bytes.size());
    std::vector<std::unique_ptr<cinderly::PhotoImage>> images;
    if (mode == u"cache") {
        for (int index = 0; index < count; ++index) {
            if (!cache.store(bytes, QString::number(index), PhotoRendition::display, QStringLiteral("smoke")))
                return 4;
        }
        for (int index = 0; index < count; ++index)
            platform::launch(decodes.tasks, showInCache(cache, QString::number(index)));
    } else if (mode == u"image") {
        for (int index = 0; index < count; ++index) {
            auto image = std::make_unique<cinderly::PhotoImage>();
            image->setPendingThumbnail(bytes);
            // As the QML engine finishes an item it made.
            static_cast<QQmlParserStatus *>(image.get())->componentComplete();
            images.push_back(std::move(image));
        }
    } else if (mode == u"import") {
        for (int index = 0; index < count; ++index)
            platform::launch(decodes.tasks, import(bytes));
    } else {
        return 2;
    }

    QTimer::singleShot(200, &application, [] {
        std::fputs("quitting\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    const int status = QCoreApplication::exec();
    platform::endImageDecodes();
    platform::dropPendingResults();
    return status;
}
