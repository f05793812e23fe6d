/*
 * Performs intents against the application model as coroutines and serves them on the session bus.
 * A bus call enters through the adaptor, is parsed and launched by the server, and gets its reply
 * when the intent's task ends. Setting a temperature and stopping a recording suspend on a
 * question window, whose answer comes back as a signal. One question is open at a time, so a new
 * one closes the old. The model is held weakly and looked at again once the user has confirmed,
 * since it may go away during the wait.
 */
#include "Cinderly/Scenes/IntentServer.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/Scenes/CookSnippet.h"
#include "Cinderly/Scenes/IntentEntities.h"
#include "Cinderly/Scenes/IntentsBus.h"
#include "Cinderly/Scenes/IntentsWithoutModel.h"

#include "Platform/Tasks/SignalAwaiter.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtDBus/qdbuserror.h>
#include <QtDBus/qdbusservicewatcher.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickwindow.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Joins lambdas into one overload set for std::visit, which picks by the intent's type. An intent
// type added to the variant without a lambda for it does not compile.
template<class... Cases>
struct IntentCases : Cases...
{
    using Cases::operator()...;
};

QString wholeNumber(std::int64_t value)
{
    // Written without digit grouping, whatever the locale: 1200 reads "1200".
    return QString::number(value);
}

// Runs a quick action of the model: its sentence, or its failure's.
platform::Task<IntentAnswer> answering(platform::Task<QString> action)
{
    // IntentFailure alone becomes an answer; an exception of another type passes on to whoever
    // awaits this task.
    try {
        co_return IntentAnswer::answer(co_await std::move(action));
    } catch (const IntentFailure &failure) {
        co_return IntentAnswer::failure(failure.message());
    }
}

} // namespace

