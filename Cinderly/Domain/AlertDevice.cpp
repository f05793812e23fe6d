#include "Cinderly/Domain/AlertDevice.h"

#include "Cinderly/Domain/TextRules.h"

namespace cinderly {

QString AlertDevice::clientName() const
{
    static const struct { QStringView code; QStringView name; } names[] = {
        {u"ios", u"iPhone"}, {u"ipados", u"iPad"}, {u"macos", u"Mac"}, {u"tvos", u"Apple TV"}, {u"web", u"Web browser"},
    };
    for (const auto &entry : names) {
        if (entry.code == client)
            return entry.name.toString();
    }
    return client;
}

QString AlertDevice::displayName() const
{
    return trimmingSpacesAndTabs(name).isEmpty() ? clientName() : name;
}

} // namespace cinderly
