// An application model that starts against the development services of the test that started it,
// signed in, and replays the quick notes queued in its shared container (CINDERLY_SHARED_CONTAINER):
// `ReplayChild <Tessel origin> <project id> <Cinderly origin> <account id> <session> <Apple user> <e-mail> <name>`.
// It prints "replayed" and exits 0 once no quick note is left queued, in the container or in an
// outbox; "quit" on its standard input makes it quit as the application does, and print "quit".

#include "DevServiceAccount.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/LiveService/LiveService.h"

#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "TesselAccount/InMemoryAccountStore.h"
#include "TesselAccount/InMemorySupportGuestStore.h"

#include <QtCore/qfile.h>
#include <QtCore/qsocketnotifier.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>

#include <cstdio>

#include <unistd.h>

namespace {

bool nothingQueued(const cinderly::AppModel &model)
{
    const cinderly::LiveService *service = model.liveService();
    if (!model.isReady() || !service || !service->journalOutbox() || !service->markOutbox())
        return false;
    return !QFile::exists(qEnvironmentVariable("CINDERLY_SHARED_CONTAINER") + QStringLiteral("/pending-actions.json"))
           && service->journalOutbox()->pending().empty() && service->markOutbox()->pending().empty();
}

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 9)
        return 2;
    const apptest::DevServiceAccount services{QUrl(arguments[1]), arguments[2], QUrl(arguments[3])};
    const auto accountStore = std::make_shared<tessel::InMemoryAccountStore>(
        tessel::StoredAccount{arguments[4], arguments[5], arguments[6], arguments[7], arguments[8]});
    const auto defaults = std::make_shared<platform::UserDefaults>();

    cinderly::AppModel::Environment environment;
    environment.defaults = defaults;
    environment.makeAccount = [&] { return services.makeAccount(accountStore, defaults, nullptr); };
    environment.makeClient = [&](std::shared_ptr<cinderly::api::TesselAccountSource> source) {
        return services.makeClient(std::move(source), *defaults);
    };
    environment.live.timeZoneID = [] { return QStringLiteral("UTC"); };
    environment.live.watchTimeZone = false;
    environment.live.liveFeeds = false;
    environment.supportGuestStore = std::make_shared<tessel::InMemorySupportGuestStore>();
    environment.supportFilesRoot = qEnvironmentVariable("CINDERLY_SHARED_CONTAINER") + QStringLiteral("/SupportDrafts");
    environment.notificationServerAnswers = []() -> platform::Task<bool> { co_return false; };
    environment.registerNotificationCategories = [] {};
    environment.setCrashUser = [](const std::optional<QString> &) {};
    environment.runningForPreviews = false;

    bool quitAsked = false;
    {
        cinderly::AppModel model(environment);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
            char line[64];
            const ssize_t count = ::read(STDIN_FILENO, line, sizeof line);
            if (count <= 0 || QByteArray(line, qsizetype(count)).startsWith("quit")) {
                input.setEnabled(false);
                quitAsked = true;
                QCoreApplication::quit();
            }
        });
        // Nothing announces that the last queue emptied: it is looked at often.
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, &application, [&] {
            if (nothingQueued(model))
                QCoreApplication::quit();
        });
        done.start(10);
        model.start();
        application.exec();
    }
    say(quitAsked ? "quit" : "replayed");
    return 0;
}
