#pragma once

#include "Platform/WholeFileWrite.h"

#include <QtCore/qhash.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// Typed preferences kept in one JSON file: each change rewrites the whole file and renames it into
// place, so a crash never leaves half a file. The file may be a symbolic link to a regular file of
// this user, as dotfile managers keep it: it is read from the link's target, and a save writes the
// new file beside the target and renames it over the target, so that the link stays. A file read
// whole that does not parse is kept as "<name>.unreadable-<time>.json" beside it (behind a link, a
// copy of it) before the store starts empty; one that could not be read (a folder, a pipe, a link
// to anything but a file of this user, a file past largestEarlierFileBytes) is left alone and
// nothing is saved over it. No save writes more than largestFileBytes, which a load reads: a change
// that would is refused and its value not kept. A value stored as one type reads as absent when
// asked for as another. A change the disk refused stays in memory and goes to the file with the
// next save. Safe to use from any thread.
class UserDefaults
{
public:
    // Far more than this program ever keeps here; no save writes a larger file.
    static constexpr qint64 largestFileBytes = 16 * 1024 * 1024;
    // The support drafts, the one kind of value that grows with what the user writes, share at most
    // this much of the file as it holds them (their JSON escaped there a second time), so that no
    // number of drafts keeps a setting from being saved. A draft that would take them past it is
    // refused (problem() tooLarge, largestBytes this bound) and its earlier value kept.
    static constexpr qint64 largestDraftsBytes = 8 * 1024 * 1024;
    // Every key that begins with it holds a draft: "Tessel.support.draft.".
    static QString draftKeyPrefix();
    // Builds before the drafts' bound wrote larger files. Such a file, up to this size, is read once:
    // the drafts past their bound are kept in "<name>.drafts-<time>.json" beside it, every other
    // key stays, and the rest is saved within largestFileBytes. A file whose drafts alone pass
    // their bound is handled so too.
    static constexpr qint64 largestEarlierFileBytes = 64 * 1024 * 1024;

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

    // Each setter keeps the value in memory and says whether the file was written and why not; what
    // the disk refused goes to the file with the next save. A value that would take the file past
    // largestFileBytes, or the drafts past theirs, is not kept at all (problem() tooLarge), so that
    // it holds back no later change.
    FileWriteResult setBool(const QString &key, bool value);
    FileWriteResult setDouble(const QString &key, double value);
    FileWriteResult setInteger(const QString &key, qint64 value);
    FileWriteResult setString(const QString &key, const QString &value);
    FileWriteResult setStringList(const QString &key, const QStringList &value);
    FileWriteResult remove(const QString &key);

private:
    FileWriteResult storeLocked(const QString &key, const QJsonValue &value);
    FileWriteResult saveLocked() const;
    qint64 draftBytesLocked() const;

    const QString m_filePath;
    mutable std::mutex m_mutex;
    QJsonObject m_values;
    // What each draft takes of the file, by key.
    QHash<QString, qint64> m_draftBytes;
    bool m_writable = true;
};

} // namespace platform
