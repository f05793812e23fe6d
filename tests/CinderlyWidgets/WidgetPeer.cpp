// The application's side of the shared container, from a process of its own:
//   WidgetPeer write <json file>   writes that snapshot as the application does, by renaming a new
//                                  file over the old one
//   WidgetPeer replay              takes queued actions out of the queue as the application's replay
//                                  does, printing each id it took, until a file named "stop" is in
//                                  the container and the queue is empty
// The container is CINDERLY_SHARED_CONTAINER.

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedContainer.h"
#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qstringlist.h>

#include <cstdio>

namespace {

int writeSnapshot(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    return cinderly::SharedSnapshot::decoded(file.readAll()).write() ? 0 : 1;
}

int replayQueue()
{
    const QString stop = cinderly::sharedContainerURL() + QStringLiteral("/stop");
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const bool stopping = QFile::exists(stop);
        const QList<cinderly::PendingAction> actions = cinderly::readPendingActions();
        for (const cinderly::PendingAction &action : actions) {
            if (!cinderly::removePendingAction(action.id))
                return 1;
            std::printf("%s\n", qPrintable(action.id.toString(QUuid::WithoutBraces)));
        }
        std::fflush(stdout);
        if (stopping && actions.isEmpty())
            return 0;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == u"write")
        return writeSnapshot(arguments[2]);
    if (arguments.size() == 2 && arguments[1] == u"replay")
        return replayQueue();
    std::fprintf(stderr, "usage: WidgetPeer write <json file> | WidgetPeer replay\n");
    return 2;
}
