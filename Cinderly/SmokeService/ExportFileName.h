#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// "Cinderly-2025-03-07-pork-butt.json": the smoke's start date in UTC (its summary's start, else
// its anchor time, else `now` without a smoke) and its title as a slug of letters, digits and
// single hyphens ("smoke" when nothing is left). The slug holds no separator or dot, so the name
// cannot leave the folder it is written into.
QString exportFileName(const std::optional<Smoke> &smoke, const QString &fileExtension, Date now);

// The title as the file name carries it: lower case, every run of other characters one hyphen.
QString exportSlug(const QString &title);

} // namespace cinderly
