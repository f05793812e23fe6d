/*
 * Runs one intent from the command line and turns its answer into output and an exit status. With
 * `--intent` the texts are packed into a D-Bus method call, decoded into an intent, sent, and
 * waited for in an event loop. With `--shortcut` the running application is asked first; failing
 * that, a quick note is performed here and the other shortcuts are handed back to the caller.
 * Check isIntentCommand() before calling runIntentCommand().
 */
#include "Cinderly/Scenes/IntentCommandLine.h"

#include "Cinderly/Scenes/AppShortcuts.h"
#include "Cinderly/Scenes/IntentsBus.h"
#include "Cinderly/Scenes/IntentsWithoutModel.h"

#include <QtCore/qcoreapplication.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusconnectioninterface.h>
#include <QtDBus/qdbusmessage.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// One letter for each argument, as in D-Bus signatures: 's' is a text, 'x' a 64-bit whole number.
struct IntentMethod
{
    const char16_t *name;
    const char *signature;
};

constexpr IntentMethod intentMethods[] = {
    {u"AddMark", "sss"},   {u"MarkWrapped", "s"},         {u"MarkPulled", "s"},
    {u"StepSetpoint", "sx"}, {u"CheckCook", "ss"},         {u"SetGrillTemperature", "xs"},
    {u"StopMonitoring", "s"}, {u"ExtendCook", "s"},        {u"StartMonitoring", "s"},
};

void printLine(FILE *stream, const QString &text)
{
    if (!text.isEmpty())
        std::fprintf(stream, "%s\n", qPrintable(text));
}

// The exit status is 0 for an answer, 1 for a failure and 3 for a cancelled intent, which prints
// nothing. Status 2 is kept for commands that could not be understood.
int printAnswer(const IntentAnswer &answer)
{
    switch (answer.outcome) {
    case IntentAnswer::Outcome::answered:
        printLine(stdout, answer.dialog);
        return 0;
    case IntentAnswer::Outcome::failed:
        printLine(stderr, answer.dialog);
        return 1;
    case IntentAnswer::Outcome::cancelled:
        return 3;
    }
    return 1;
}

} // namespace

std::optional<Intent> intentOfCommandLine(const QStringList &arguments, QString *problem)
{
    const QString method = arguments.value(0);
    const auto found = std::find_if(std::cbegin(intentMethods), std::cend(intentMethods),
                                    [&](const IntentMethod &each) { return method == QStringView(each.name); });
    if (found == std::cend(intentMethods)) {
        *problem = u"unknown intent: "_s + method;
        return std::nullopt;
    }
    const std::string_view signature(found->signature);
    // Only a surplus is refused here. A missing text is read as empty below, while a missing
    // number fails to parse: "SetGrillTemperature 225" passes with an empty second argument, but
    // "StepSetpoint shed" is told that argument 2 must be a whole number.
    if (arguments.size() - 1 > qsizetype(signature.size())) {
        *problem = u"too many arguments for "_s + method;
        return std::nullopt;
    }
    QVariantList values;
    for (std::size_t index = 0; index < signature.size(); ++index) {
        const QString given = arguments.value(qsizetype(index) + 1);
        if (signature[index] == 's') {
            values.append(given);
            continue;
        }
        bool ok = false;
        const qlonglong number = given.toLongLong(&ok);
        if (!ok) {
            *problem = method + u" needs a whole number as argument "_s + QString::number(index + 1);
            return std::nullopt;
        }
        values.append(QVariant::fromValue(number));
    }
    // This message is not sent. It only carries the values to intentOfCall(), so the command line
    // goes through the decoder for bus calls instead of having its own.
    QDBusMessage call = QDBusMessage::createMethodCall(intentsBus::serviceName(), intentsBus::objectPath(),
                                                       intentsBus::interfaceName(), method);
    call.setArguments(values);
    std::optional<Intent> intent = intentsBus::intentOfCall(call);
    if (!intent)
        *problem = u"these are not the arguments of "_s + method;
    return intent;
}

namespace {

// The callback refers to locals of this function, which stay alive because exec() blocks until
// quit(). The answer has to arrive while the loop runs, since quit() does nothing before that.
int sendAndWait(const Intent &intent)
{
    int status = 1;
    QObject context;
    intentsBus::sendIntent(QDBusConnection::sessionBus(), intent, &context, [&](const IntentAnswer &answer) {
        status = printAnswer(answer);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return status;
}

} // namespace

bool isIntentCommand(const QStringList &arguments)
{
    return !arguments.isEmpty() && (arguments.first() == u"--intent" || arguments.first() == u"--shortcut");
}

std::optional<int> runIntentCommand(int argc, char **argv, QString *shortcut, const std::function<void(const QString &answer)> &show)
{
    // The application object lives only as long as this call, so after an empty result the caller
    // is free to create its own.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // takeFirst() needs at least one argument, which isIntentCommand() has established.
    const QString command = arguments.takeFirst();
    if (command == u"--intent") {
        QString problem;
        const std::optional<Intent> intent = intentOfCommandLine(arguments, &problem);
        if (!intent) {
            printLine(stderr, u"cinderly: "_s + problem);
            return 2;
        }
        return sendAndWait(*intent);
    }

    const QString name = arguments.value(0);
    const std::optional<Intent> intent = shortcutIntent(name);
    // Extra words after the name are refused with the same message as an unknown name.
    if (!intent || arguments.size() != 1) {
        printLine(stderr, u"cinderly: unknown shortcut: "_s + name);
        return 2;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The connection is tested first because interface() is null without one.
    if (bus.isConnected() && bus.interface()->isServiceRegistered(intentsBus::serviceName())) {
        // The running Cinderly performs it and shows its answer.
        const QDBusMessage reply = bus.call(intentsBus::activateCall({u"--shortcut"_s, name}), QDBus::Block, 5000);
        // An error reply, or none within 5 seconds, falls through, and the shortcut is handled as
        // if no Cinderly were running.
        if (reply.type() == QDBusMessage::ReplyMessage)
            return 0;
    }
    // A quick note needs no application: it waits in the queue.
    if (std::holds_alternative<AddMarkIntent>(*intent)) {
        const IntentAnswer answer = performWithoutModel(*intent);
        // Failures are shown as well as answers; only a cancelled intent or an empty text shows
        // nothing.
        if (show && answer.outcome != IntentAnswer::Outcome::cancelled && !answer.dialog.isEmpty())
            show(answer.dialog);
        return printAnswer(answer);
    }
    *shortcut = name;
    // No exit status means the process goes on; the name passed out is known to be in the table.
    return std::nullopt;
}

} // namespace cinderly
