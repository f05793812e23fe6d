#pragma once

// The intents on the session bus. The running application owns the name "com.halvo.Cinderly" and
// serves the interface "com.halvo.Cinderly.Intents" at the object "/com/halvo/Cinderly"; a program
// that wants an intent performed (the widget program, `cinderly --intent`) calls it there, and when
// no process owns the name, or the owner does not serve the interface, performs it without a model
// itself (IntentsWithoutModel.h). The setpoint step, an intent that opens the application, is the
// one call that lets the bus start Cinderly from its installed service file; every other call is
// sent with auto-start off, so that it keeps its path without a model.
//
// Methods (a parameter that is not set is the empty text; an entity parameter carries the entity's
// id; texts longer than 1024 characters are refused):
//
//   AddMark(s preset, s item, s smoker) -> (s dialog)        preset: the option's raw value,
//                                                            "on-smoker" … "served"
//   MarkWrapped(s item) -> (s dialog)
//   MarkPulled(s item) -> (s dialog)
//   StepSetpoint(s smokerID, x steps) -> ()
//   CheckCook(s item, s smoker) -> (s dialog, s smokerID)    smokerID: the smoker answered about,
//                                                            for the card drawn from the snapshot
//   SetGrillTemperature(x temperature, s smoker) -> (s dialog)
//   StopMonitoring(s smoker) -> (s dialog)
//   ExtendCook(s smoker) -> (s dialog)
//   StartMonitoring(s smoker) -> (s dialog)
//
// A method that asks the user first (SetGrillTemperature, StopMonitoring) answers with a delayed
// reply once the user has; callers wait up to 10 minutes for those, 25 seconds for the others.
//
// Errors:
//   com.halvo.Cinderly.Intents.Error.Failed     the intent failed; the message is the sentence to
//                                               show, as it stands ("Open Cinderly to do this.")
//   com.halvo.Cinderly.Intents.Error.Cancelled  the user declined the confirmation; show nothing
//   org.freedesktop.DBus.Error.InvalidArgs      arguments that are not the method's (an unknown
//                                               preset, an overlong text)
//
// The server decodes a call with intentOfCall(), has the application model perform the intent,
// and answers with replyMessage(); the callers use sendIntent().

#include "Cinderly/Scenes/Intents.h"

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusmessage.h>

#include <chrono>
#include <functional>
#include <optional>

namespace cinderly::intentsBus {

QString serviceName();
QString objectPath();
QString interfaceName();
QString failedError();
QString cancelledError();
// The interface as introspection XML, for a server that answers Introspect itself.
QString introspection();

// The longest text argument a server accepts.
inline constexpr qsizetype longestText = 1024;
// How long a caller waits for the answer.
std::chrono::milliseconds answerTimeout(const Intent &intent);

// The call that asks the application for the intent.
QDBusMessage callMessage(const Intent &intent);
// The call that hands a later start's arguments to the running application; it never starts one.
QDBusMessage activateCall(const QStringList &arguments);
// The intent a received call asks for; none when it is no method of the interface or its arguments
// do not fit (the server then answers InvalidArgs or UnknownMethod).
std::optional<Intent> intentOfCall(const QDBusMessage &call);
// The reply, or the error, that carries an answer back.
QDBusMessage replyMessage(const QDBusMessage &call, const IntentAnswer &answer);

// The answer a reply to `callMessage(intent)` carries; none when it says that nobody performs
// intents on the bus (no owner of the name, or an owner without the interface), so the caller
// performs the intent without a model.
std::optional<IntentAnswer> answerOfReply(const Intent &intent, const QDBusMessage &reply);

// Asks the running application without blocking; without one the intent is performed without a
// model. `answered` runs once, on the event loop, and never after `context` is gone.
void sendIntent(QDBusConnection bus, const Intent &intent, QObject *context,
                std::function<void(const IntentAnswer &)> answered);

} // namespace cinderly::intentsBus
