/*
 * Registers itself as QDesktopServices' handler for one scheme and lists what arrives.
 */
#include "TestSupport/RecordingBrowser.h"

#include <QtGui/qdesktopservices.h>

namespace testsupport {

RecordingBrowser::RecordingBrowser(QString scheme)
    : m_scheme(std::move(scheme))
{
    // The slot is found by name at run time, so renaming open() compiles but breaks this.
    QDesktopServices::setUrlHandler(m_scheme, this, "open");
}

RecordingBrowser::~RecordingBrowser()
{
    QDesktopServices::unsetUrlHandler(m_scheme);
}

void RecordingBrowser::open(const QUrl &url)
{
    opened.append(url);
}

} // namespace testsupport

#include "moc_RecordingBrowser.cpp"
