/*
 * Builds the texts of the About window: the static paragraphs() works on whatever identifier and
 * page it is given, and the two property getters feed in this build's own values.
 */
#include "Cinderly/Scenes/AboutCredits.h"

#include "Cinderly/App/AppTessel.h"

#include "Platform/BuildInfo.h"

using namespace Qt::StringLiterals;

namespace cinderly {

QStringList AboutCredits::paragraphs(const QString &bundleIdentifier, const QUrl &releasePage)
{
    // "com.halvo.Cinderly" names the maker's domain backwards.
    const QStringList parts = bundleIdentifier.split(u'.');
    // "com.halvo.Cinderly" gives "halvo.com"; an identifier without a dot gives an empty text,
    // which the loop below leaves out.
    const QString maker = parts.size() >= 2 ? parts[1].toLower() + u'.' + parts[0].toLower() : QString();
    QStringList domains;
    for (const QString &domain : {maker, releasePage.host().toLower()}) {
        // A release page on the maker's own domain would repeat it, so the paragraph then names
        // one domain instead of two.
        if (!domain.isEmpty() && !domains.contains(domain))
            domains.append(domain);
    }
    domains.append(u"Privacy Policy"_s);
    return {
        domains.join(u" \u00B7 "_s),
        u"Grill model data is adapted from an open-source catalogue of Pit Boss controllers and used under the Apache License 2.0."_s,
        u"Cinderly is not affiliated with or endorsed by Pit Boss or Dansons. Product names are trademarks of their owners."_s,
    };
}

QStringList AboutCredits::deploymentParagraphs() const
{
    return paragraphs(platform::BuildInfo::bundleIdentifier(), AppBuildConfiguration::releasePage());
}

QString AboutCredits::versionText() const
{
    return u"Version "_s + platform::BuildInfo::marketingVersion() + u" ("_s + platform::BuildInfo::buildNumber() + u')';
}

} // namespace cinderly

#include "moc_AboutCredits.cpp"
