#pragma once

// The running application's side of the intents: it performs each intent with the application
// model's quick actions and answers with one sentence. What changes a grill from outside the
// application (setting its temperature, stopping a recording) is asked of the user first, in the
// application's own dialog, whatever the caller says; setpoint steps are bounded and rate-limited,
// since any program of the session may call. A caller that goes away closes its question unanswered.
//
// On the session bus it serves com.halvo.Cinderly.Intents (IntentsBus.h) on the object that the
// single-instance check registers, with delayed replies.

#include "Cinderly/Scenes/Intents.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtDBus/qdbusabstractadaptor.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusmessage.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class QQmlEngine;
class QQuickWindow;

namespace cinderly {

class AppModel;

class IntentServer final : public QObject
{
    Q_OBJECT

public:
    // The most steps one call may move a setpoint, and how many calls a while may make.
    static constexpr std::int64_t largestStep = 3;
    static constexpr int stepsPerWindow = 6;
    static constexpr std::chrono::seconds stepWindow{10};

    IntentServer(AppModel &app, QQmlEngine &engine, QObject *parent = nullptr);
    ~IntentServer() override;

    // The answer to the intent. `askTemperature`: the temperature was not given (a desktop
    // shortcut), so the user is asked for it first. `callerGone` ends a question unanswered.
    platform::Task<IntentAnswer> perform(Intent intent, bool askTemperature = false);

    // Answers the call on `bus` once the intent is performed; a call that is no intent gets
    // InvalidArgs. The question of a caller that leaves the bus closes.
    void serve(const QDBusMessage &call, QDBusConnection bus);

    // The question on screen, if any; for tests that play the user.
    QQuickWindow *question() const { return m_question.data(); }
    // Shows an answer to a shortcut the desktop ran: a sentence as a desktop notification, one
    // about a smoke with its card in a window, as does a sentence no notification could show.
    void showAnswer(const IntentAnswer &answer);
    // Posts a sentence as a notification and says whether it showed; none: answers take a window.
    using Notifier = std::function<void(const QString &text, std::function<void(bool shown)> done)>;
    void setNotifier(Notifier notifier) { m_notifier = std::move(notifier); }
    QQuickWindow *answerWindow() const { return m_answer.data(); }

    // Wall time of the rate limit; tests move it.
    void setClock(std::function<std::chrono::steady_clock::time_point()> clock) { m_clock = std::move(clock); }

    // The question window's answer.
    Q_INVOKABLE void answerQuestion(bool confirmed, int number);

Q_SIGNALS:
    // The question's answer: confirmed, declined (or closed), and the number asked for if any.
    void questionAnswered(bool confirmed, int number);

private:
    void showAnswerWindow(const IntentAnswer &answer);

    struct Question
    {
        QString text;
        QString confirmTitle;
        // Asks for a whole number (the temperature) instead of a yes.
        bool asksNumber = false;
    };
    // Shows the question and waits for the user. None when declined or closed.
    platform::Task<std::optional<int>> ask(Question question);
    void closeQuestion();
    bool takeStepAllowance();

    platform::Task<IntentAnswer> addMark(AddMarkIntent intent);
    platform::Task<IntentAnswer> stepSetpoint(StepSetpointIntent intent);
    platform::Task<IntentAnswer> setTemperature(SetGrillTemperatureIntent intent, bool askTemperature);
    platform::Task<IntentAnswer> stopMonitoring(StopMonitoringIntent intent);

    QPointer<AppModel> m_app;
    QQmlEngine &m_engine;
    QPointer<QQuickWindow> m_question;
    QPointer<QQuickWindow> m_answer;
    std::deque<std::chrono::steady_clock::time_point> m_steps;
    std::function<std::chrono::steady_clock::time_point()> m_clock = [] { return std::chrono::steady_clock::now(); };
    Notifier m_notifier;
    platform::TaskScope m_tasks{this};
};

// The interface on the bus object: each method hands its call to the server with a delayed reply.
class IntentsAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.halvo.Cinderly.Intents")

public:
    // `object` is the one registered at the bus path (with its adaptors exported).
    IntentsAdaptor(QObject *object, IntentServer &server, QDBusConnection bus);

public Q_SLOTS:
    QString AddMark(const QString &preset, const QString &item, const QString &smoker, const QDBusMessage &message);
    QString MarkWrapped(const QString &item, const QDBusMessage &message);
    QString MarkPulled(const QString &item, const QDBusMessage &message);
    void StepSetpoint(const QString &smokerID, qlonglong steps, const QDBusMessage &message);
    QString CheckCook(const QString &item, const QString &smoker, const QDBusMessage &message, QString &smokerID);
    QString SetGrillTemperature(qlonglong temperature, const QString &smoker, const QDBusMessage &message);
    QString StopMonitoring(const QString &smoker, const QDBusMessage &message);
    QString ExtendCook(const QString &smoker, const QDBusMessage &message);
    QString StartMonitoring(const QString &smoker, const QDBusMessage &message);

private:
    void hand(const QDBusMessage &message);

    QPointer<IntentServer> m_server;
    QDBusConnection m_bus;
};

} // namespace cinderly
