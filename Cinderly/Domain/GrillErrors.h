#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// The title of an error code a grill reports; codes match exactly, letter case included.
// "Error code " and the code for one not in the table.
QString grillErrorTitle(const QString &code);

// None for no list, "No errors reported" for an empty one, else the titles in order joined by ", ".
std::optional<QString> grillErrorsText(const std::optional<QList<QString>> &codes);

} // namespace cinderly
