#pragma once

#include "TesselDiagnostics/DiagnosticFile.h"
#include "TesselDiagnostics/SupportAttachment.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

namespace tessel {

// What the diagnostics know of the account, the network and the upload: the only way a diagnostic
// support model reaches them. Used on the main thread; changed() tells that any answer may differ.
class DiagnosticSupportContext : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the service takes diagnostic reports now.
    virtual bool diagnosticsEnabled() const = 0;
    virtual bool isOnline() const = 0;
    virtual bool isSignedIn() const = 0;
    // Who a report is linked to, for display.
    virtual QString accountDescription() const = 0;
    // A reply address to offer; empty when there is none.
    virtual QString accountEmail() const = 0;
    // The first lines of report.txt.
    virtual QString reportHeader() const = 0;
    // Extra named texts for the archive; none unless a context has some.
    virtual platform::Task<QList<SupportAttachment>> attachments();
    // Uploads the archive with the description and reply address; the service's reference.
    virtual platform::Task<QString> submitDiagnostics(DiagnosticFile archive, QString description, QString email) = 0;

Q_SIGNALS:
    void changed();
};

} // namespace tessel