IntentServer::IntentServer(AppModel &app, QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_app(&app)
    , m_engine(engine)
{
    // Its questions hold it; QML must never take it for its own.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

IntentServer::~IntentServer()
{
    // Each pointer is null when its window is already gone, and deleting null does nothing.
    delete m_question.data();
    delete m_answer.data();
}

platform::Task<IntentAnswer> IntentServer::perform(Intent intent, bool askTemperature)
{
    // The model found now is the one used throughout; one replaced meanwhile ends the intent.
    if (!m_app)
        co_return performWithoutModel(intent);
    // The lambdas take the intent by reference, and some of them return coroutines. Both this
    // visitor and `intent` live in the frame of perform, which stays until the awaited task ends,
    // so those references hold. Returning the task without awaiting it here would leave them
    // dangling.
    const IntentCases perform{
        [&](const AddMarkIntent &mark) { return addMark(mark); },
        [&](const MarkWrappedIntent &wrapped) {
            AddMarkIntent mark{MarkPresetOption::wrapped, wrapped.item, std::nullopt};
            // The item's id also names its smoker: "ab|1" gives smoker "ab" here and probe index 1
            // later in addMark. Without an item both stay unset.
            if (wrapped.item)
                mark.smoker = smokerIDFromFoodItemID(*wrapped.item);
            return addMark(mark);
        },
        [&](const MarkPulledIntent &pulled) {
            AddMarkIntent mark{MarkPresetOption::pulled, pulled.item, std::nullopt};
            if (pulled.item)
                mark.smoker = smokerIDFromFoodItemID(*pulled.item);
            return addMark(mark);
        },
        [&](const StepSetpointIntent &step) { return stepSetpoint(step); },
        [&](const CheckCookIntent &check) -> platform::Task<IntentAnswer> {
            // The same answer with or without the model: from the snapshot.
            co_return performWithoutModel(Intent(check));
        },
        [&](const SetGrillTemperatureIntent &set) { return setTemperature(set, askTemperature); },
        [&](const StopMonitoringIntent &stop) { return stopMonitoring(stop); },
        [&](const ExtendCookIntent &extend) { return answering(m_app->extendRecording(extend.smoker)); },
        [&](const StartMonitoringIntent &start) { return answering(m_app->startRecording(start.smoker)); },
    };
    co_return co_await std::visit(perform, intent);
}

platform::Task<IntentAnswer> IntentServer::addMark(AddMarkIntent intent)
{
    // An item whose last piece is not a number does not stop the mark; it goes to the model
    // without a probe index.
    const std::optional<std::int64_t> probeIndex = intent.item ? probeIndexFromFoodItemID(*intent.item) : std::nullopt;
    IntentAnswer answer = co_await answering(
        m_app->addMark(requestedSmokerID(intent.smoker, intent.item), markPreset(intent.preset), probeIndex));
    // A mark that failed changed nothing a widget could show, so it asks for no reload.
    answer.reloadWidgets = answer.outcome == IntentAnswer::Outcome::answered;
    co_return answer;
}

bool IntentServer::takeStepAllowance()
{
    // A sliding window over the times of granted calls, oldest first, which is why dropping from
    // the front is enough. With six granted at 0, 1, 2, 3, 4 and 5 s, a call at 9 s is refused; at
    // 10 s the first has aged out (10 - 0 >= 10) and the call is granted. A refused call is not
    // recorded, so repeated attempts do not lengthen the wait.
    const auto now = m_clock();
    while (!m_steps.empty() && now - m_steps.front() >= stepWindow)
        m_steps.pop_front();
    if (int(m_steps.size()) >= stepsPerWindow)
        return false;
    m_steps.push_back(now);
    return true;
}

platform::Task<IntentAnswer> IntentServer::stepSetpoint(StepSetpointIntent intent)
{
    // Checked before the allowance is taken, so a count out of range uses none of it. Accepted are
    // -3 to 3 without 0.
    if (intent.steps == 0 || intent.steps < -largestStep || intent.steps > largestStep)
        co_return IntentAnswer::failure(u"The setpoint moves at most 3 steps at a time."_s);
    // The allowance is one for all smokers, and it is spent before the model is asked: a step the
    // model then fails still counts.
    if (!takeStepAllowance())
        co_return IntentAnswer::failure(u"The setpoint was changed too often. Try again in a moment."_s);
    IntentAnswer answer = co_await answering(m_app->stepSetpoint(intent.smokerID, intent.steps));
    // The step's own sentence is not shown: its result is empty.
    if (answer.outcome == IntentAnswer::Outcome::answered)
        answer.dialog.clear();
    co_return answer;
}

platform::Task<IntentAnswer> IntentServer::setTemperature(SetGrillTemperatureIntent intent, bool askTemperature)
{
    // A weak pointer, because the model may be destroyed while a question is open. It also
    // remembers which model the intent began with.
    QPointer<AppModel> app = m_app;
    // This one snapshot gives the smoker, its name and the unit for the whole intent. Loading it
    // again after a question could change the unit between what the user read and what is sent.
    const SharedSnapshot snapshot = SharedSnapshot::load();
    const std::optional<SmokerSnapshot> smoker = snapshot.smoker(intent.smoker);
    // Refused before any question opens, so the user is not asked about a smoker that is not
    // recording.
    if (!smoker || !isMonitoring(smoker->state))
        co_return IntentAnswer::failure(intentTexts::noSmokeInProgress());
    if (askTemperature) {
        // Named, not a temporary in the await: GCC 12 destroys such temporaries twice.
        Question temperature{u"What temperature?"_s, u"Continue"_s, true};
        const std::optional<int> asked = co_await ask(std::move(temperature));
        if (!asked) {
            IntentAnswer declined;
            declined.outcome = IntentAnswer::Outcome::cancelled;
            co_return declined;
        }
        // From here on a typed temperature and one given by the caller take the same path, and
        // both still need the confirmation below.
        intent.temperature = *asked;
    }
    const std::int64_t requested = intent.temperature;
    // The model works in Fahrenheit, the request is in the snapshot's unit: 110 in Celsius becomes
    // 110 * 9 / 5 + 32 = 230.
    const double fahrenheit = snapshot.unit == TemperatureUnit::celsius ? double(requested) * 9.0 / 5.0 + 32.0
                                                                        : double(requested);
    // Empty when the model is gone or knows no nearest setpoint; the converted request then takes
    // its place, both in the question and in what is sent.
    const std::optional<double> nearest = app ? app->nearestSetpoint(smoker->id, fahrenheit) : std::nullopt;
    const std::int64_t accepted = displayDegrees(nearest.value_or(fahrenheit), snapshot.unit).value_or(requested);
    QString question;
    // The user learns of an adjustment before confirming it. For 228 requested and 230 accepted,
    // the question starts "The grill accepts 230, not 228." and then asks about 230.
    if (accepted != requested)
        question = u"The grill accepts "_s + wholeNumber(accepted) + u", not "_s + wholeNumber(requested) + u". "_s;
    question += u"Set "_s + smoker->name + u" to "_s + wholeNumber(accepted) + u" degrees?"_s;
    Question confirmation{question, u"Set"_s, false};
    const std::optional<int> confirmed = co_await ask(std::move(confirmation));
    // Only the presence of a value matters here; the number in it belongs to questions that ask
    // for one.
    if (!confirmed) {
        IntentAnswer declined;
        declined.outcome = IntentAnswer::Outcome::cancelled;
        co_return declined;
    }
    // The wait may have outlasted the model: the pointer is then null, or the server holds another
    // one. Nothing is sent in either case.
    if (!app || app != m_app)
        co_return IntentAnswer::failure(intentTexts::openCinderly());
    try {
        // Sends the Fahrenheit value behind the question, not `accepted`, which was converted to
        // display degrees and may have lost a fraction.
        co_await app->setSetpoint(smoker->id, nearest.value_or(fahrenheit));
    } catch (const IntentFailure &failure) {
        co_return IntentAnswer::failure(failure.message());
    }
    co_return IntentAnswer::answer(u"Sent. I'll let you know if the grill doesn't confirm it."_s);
}

platform::Task<IntentAnswer> IntentServer::stopMonitoring(StopMonitoringIntent intent)
{
    QPointer<AppModel> app = m_app;
    const std::optional<SmokerSnapshot> smoker = SharedSnapshot::load().smoker(intent.smoker);
    if (!smoker || !isMonitoring(smoker->state))
        co_return IntentAnswer::failure(intentTexts::noSmokeInProgress());
    Question confirmation{u"Stop recording with "_s + smoker->name + u"? The grill keeps running."_s,
                          u"Stop Recording"_s, false};
    const std::optional<int> confirmed = co_await ask(std::move(confirmation));
    if (!confirmed) {
        IntentAnswer declined;
        declined.outcome = IntentAnswer::Outcome::cancelled;
        co_return declined;
    }
    if (!app || app != m_app)
        co_return IntentAnswer::failure(intentTexts::openCinderly());
    // Uses the id found before the question rather than the intent's optional smoker, so the
    // recording that stops is the one the question named.
    co_return co_await answering(app->stopRecording(smoker->id));
}

platform::Task<std::optional<int>> IntentServer::ask(Question question)
{
    // A newer question takes the place of one still open, which counts as declined.
    closeQuestion();
    QQmlComponent component(&m_engine, QUrl(u"qrc:/qt/qml/Cinderly/Scenes/IntentQuestion.qml"_s));
    // A component with errors cannot make anything, and Qt does not check before it tries.
    if (!component.isReady()) {
        qWarning("The question could not be shown: %s", qPrintable(component.errorString()));
        co_return std::nullopt;
    }
    QObject *made = component.createWithInitialProperties({{u"question"_s, question.text},
                                                           {u"confirmTitle"_s, question.confirmTitle},
                                                           {u"asksNumber"_s, question.asksNumber},
                                                           {u"server"_s, QVariant::fromValue<QObject *>(this)}});
    auto *window = qobject_cast<QQuickWindow *>(made);
    // The cast gives null both when nothing was made and when the root object is not a window.
    // Deleting `made` covers the second case and does nothing in the first.
    if (!window) {
        qWarning("The question could not be shown: %s", qPrintable(component.errorString()));
        delete made;
        co_return std::nullopt;
    }
    // Set before the window shows, because answerQuestion drops an answer while no question is
    // recorded.
    m_question = window;
    const auto [confirmed, number] = co_await platform::emittedAfter(this, &IntentServer::questionAnswered, [window] {
        window->show();
        window->raise();
        window->requestActivate();
    });
    // False when closeQuestion ended the wait: it has cleared the pointer and deletes the window
    // itself, and a newer question may already be recorded, which must stay.
    if (m_question == window) {
        m_question = nullptr;
        window->deleteLater();
    }
    if (!confirmed)
        co_return std::nullopt;
    co_return number;
}

void IntentServer::answerQuestion(bool confirmed, int number)
{
    // Drops an answer that arrives after the question was closed, so it cannot be taken for the
    // answer to a later one.
    if (m_question)
        Q_EMIT questionAnswered(confirmed, number);
}

void IntentServer::closeQuestion()
{
    // The pointer is cleared before the signal, so an ask that resumes during the emit leaves this
    // window alone, and a question it opens is not overwritten. The local copy keeps the old
    // window for deletion.
    if (QQuickWindow *open = m_question.data()) {
        m_question = nullptr;
        Q_EMIT questionAnswered(false, 0);
        open->deleteLater();
    }
}

void IntentServer::serve(const QDBusMessage &call, QDBusConnection bus)
{
    const std::optional<Intent> intent = intentsBus::intentOfCall(call);
    if (!intent) {
        bus.send(call.createErrorReply(QDBusError::InvalidArgs, u"These are not the arguments of the intent."_s));
        return;
    }
    // The caller leaving closes its question unanswered; nobody is left to reply to.
    auto *watcher = new QDBusServiceWatcher(call.service(), bus, QDBusServiceWatcher::WatchForUnregistration, this);
    platform::TaskHandle<IntentAnswer> running = platform::launch(m_tasks, perform(*intent));
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this, running]() mutable {
        running.cancel();
        closeQuestion();
    });
    // A second task waits for the first, so the bus call returns at once and the reply follows
    // later.
    platform::launch(m_tasks, [call, bus, running, watcher]() mutable -> platform::Task<void> {
        std::optional<IntentAnswer> answer;
        try {
            // Cancellation leaves `answer` empty and no reply goes out. A question the user
            // declined is still an answer and gets its reply.
            answer = co_await running;
        } catch (const platform::CancellationError &) {
        }
        // Runs for a finished and a cancelled intent alike; otherwise a watcher would stay with
        // the server for each call served.
        watcher->deleteLater();
        if (answer)
            bus.send(intentsBus::replyMessage(call, *answer));
    });
}

