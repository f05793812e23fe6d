/*
 * Passes an address on to DesktopOpener only if it is valid and its scheme is https, and otherwise
 * answers false.
 */
#include "TesselUI/DesktopLinks.h"

#include "TesselUI/DesktopOpener.h"

using namespace Qt::StringLiterals;

namespace tessel {

DesktopLinks::DesktopLinks(QObject *parent) : QObject(parent) {}

bool DesktopLinks::open(const QUrl &url) const
{
    return url.isValid() && url.scheme() == u"https"_s && DesktopOpener::openUrl(url);
}

} // namespace tessel

#include "moc_DesktopLinks.cpp"
