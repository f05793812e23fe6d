/*
 * Turns intents into D-Bus calls and back, for both ends of the session bus. A caller goes through
 * sendIntent(), which builds the call with callMessage(), waits without blocking and reads the
 * outcome with answerOfReply(); a server goes the other way with intentOfCall() and
 * replyMessage(). When the bus is not connected, or the reply shows that nobody took the call,
 * performWithoutModel() gives the answer instead. Method names and argument orders are written out
 * separately in methodName(), callArguments(), decodeIntent() and introspection(), so a change to
 * one has to be made in the others too.
 */
#include "Cinderly/Scenes/IntentsBus.h"

#include "Cinderly/Scenes/IntentsWithoutModel.h"

#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtDBus/qdbuserror.h>
#include <QtDBus/qdbuspendingcall.h>

#include <string_view>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::intentsBus {

namespace {

// Joins several lambdas into one callable for std::visit. No case here is generic, so an intent
// type added to the variant without its own lambda stops the build instead of being sent wrongly.
template<class... Cases>
struct Overloaded : Cases...
{
    using Cases::operator()...;
};

// These names are matched letter for letter by decodeIntent(), and replyMessage() compares against
// two of them.
QString methodName(const Intent &intent)
{
    return std::visit(Overloaded{
                          [](const AddMarkIntent &) { return u"AddMark"_s; },
                          [](const MarkWrappedIntent &) { return u"MarkWrapped"_s; },
                          [](const MarkPulledIntent &) { return u"MarkPulled"_s; },
                          [](const StepSetpointIntent &) { return u"StepSetpoint"_s; },
                          [](const CheckCookIntent &) { return u"CheckCook"_s; },
                          [](const SetGrillTemperatureIntent &) { return u"SetGrillTemperature"_s; },
                          [](const StopMonitoringIntent &) { return u"StopMonitoring"_s; },
                          [](const ExtendCookIntent &) { return u"ExtendCook"_s; },
                          [](const StartMonitoringIntent &) { return u"StartMonitoring"_s; },
                      },
                      intent);
}

// An unset value still has to travel as a text, because the signature has a fixed number of
// arguments. An unset and an empty text therefore look the same to the receiver.
QVariant optionalText(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// The order and types must match the signature decodeIntent() reads for the same method: CheckCook
// sends two texts for "ss", SetGrillTemperature a number and a text for "xs".
QVariantList callArguments(const Intent &intent)
{
    return std::visit(Overloaded{
                          [](const AddMarkIntent &i) {
                              return QVariantList{platform::json::rawValue(i.preset), optionalText(i.item),
                                                  optionalText(i.smoker)};
                          },
                          [](const MarkWrappedIntent &i) { return QVariantList{optionalText(i.item)}; },
                          [](const MarkPulledIntent &i) { return QVariantList{optionalText(i.item)}; },
                          [](const StepSetpointIntent &i) {
                              // The cast makes the variant a LongLong, which goes over the bus as
                              // "x". A plain int would go as "i" and CallArguments would refuse
                              // it.
                              return QVariantList{i.smokerID, QVariant::fromValue(qlonglong(i.steps))};
                          },
                          [](const CheckCookIntent &i) { return QVariantList{optionalText(i.item), optionalText(i.smoker)}; },
                          [](const SetGrillTemperatureIntent &i) {
                              return QVariantList{QVariant::fromValue(qlonglong(i.temperature)), optionalText(i.smoker)};
                          },
                          [](const StopMonitoringIntent &i) { return QVariantList{optionalText(i.smoker)}; },
                          [](const ExtendCookIntent &i) { return QVariantList{optionalText(i.smoker)}; },
                          [](const StartMonitoringIntent &i) { return QVariantList{optionalText(i.smoker)}; },
                      },
                      intent);
}

// Reads a call's arguments by the method's signature: "s" texts and "x" numbers.
class CallArguments
{
public:
    // Checks count, types and text lengths up front, so that the accessors need no checks of their
    // own. For "sx", a text and a LongLong fit; a text alone fails on the count, and a text of
    // 1025 UTF-16 units fails on its length.
    CallArguments(const QVariantList &arguments, std::string_view signature) : m_arguments(arguments)
    {
        // The count comes first: the loop indexes the arguments by signature position and must not
        // run past a shorter list. It stops at the first misfit.
        m_fits = std::size_t(arguments.size()) == signature.size();
        for (std::size_t i = 0; m_fits && i < signature.size(); ++i) {
            const QVariant &argument = arguments[qsizetype(i)];
            m_fits = signature[i] == 's'
                ? argument.typeId() == QMetaType::QString && argument.toString().size() <= longestText
                : argument.typeId() == QMetaType::LongLong;
        }
    }

    bool fits() const { return m_fits; }
    // The accessors are for use after fits() has returned true, with an index inside the
    // signature.
    QString text(qsizetype i) const { return m_arguments[i].toString(); }
    // Undoes the sender's optionalText(): the empty text becomes an unset value again.
    std::optional<QString> optionalText(qsizetype i) const
    {
        const QString value = text(i);
        return value.isEmpty() ? std::nullopt : std::optional(value);
    }
    std::int64_t number(qsizetype i) const { return m_arguments[i].toLongLong(); }

private:
    // Held by reference, so the argument list must outlive this reader. In decodeIntent() it is
    // the caller's list, which lasts for the whole call.
    const QVariantList &m_arguments;
    bool m_fits = false;
};

// The inverse of methodName() and callArguments(). An unknown method and arguments that do not fit
// both give none, so a server that wants to tell them apart has to look at the member name itself.
std::optional<Intent> decodeIntent(const QString &method, const QVariantList &arguments)
{
    const auto read = [&](std::string_view signature) { return CallArguments(arguments, signature); };
    if (method == u"AddMark") {
        const CallArguments a = read("sss");
        // fits() is tested before text(0) is read, since the list may be empty. A text that is no
        // raw value of a preset ends in none as well.
        const std::optional<MarkPresetOption> preset = a.fits() ? platform::json::fromRawValue<MarkPresetOption>(a.text(0))
                                                                : std::nullopt;
        if (!preset)
            return std::nullopt;
        return AddMarkIntent{*preset, a.optionalText(1), a.optionalText(2)};
    }
    if (method == u"MarkWrapped" || method == u"MarkPulled") {
        const CallArguments a = read("s");
        if (!a.fits())
            return std::nullopt;
        if (method == u"MarkWrapped")
            return MarkWrappedIntent{a.optionalText(0)};
        return MarkPulledIntent{a.optionalText(0)};
    }
    if (method == u"StepSetpoint") {
        const CallArguments a = read("sx");
        // The smoker is read with text(), not optionalText(): this intent has no unset smoker, so
        // an empty id is passed on as it came.
        return a.fits() ? std::optional<Intent>(StepSetpointIntent{a.text(0), a.number(1)}) : std::nullopt;
    }
    if (method == u"CheckCook") {
        const CallArguments a = read("ss");
        return a.fits() ? std::optional<Intent>(CheckCookIntent{a.optionalText(0), a.optionalText(1)}) : std::nullopt;
    }
    if (method == u"SetGrillTemperature") {
        const CallArguments a = read("xs");
        return a.fits() ? std::optional<Intent>(SetGrillTemperatureIntent{a.number(0), a.optionalText(1)}) : std::nullopt;
    }
    if (method == u"StopMonitoring" || method == u"ExtendCook" || method == u"StartMonitoring") {
        const CallArguments a = read("s");
        if (!a.fits())
            return std::nullopt;
        if (method == u"StopMonitoring")
            return StopMonitoringIntent{a.optionalText(0)};
        if (method == u"ExtendCook")
            return ExtendCookIntent{a.optionalText(0)};
        return StartMonitoringIntent{a.optionalText(0)};
    }
    return std::nullopt;
}

// The errors that say nobody on the bus performs intents, a start the bus could not make among
// them: the call never reached an application.
bool meansNoPerformer(const QString &errorName)
{
    static const QStringList names = {
        u"org.freedesktop.DBus.Error.ServiceUnknown"_s, u"org.freedesktop.DBus.Error.NameHasNoOwner"_s,
        u"org.freedesktop.DBus.Error.UnknownMethod"_s, u"org.freedesktop.DBus.Error.UnknownInterface"_s,
        u"org.freedesktop.DBus.Error.UnknownObject"_s,
        // The activation that took too long for the bus; the caller's own limit is NoReply.
        u"org.freedesktop.DBus.Error.TimedOut"_s,
    };
    // The prefix covers the whole family of failed starts, such as Spawn.ExecFailed and
    // Spawn.ServiceNotFound.
    return names.contains(errorName) || errorName.startsWith(u"org.freedesktop.DBus.Error.Spawn."_s);
}

// A reply comes from another process, so its shape is not taken for granted: a missing argument or
// one of another type reads as the empty text.
QString replyText(const QDBusMessage &reply, qsizetype index)
{
    const QVariantList arguments = reply.arguments();
    if (index >= arguments.size() || arguments[index].typeId() != QMetaType::QString)
        return QString();
    return arguments[index].toString();
}

} // namespace

QString serviceName()
{
    return u"com.halvo.Cinderly"_s;
}

QString objectPath()
{
    return u"/com/halvo/Cinderly"_s;
}

QString interfaceName()
{
    return u"com.halvo.Cinderly.Intents"_s;
}

QString failedError()
{
    return u"com.halvo.Cinderly.Intents.Error.Failed"_s;
}

QString cancelledError()
{
    return u"com.halvo.Cinderly.Intents.Error.Cancelled"_s;
}

// Must agree with the signatures decodeIntent() reads and with the results replyMessage() sends:
// StepSetpoint has no "out" argument, CheckCook has two.
QString introspection()
{
    return uR"(<interface name="com.halvo.Cinderly.Intents">
  <method name="AddMark"><arg name="preset" type="s" direction="in"/><arg name="item" type="s" direction="in"/><arg name="smoker" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/></method>
  <method name="MarkWrapped"><arg name="item" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/></method>
  <method name="MarkPulled"><arg name="item" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/></method>
  <method name="StepSetpoint"><arg name="smokerID" type="s" direction="in"/><arg name="steps" type="x" direction="in"/></method>
  <method name="CheckCook"><arg name="item" type="s" direction="in"/><arg name="smoker" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/><arg name="smokerID" type="s" direction="out"/></method>
  <method name="SetGrillTemperature"><arg name="temperature" type="x" direction="in"/><arg name="smoker" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/></method>
  <method name="StopMonitoring"><arg name="smoker" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/></method>
  <method name="ExtendCook"><arg name="smoker" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/></method>
  <method name="StartMonitoring"><arg name="smoker" type="s" direction="in"/><arg name="dialog" type="s" direction="out"/></method>
</interface>
)"_s;
}