void IntentServer::showAnswer(const IntentAnswer &answer)
{
    // The empty sentence is that of a setpoint step that went through.
    if (answer.outcome == IntentAnswer::Outcome::cancelled || answer.dialog.isEmpty())
        return;
    if (!answer.smoker && m_notifier) {
        // The callback may run after the server is gone, hence the weak pointer and the answer
        // captured by value.
        QPointer<IntentServer> self(this);
        m_notifier(answer.dialog, [self, answer](bool shown) {
            if (self && !shown)
                self->showAnswerWindow(answer);
        });
        return;
    }
    showAnswerWindow(answer);
}

void IntentServer::showAnswerWindow(const IntentAnswer &answer)
{
    // One answer window at a time. Deleting the former also nulls the pointer, so an early return
    // below leaves no stale window behind.
    delete m_answer.data();
    QQmlComponent component(&m_engine, QUrl(u"qrc:/qt/qml/Cinderly/Scenes/IntentQuestion.qml"_s));
    if (!component.isReady()) {
        qWarning("The answer could not be shown: %s", qPrintable(component.errorString()));
        return;
    }
    // The same QML as for questions, but with no `server` property, since this window has no
    // answer to give back.
    QVariantMap properties{{u"question"_s, answer.dialog}, {u"answerOnly"_s, true}};
    if (answer.smoker) {
        properties.insert(u"showsSnippet"_s, true);
        properties.insert(u"snippet"_s, QVariant::fromValue(CookSnippet::of(*answer.smoker, answer.unit)));
    }
    QObject *made = component.createWithInitialProperties(properties);
    m_answer = qobject_cast<QQuickWindow *>(made);
    if (!m_answer) {
        delete made;
        return;
    }
    m_answer->show();
    m_answer->raise();
    m_answer->requestActivate();
}

