#pragma once

#include "TesselPromo/AppIcon.h"

#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

#include <optional>

namespace tessel {

// The icons of promoted apps, each downloaded once per process and shared by every card that asks
// while it downloads. Icons come only over https (plain http on loopback, for the development
// service), at most 2 MiB, as PNG or JPEG of at most largestSide pixels a side, and are decoded once
// through the decode of photos (Platform/ImageDecode/ImageDecoder.h), straight to a thumbnail, on
// a worker. Failures are not remembered: the next lookup
// downloads again. Main thread only.
class AppIconCache final : public QObject
{
public:
    static constexpr qint64 maximumDownloadBytes = 2 * 1024 * 1024;
    static constexpr int imageSide = 256;
    static constexpr int glowSide = 48;
    // Refused before decoding when larger: no icon needs more.
    static constexpr int largestSide = 4096;

    AppIconCache() = default;

    // The process's cache, never released.
    static AppIconCache &shared();

    platform::Task<std::optional<AppIcon>> icon(QUrl url);
    // The icons loaded so far, to show one without waiting.
    const QHash<QUrl, AppIcon> &icons() const { return m_icons; }

    // The icon and glow of image bytes; none when they are not an image the limits allow.
    static std::optional<AppIcon> decode(const QByteArray &bytes);
    // A blurred (sigma 6, edges extended), more saturated (x1.35) picture of a small icon.
    static QImage glow(const QImage &icon);

private:
    static platform::Task<std::optional<AppIcon>> download(QUrl url);

    QHash<QUrl, AppIcon> m_icons;
    QHash<QUrl, platform::SharedResult<std::optional<AppIcon>>> m_reads;

    platform::TaskScope m_tasks{this};
};

} // namespace tessel
