#pragma once

// A sheet of the smoke page as views pass it: a kind ("addNote", "note", "startedEarlier",
// "setpoint", "target", "autoStop", "editCopy", "timer", "grillPassword", "simulator",
// "addPhotos", "editSchedule", "smokeThisAgain", "editAbout", "logTimes", "addDevice") with its
// payload (preset, noteID, photoID, phaseID, smokerID, cookID, probe, draft, value), or the kind
// alone as a string. Its identity decides whether opening it replaces the sheet on screen.

#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantmap.h>

namespace cinderly {

// The sheet as a map with its kind; an empty map for anything that names no known kind.
QVariantMap smokeSheet(const QVariant &sheet);
// "note-any", "note-view-<note>", "target-<cook>-<probe>", "schedule"...; empty for no sheet.
QString smokeSheetID(const QVariant &sheet);

} // namespace cinderly