IntentsAdaptor::IntentsAdaptor(QObject *object, IntentServer &server, QDBusConnection bus)
    : QDBusAbstractAdaptor(object)
    , m_server(&server)
    , m_bus(std::move(bus))
{
}

void IntentsAdaptor::hand(const QDBusMessage &message)
{
    // Must be set before the slot returns; otherwise QtDBus would send the slot's empty return
    // value as the reply.
    message.setDelayedReply(true);
    if (m_server)
        m_server->serve(message, m_bus);
    else
        m_bus.send(message.createErrorReply(intentsBus::failedError(), intentTexts::openCinderly()));
}

// The parameters give the slot its D-Bus signature, and stay unnamed because the server reads the
// arguments from the message itself. The returned string is not sent, as the reply is delayed. The
// slots below work the same way.
QString IntentsAdaptor::AddMark(const QString &, const QString &, const QString &, const QDBusMessage &message)
{
    hand(message);
    return QString();
}

QString IntentsAdaptor::MarkWrapped(const QString &, const QDBusMessage &message)
{
    hand(message);
    return QString();
}

QString IntentsAdaptor::MarkPulled(const QString &, const QDBusMessage &message)
{
    hand(message);
    return QString();
}

// Returning void declares a reply without arguments, which fits a step's empty sentence.
void IntentsAdaptor::StepSetpoint(const QString &, qlonglong, const QDBusMessage &message)
{
    hand(message);
}

// QtDBus takes the reference after the message as a second output, so callers see two strings in
// the reply. It is left untouched here, like the returned string.
QString IntentsAdaptor::CheckCook(const QString &, const QString &, const QDBusMessage &message, QString &)
{
    hand(message);
    return QString();
}

QString IntentsAdaptor::SetGrillTemperature(qlonglong, const QString &, const QDBusMessage &message)
{
    hand(message);
    return QString();
}

QString IntentsAdaptor::StopMonitoring(const QString &, const QDBusMessage &message)
{
    hand(message);
    return QString();
}

QString IntentsAdaptor::ExtendCook(const QString &, const QDBusMessage &message)
{
    hand(message);
    return QString();
}

// Like ExtendCook, this goes from perform straight to the model, with no question from the server.
QString IntentsAdaptor::StartMonitoring(const QString &, const QDBusMessage &message)
{
    hand(message);
    return QString();
}

} // namespace cinderly

#include "moc_IntentServer.cpp"
