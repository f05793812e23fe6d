#pragma once

#include "TesselDiagnostics/DiagnosticFile.h"

#include "TesselCore/ClientIdentity.h"

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

#include <optional>

namespace tessel {

// The header of a diagnostic report: who sends it, from which build and device.
struct DiagnosticReport
{
    // "<app> support report", version, channel, model, system, device id, then the extra lines, joined
    // by line feeds. Without a name: the bundle's display name, else its name, else "App".
    static QString text(const std::optional<QString> &appName, const ClientIdentity &identity, const QString &deviceID,
                        const QString &model, const QString &osVersion, const QStringList &extraLines);
    static QString text(const std::optional<QString> &appName, const ClientIdentity &identity, const QString &deviceID,
                        const QString &model, const QString &osVersion, const QStringList &extraLines,
                        const QVariantMap &bundleInfo);

    // Writes the text redacted as UTF-8; DiagnosticArchiveError::tooLarge past the archive limit.
    static DiagnosticFile write(const QString &text, const QString &url);
};

} // namespace tessel
