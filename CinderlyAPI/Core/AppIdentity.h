#pragma once

#include "CinderlyAPI/Core/HeaderTable.h"

#include "CinderlyModels/Smokers/ClientKind.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariantmap.h>

namespace cinderly::api {

// The application behind a client's identity headers.
struct AppIdentity
{
    QString bundleID;
    QString appVersion;
    QString build;
    // The distribution channel as the bundle names it; empty when it names none.
    QString channel;
    // "macos" for this application.
    QString platform;
    // The kind of client the service records for devices; not a header.
    models::ClientKind clientKind = models::ClientKind::macos;

    // "TesselDistributionChannel", the key the Tessel identity reads too.
    static QString channelInfoKey();
    // From a bundle's Info values: a missing value, or one that is not text, reads as empty.
    static AppIdentity fromBundle(const QVariantMap &info, const QString &channelKey = channelInfoKey());

    // "X-Tessel-Bundle-ID", "X-Tessel-App-Version", "X-Tessel-Build" and "X-Tessel-Platform", also
    // when empty; "X-Tessel-Channel" only when there is a channel.
    HeaderTable headers() const;

    bool operator==(const AppIdentity &) const = default;
};

size_t qHash(const AppIdentity &identity, size_t seed = 0);

} // namespace cinderly::api
