/*
 * Writes push tokens as text and finds a build's push environment by searching its provisioning
 * profile for entitlement keys, without parsing the property list. The path overload only reads
 * the file and hands its bytes to the other one.
 */
#include "CinderlyAPI/Core/PushTokens.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

constexpr qsizetype entitlementWindow = 200;

// The 200 characters after the first occurrence of the key, or none without the key.
std::optional<QStringView> windowAfter(QStringView text, QStringView key)
{
    const qsizetype found = text.indexOf(key);
    if (found < 0)
        return std::nullopt;
    // Limited to what remains, since first() must not ask for more: a key that ends 50 characters
    // before the end of the text gives 50.
    return text.sliced(found + key.size()).first(std::min(entitlementWindow, text.size() - found - key.size()));
}

} // namespace

QString PushTokens::hexString(const QByteArray &token)
{
    return QString::fromLatin1(token.toHex());
}

models::APNsEnvironment PushTokens::apnsEnvironment(const QString &bundlePath)
{
    QFile profile(QDir(bundlePath).filePath(u"Contents/embedded.provisionprofile"_s));
    if (!profile.open(QIODevice::ReadOnly))
        return models::APNsEnvironment::production;
    return apnsEnvironment(profile.readAll());
}

models::APNsEnvironment PushTokens::apnsEnvironment(const QByteArray &profile)
{
    // The signed wrapper turns into replacement characters; the property list inside stays text.
    const QString text = QString::fromUtf8(profile);
    const QString development = u"<string>development</string>"_s;
    // The opening tag is part of the key, so this search does not match inside the longer key
    // below. A window with neither value falls through to that key.
    if (const auto window = windowAfter(text, u"<key>aps-environment</key>")) {
        if (window->contains(development))
            return models::APNsEnvironment::development;
        if (window->contains(u"<string>production</string>"))
            return models::APNsEnvironment::production;
    }
    const auto fallback = windowAfter(text, u"<key>com.apple.developer.aps-environment</key>");
    return fallback && fallback->contains(development) ? models::APNsEnvironment::development
                                                       : models::APNsEnvironment::production;
}

} // namespace cinderly::api
