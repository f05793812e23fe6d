#pragma once

// The standard and Qt headers first: moc reads Task.h's <concepts> and needs the library's
// configuration defined before it.
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

namespace tessel {

// What became of an action a view started. It runs until it settles, once, as succeeded (with
// the new id or value where the action gives one), failed (with the sentence the user reads) or
// cancelled: the object that served it went away, which is never a failure sentence. A view keeps
// the result and waits for `settled`:
//
//     const result = actions.createSmoke(draft)
//     result.settled.connect(() => result.succeeded ? app.openSmoke(result.newID) : sheet.problem = result.failure)
//
// Every result settles after the call that made it has returned, never inside it. A module's own
// failures are worded by the function it starts actions with (Cinderly.Fleet's for the Cinderly
// services).
class ActionResult : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An action makes its result.")
    // "running", "succeeded", "failed" or "cancelled".
    Q_PROPERTY(QString outcome READ outcome NOTIFY settled)
    Q_PROPERTY(bool running READ running NOTIFY settled)
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY settled)
    Q_PROPERTY(bool failed READ failed NOTIFY settled)
    Q_PROPERTY(bool cancelled READ cancelled NOTIFY settled)
    // The failure sentence; empty unless failed.
    Q_PROPERTY(QString failure READ failure NOTIFY settled)
    // The id of what the action made (a smoke, a mark, a smoker), else empty.
    Q_PROPERTY(QString newID READ newID NOTIFY settled)
    // What the action answers with, where it answers (a list, a value type, a sentence), else undefined.
    Q_PROPERTY(QVariant value READ value NOTIFY settled)

public:
    enum class Outcome { running, succeeded, failed, cancelled };

    // How an action ended, as the result takes it.
    struct Settlement
    {
        Outcome outcome = Outcome::succeeded;
        QString failure;
        QString newID;
        QVariant value;

        static Settlement success(QVariant value = {}, QString newID = {})
        {
            return {Outcome::succeeded, {}, std::move(newID), std::move(value)};
        }
        static Settlement failed(QString sentence) { return {Outcome::failed, std::move(sentence), {}, {}}; }
        // None: it went through; a sentence: it failed with it.
        static Settlement from(const std::optional<QString> &failure, QVariant value = {})
        {
            return failure ? failed(*failure) : success(std::move(value));
        }
    };

    // A result that belongs to `owner` until it settles, and to QML's garbage collection after
    // where a script holds it. A C++ caller may delete it, else `owner` does.
    explicit ActionResult(QObject *owner);

    // Starts the action as a task of `server`, the object whose state it touches (the store, the
    // live service, a model), and settles the result with what `settle` makes of its value. A
    // failure settles as `describe` words it; a cancellation, or `server` ending the task as it
    // goes away, settles as cancelled. Without a server nothing runs, and it settles cancelled.
    using Describe = Settlement (*)(const std::exception_ptr &failure);
    template<class T, class Settle>
    static ActionResult *start(QObject *owner, QObject *server, platform::Task<T> action, Settle settle,
                               Describe describe);

    // A result that settles at once (after the call returns): refused input, or nothing to do.
    static ActionResult *settledWith(QObject *owner, Settlement settlement);

    QString outcome() const;
    bool running() const { return m_outcome == Outcome::running; }
    bool succeeded() const { return m_outcome == Outcome::succeeded; }
    bool failed() const { return m_outcome == Outcome::failed; }
    bool cancelled() const { return m_outcome == Outcome::cancelled; }
    const QString &failure() const { return m_failure; }
    const QString &newID() const { return m_newID; }
    const QVariant &value() const { return m_value; }

Q_SIGNALS:
    void settled();

private:
    // Hands the settlement over from the event loop: a task's end, or its owner's destruction, is
    // no place to run a view's handlers.
    static void post(QPointer<ActionResult> result, Settlement settlement);
    void settle(Settlement settlement);

    // Settles the result once; a frame destroyed before it settled cancels it.
    class Guard
    {
    public:
        explicit Guard(QPointer<ActionResult> result) : m_result(std::move(result)) {}
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        ~Guard()
        {
            if (!m_settled)
                post(m_result, {Outcome::cancelled, {}, {}, {}});
        }
        void settle(Settlement settlement)
        {
            m_settled = true;
            post(m_result, std::move(settlement));
        }

    private:
        QPointer<ActionResult> m_result;
        bool m_settled = false;
    };

    template<class T, class Settle>
    static platform::Task<void> follow(QPointer<ActionResult> result, platform::Task<T> action, Settle settle,
                                       Describe describe);

    Outcome m_outcome = Outcome::running;
    QString m_failure;
    QString m_newID;
    QVariant m_value;
};

template<class T, class Settle>
platform::Task<void> ActionResult::follow(QPointer<ActionResult> result, platform::Task<T> action, Settle settle,
                                          Describe describe)
{
    Guard guard(result);
    std::optional<Settlement> settlement;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(action);
            settlement = settle();
        } else {
            T value = co_await std::move(action);
            settlement = settle(value);
        }
    } catch (const platform::CancellationError &) {
        settlement = Settlement{Outcome::cancelled, {}, {}, {}};
    } catch (...) {
        settlement = describe(std::current_exception());
    }
    guard.settle(std::move(*settlement));
}

template<class T, class Settle>
ActionResult *ActionResult::start(QObject *owner, QObject *server, platform::Task<T> action, Settle settle,
                                  Describe describe)
{
    auto *result = new ActionResult(owner);
    if (!server) {
        post(result, {Outcome::cancelled, {}, {}, {}});
        return result;
    }
    platform::launch(server, follow<T, Settle>(QPointer<ActionResult>(result), std::move(action), std::move(settle),
                                               describe));
    return result;
}

} // namespace tessel