std::chrono::milliseconds answerTimeout(const Intent &intent)
{
    // These wait for the user's answer to a question.
    if (std::holds_alternative<SetGrillTemperatureIntent>(intent) || std::holds_alternative<StopMonitoringIntent>(intent))
        return 10min;
    // sendIntent() passes the count on as milliseconds: 25000 here, 600000 for the two that ask.
    return 25s;
}

QDBusMessage callMessage(const Intent &intent)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(), methodName(intent));
    call.setArguments(callArguments(intent));
    // Only the step opens the application; the others answer without one.
    call.setAutoStartService(std::holds_alternative<StepSetpointIntent>(intent));
    return call;
}

QDBusMessage activateCall(const QStringList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), u"com.halvo.Cinderly.Application"_s,
                                                       u"Activate"_s);
    // The operator appends a single argument, so the list arrives as one array of strings, not as
    // one argument per string.
    call << arguments;
    call.setAutoStartService(false);
    return call;
}

std::optional<Intent> intentOfCall(const QDBusMessage &call)
{
    if (call.type() != QDBusMessage::MethodCallMessage)
        return std::nullopt;
    // D-Bus lets a caller leave the interface out; such a call is judged by its member and
    // arguments alone.
    if (!call.interface().isEmpty() && call.interface() != interfaceName())
        return std::nullopt;
    return decodeIntent(call.member(), call.arguments());
}

