/*
 * Derives the button's hint from the kind first and the destination second, so an Open action for
 * the store falls through to "Opens App Store".
 */
#include "TesselCore/OurAppAction.h"

using namespace Qt::StringLiterals;

namespace tessel {

QString OurAppAction::hint() const
{
    if (std::holds_alternative<StoreSheet>(kind) || std::holds_alternative<OpenOrShowCode>(kind))
        return u"Shows the app in the App Store"_s;
    if (std::holds_alternative<QRCode>(kind))
        return u"Shows a code to scan with your iPhone or iPad"_s;
    if (destination == OurAppDestination::website)
        return u"Opens the website"_s;
    return u"Opens "_s + title(destination);
}

} // namespace tessel
