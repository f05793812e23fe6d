#pragma once

#include <QtCore/qjsonobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// Typed preferences kept in one JSON file: each change rewrites the whole file and renames it into
// place, so a crash never leaves half a file. A file read whole that does not parse is set aside as
// "<name>.unreadable-<time>.json" before the store starts empty; one that could not be read (a
// link, a folder, a pipe, anything but a regular file, or one past largestFileBytes) is left alone
// and nothing is saved over it. A value stored as one type reads
// as absent when asked for as another. Safe to use from any thread.
class UserDefaults
{
public:
    // Far more than this program ever keeps here; a larger file is not one it wrote.
    static constexpr qint64 largestFileBytes = 16 * 1024 * 1024;

    // The application's own store under the XDG config folder, created on first use.
    static std::shared_ptr<UserDefaults> standard();

    // A store over the given file; an empty path keeps the values in memory only (tests). While a
    // file that could not be read, or a damaged one that could not be set aside, stands in its
    // place, values are kept in memory and every save fails.
    explicit UserDefaults(QString filePath = {});

    QString filePath() const;

    bool contains(const QString &key) const;
    // Every key that holds a value, in no particular order.
    QStringList keys() const;
    std::optional<bool> boolValue(const QString &key) const;
    std::optional<double> doubleValue(const QString &key) const;
    // Only a number without a fraction that fits 64 bits counts as an integer.
    std::optional<qint64> integerValue(const QString &key) const;
    std::optional<QString> stringValue(const QString &key) const;
    // An array of strings; an array holding anything else reads as absent.
    std::optional<QStringList> stringListValue(const QString &key) const;

    // Each setter keeps the value in memory and returns whether the file was written.
    bool setBool(const QString &key, bool value);
    bool setDouble(const QString &key, double value);
    bool setInteger(const QString &key, qint64 value);
    bool setString(const QString &key, const QString &value);
    bool setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);

private:
    bool storeLocked(const QString &key, const QJsonValue &value);
    bool saveLocked() const;

    const QString m_filePath;
    mutable std::mutex m_mutex;
    QJsonObject m_values;
    bool m_writable = true;
};

} // namespace platform
