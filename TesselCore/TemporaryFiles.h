#pragma once

#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

#include <optional>

namespace tessel {

// The folder the framework writes temporary files to, and private working folders inside it.
// The folder is TMPDIR when it names a writable folder, otherwise this user's private temporary
// folder. A preferred folder can be passed to resolve(); this platform has none of its own.
struct TemporaryFiles
{
    struct Location
    {
        QString directory;
        std::optional<QString> fallbackReason; // why the preferred folder was not used

        bool operator==(const Location &) const = default;
    };

    using Environment = QHash<QString, QString>;

    // Decided afresh on every read; a fallback reason is logged once per distinct text.
    static QString root();
    // A new empty folder "<prefix>-<UUID>" with mode 0700 in base (or root()). Throws DomainError;
    // a prefix that is empty, "." or "..", holds "/" or a zero character, or is longer than 100
    // UTF-8 bytes fails with the file domain's invalid-name code without touching the disk.
    static QString makeDirectory(const QString &prefix, const std::optional<QString> &base = std::nullopt);

    static Location resolve(const std::optional<QString> &preferred, const Environment &environment,
                            const QString &systemTemporary);

    // Steps of the above.
    static std::optional<QString> preferredDirectory();
    static QString fallbackDirectory(const Environment &environment, const QString &systemTemporary);
    // Creates the folder (mode 0700, with parents) and checks it is writable; throws DomainError.
    static void prepare(const QString &folder);
    static bool isWritableDirectory(const QString &folder);
};

} // namespace tessel
