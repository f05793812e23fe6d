#pragma once

// What `cinderly --intent` and `cinderly --shortcut` do before any application object is made.
//
//   cinderly --intent <Method> [argument...]   one intent of com.halvo.Cinderly.Intents, its
//                                              arguments in the method's order (an empty text for
//                                              one that is not set); performed by the running
//                                              Cinderly, else without a model (IntentsWithoutModel.h)
//   cinderly --shortcut <name>                 one of the desktop's shortcuts (AppShortcuts.h):
//                                              handed to the running Cinderly; with none running the
//                                              quick note is queued, and the others start Cinderly
//
// The answer goes to standard output, a failure's sentence to standard error.

#include "Cinderly/Scenes/Intents.h"

#include <QtCore/qstringlist.h>

#include <functional>
#include <optional>

namespace cinderly {

// Whether the arguments (without the program's name) are such a command.
bool isIntentCommand(const QStringList &arguments);

// The intent of `--intent`'s arguments (the method, then its arguments); none with the reason.
std::optional<Intent> intentOfCommandLine(const QStringList &arguments, QString *problem);

// Runs the command in a process without a QCoreApplication yet; the exit status, or none when
// Cinderly must start and run the shortcut it names itself (`shortcut` is then set).
// A shortcut performed here also shows its answer through `show` (the desktop's notification):
// started from a desktop entry's action it has no terminal to print to.
std::optional<int> runIntentCommand(int argc, char **argv, QString *shortcut,
                                    const std::function<void(const QString &answer)> &show = {});

} // namespace cinderly
