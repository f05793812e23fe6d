#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// A named text the caller adds to a diagnostic archive; only the name's last path component is used.
struct SupportAttachment
{
    QString name;
    QString text;

    bool operator==(const SupportAttachment &) const = default;
};

} // namespace tessel
