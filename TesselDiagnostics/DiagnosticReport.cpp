/*
 * Builds the opening text of a support report and stores such a text as a file. The shorter text()
 * fetches the info dictionary and hands over to the longer one, which takes it as an argument.
 * write() is a separate step that encodes a finished text, checks its size and creates the file;
 * text() itself returns the values unredacted.
 */
#include "TesselDiagnostics/DiagnosticReport.h"

#include "TesselDiagnostics/DiagnosticArchive.h"
#include "TesselDiagnostics/DiagnosticArchiveError.h"

#include "Platform/BuildInfo.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// A missing key and a value of another type both give none, so the caller moves on to its next
// fallback.
std::optional<QString> bundleText(const QVariantMap &info, const QString &key)
{
    const auto found = info.constFind(key);
    if (found == info.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

} // namespace

QString DiagnosticReport::text(const std::optional<QString> &appName, const ClientIdentity &identity,
                               const QString &deviceID, const QString &model, const QString &osVersion,
                               const QStringList &extraLines)
{
    return text(appName, identity, deviceID, model, osVersion, extraLines, platform::BuildInfo::infoDictionary());
}

QString DiagnosticReport::text(const std::optional<QString> &appName, const ClientIdentity &identity,
                               const QString &deviceID, const QString &model, const QString &osVersion,
                               const QStringList &extraLines, const QVariantMap &bundleInfo)
{
    // A name that is set wins, even an empty one. Without it, a bundle holding just CFBundleName
    // "Demo" gives "Demo support report".
    const QString name = appName ? *appName
                                 : bundleText(bundleInfo, u"CFBundleDisplayName"_s)
                                       .value_or(bundleText(bundleInfo, u"CFBundleName"_s).value_or(u"App"_s));
    QStringList lines{name + u" support report"_s,
                      u"Version: "_s + identity.version + u" ("_s + identity.build + u')',
                      u"Channel: "_s + identity.channel.rawValue,
                      u"Model: "_s + model,
                      u"OS: "_s + osVersion,
                      u"Device ID: "_s + deviceID};
    lines += extraLines;
    return lines.join(u'\n');
}

DiagnosticFile DiagnosticReport::write(const QString &text, const QString &url)
{
    // The limit counts encoded bytes, not characters, so the text is encoded first. Exactly
    // maximumBytes still passes.
    const QByteArray bytes = DiagnosticArchive::encodedText(text, {});
    if (bytes.size() > DiagnosticArchive::maximumBytes)
        throw DiagnosticArchiveError(DiagnosticArchiveError::Case::tooLarge);
    return DiagnosticFile::write(bytes, url);
}

} // namespace tessel