// The shape of the reply follows the member name of the call, so `call` must be the message the
// intent was decoded from.
QDBusMessage replyMessage(const QDBusMessage &call, const IntentAnswer &answer)
{
    switch (answer.outcome) {
    case IntentAnswer::Outcome::answered:
        break;
    case IntentAnswer::Outcome::failed:
        return call.createErrorReply(failedError(), answer.dialog);
    case IntentAnswer::Outcome::cancelled:
        return call.createErrorReply(cancelledError(), u"The request was declined."_s);
    }
    // The step's method returns nothing, so a dialog in its answer is not sent.
    if (call.member() == u"StepSetpoint")
        return call.createReply();
    QVariantList arguments{answer.dialog};
    if (call.member() == u"CheckCook")
        arguments.append(answer.smoker ? answer.smoker->id : QString());
    return call.createReply(arguments);
}

// Sorts a reply into success, nobody there, failed, cancelled and, for whatever is left, unknown.
// Unknown becomes a failure and not none, because none makes sendIntent() perform the intent
// again.
std::optional<IntentAnswer> answerOfReply(const Intent &intent, const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage) {
        IntentAnswer answer = IntentAnswer::answer(replyText(reply, 0));
        if (std::holds_alternative<CheckCookIntent>(intent)) {
            // The reply carries only the smoker's id; its data and the unit are read here from the
            // shared snapshot.
            const SharedSnapshot snapshot = SharedSnapshot::load();
            answer.smoker = snapshot.smoker(replyText(reply, 1));
            answer.unit = snapshot.unit;
        }
        return answer;
    }
    if (meansNoPerformer(reply.errorName()))
        return std::nullopt;
    // The text comes from the other process and is shown to the user, so it is cut to 1024
    // characters.
    if (reply.errorName() == failedError())
        return IntentAnswer::failure(reply.errorMessage().left(longestText));
    if (reply.errorName() == cancelledError()) {
        IntentAnswer cancelled;
        cancelled.outcome = IntentAnswer::Outcome::cancelled;
        return cancelled;
    }
    // No reply in time, a bus that went away: whether it happened is not known.
    return IntentAnswer::failure(u"Cinderly didn't answer."_s);
}

void sendIntent(QDBusConnection bus, const Intent &intent, QObject *context,
                std::function<void(const IntentAnswer &)> answered)
{
    if (!bus.isConnected()) {
        // Queued, so that `answered` runs after this function has returned, as it does on the bus
        // path, and is dropped if `context` is destroyed first. The intent is captured by copy
        // because the caller's reference may be gone by then.
        QMetaObject::invokeMethod(
            context, [intent, answered = std::move(answered)] { answered(performWithoutModel(intent)); },
            Qt::QueuedConnection);
        return;
    }
    const QDBusPendingCall pending = bus.asyncCall(callMessage(intent), int(answerTimeout(intent).count()));
    // As a child of `context` the watcher is destroyed with it, and a reply that comes later calls
    // nobody.
    auto *watcher = new QDBusPendingCallWatcher(pending, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, intent, answered = std::move(answered)] {
                         // Deletion is put off to the event loop: the watcher is still emitting
                         // this signal, and its reply is read on the next line.
                         watcher->deleteLater();
                         const std::optional<IntentAnswer> answer = answerOfReply(intent, watcher->reply());
                         answered(answer ? *answer : performWithoutModel(intent));
                     });
}

} // namespace cinderly::intentsBus
