// Appends pending actions from a process of its own, as the widget program does beside the
// application: `PendingActionAppender <count> <smoker id>`. Exits 1 when an append fails.
// `PendingActionAppender hold` takes the queue's lock, says "locked" and waits to be killed.

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedContainer.h"

#include "Platform/FileLock.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstringlist.h>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == u"hold") {
        const std::optional<QString> container = cinderly::usableSharedContainer();
        if (!container)
            return 2;
        const platform::FileLock lock(*container + QStringLiteral("/pending-actions.json.lock"), std::chrono::seconds(5));
        if (!lock.isLocked())
            return 1;
        std::puts("locked");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (arguments.size() != 3)
        return 2;
    const int count = arguments[1].toInt();
    for (int i = 0; i < count; ++i) {
        cinderly::PendingAction action;
        action.id = QUuid::createUuid();
        action.createdAt = cinderly::currentDate();
        action.kind = cinderly::PendingAction::Mark{arguments[2], cinderly::MarkPreset::wrapped, std::nullopt};
        if (!cinderly::appendPendingAction(action))
            return 1;
    }
    return 0;
}
