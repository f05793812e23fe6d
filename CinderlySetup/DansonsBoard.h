#pragma once

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::setup {

// Pit Boss controllers (Dansons boards) advertise under the board's code followed by a dash.
namespace DansonsBoard {

struct Recognition
{
    QString board;
    // Recognised only by the general "PB" pattern, not from the known boards.
    bool unlisted = false;

    bool operator==(const Recognition &) const = default;
};

// The board of an advertised name, or nothing when the device is not a Pit Boss controller.
std::optional<Recognition> recognize(const QString &name);
// The upper-cased text before the first dash; nothing without a dash or when it comes first.
std::optional<QString> boardCode(const QString &controllerID);
// "PBL3-…DEF": the part before the first dash, then the last three characters after it.
QString maskedControllerID(const QString &controllerID);

} // namespace DansonsBoard

} // namespace cinderly::setup
