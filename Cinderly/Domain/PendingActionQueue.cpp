#include "Cinderly/Domain/PendingActionQueue.h"

#include "Cinderly/Domain/SharedContainer.h"
#include "CinderlyModels/Foundation/JSONValue.h"
#include "Platform/Json/Coders.h"
#include "Platform/PrivateFiles.h"
#include "TesselCore/LogSafeText.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qlockfile.h>
#include <QtCore/qloggingcategory.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

Q_LOGGING_CATEGORY(lcPendingActions, "cinderly.pendingactions")

const QString queueFileName = u"pending-actions.json"_s;
// Tens of thousands of actions; a larger file is not a queue this program wrote.
constexpr qint64 largestQueueBytes = 4 * 1024 * 1024;
// Each holder only reads and writes one small file; waiting longer means something is wrong.
constexpr int queueLockTimeoutMilliseconds = 5000;

// One element of the file: the action when this build can read it, else the element as it stands.
struct QueueEntry
{
    std::optional<PendingAction> action;
    models::JSONValue raw;
};

enum class QueueRead { read, unreadable };

QString queuePath(const QString &container)
{
    return container + u'/' + queueFileName;
}

std::optional<QUuid> entryID(const QueueEntry &entry)
{
    if (entry.action)
        return entry.action->id;
    const std::optional<models::JSONValue> id = entry.raw[u"id"_s];
    const std::optional<QString> text = id ? id->stringValue() : std::nullopt;
    if (!text || text->size() != 36)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(*text);
    return uuid.isNull() ? std::nullopt : std::optional(uuid);
}

// Keeps a file that is not a queue at all under a name of its own, so that the next write cannot
// destroy whatever it holds.
bool moveAside(const QString &container, const QString &path)
{
    const QString aside = container + u"/pending-actions.unreadable-"_s
        + QString::number(millisecondsSince1970(currentDate())) + u".json"_s;
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
        qCWarning(lcPendingActions) << "the pending actions file does not parse and cannot be moved aside:"
                                    << std::strerror(errno);
        return false;
    }
    qCWarning(lcPendingActions).noquote() << "the pending actions file does not parse; kept as"
                                          << tessel::logSafeText(aside);
    return true;
}

// The queue's entries. With `container` given, a file that does not parse is moved aside and reads
// as empty; without, it only reads as empty. None when the file cannot be read at all.
std::optional<QList<QueueEntry>> readQueue(const QString &path, const QString *container)
{
    const platform::PrivateFileRead file = platform::readPrivateFile(path, largestQueueBytes);
    if (file.status == platform::PrivateFileRead::Status::missing)
        return QList<QueueEntry>();
    if (file.status == platform::PrivateFileRead::Status::failed) {
        qCWarning(lcPendingActions).noquote() << "cannot read the pending actions:" << tessel::logSafeText(file.error);
        return std::nullopt;
    }
    QList<QueueEntry> entries;
    try {
        const platform::json::Document document(file.bytes);
        platform::json::ArrayReader elements = document.root().toArray();
        platform::json::Element element;
        while (elements.next(element)) {
            QueueEntry entry;
            try {
                PendingAction action;
                jsonDecode(element, action);
                entry.action = std::move(action);
            } catch (const platform::json::DecodeError &) {
                platform::json::decodeValue(element, entry.raw);
            }
            entries.append(std::move(entry));
        }
    } catch (const platform::json::DecodeError &) {
        if (container && !moveAside(*container, path))
            return std::nullopt;
        return QList<QueueEntry>();
    }
    return entries;
}

bool writeQueue(const QString &path, const QList<QueueEntry> &entries)
{
    platform::json::Writer writer(platform::json::Form::Cinderly);
    QString error;
    try {
        writer.beginArray();
        for (const QueueEntry &entry : entries) {
            if (entry.action)
                jsonEncode(writer, *entry.action);
            else
                platform::json::encodeValue(writer, entry.raw);
        }
        writer.endArray();
    } catch (const platform::json::EncodeError &encodeError) {
        error = QString::fromUtf8(encodeError.what());
    }
    if (error.isEmpty() && platform::writePrivateFile(path, writer.toByteArray(), &error))
        return true;
    qCWarning(lcPendingActions).noquote() << "cannot write the pending actions:" << tessel::logSafeText(error);
    return false;
}

// Runs `body` with the container while holding the queue's lock.
template<class Body>
bool withQueueLock(Body body)
{
    const std::optional<QString> container = usableSharedContainer();
    if (!container)
        return false;
    QLockFile lock(queuePath(*container) + u".lock"_s);
    if (!lock.tryLock(queueLockTimeoutMilliseconds)) {
        qCWarning(lcPendingActions) << "the pending actions stay locked by another program; error" << int(lock.error());
        return false;
    }
    return body(*container);
}

bool removeQueueFile(const QString &path)
{
    QString error;
    if (platform::removePrivateFile(path, &error))
        return true;
    qCWarning(lcPendingActions).noquote() << "cannot remove the pending actions:" << tessel::logSafeText(error);
    return false;
}

// Reads, changes and writes the queue under the lock; an emptied queue removes the file.
template<class Change>
bool changeQueue(Change change)
{
    return withQueueLock([&](const QString &container) {
        const QString path = queuePath(container);
        std::optional<QList<QueueEntry>> entries = readQueue(path, &container);
        if (!entries)
            return false;
        change(*entries);
        return entries->isEmpty() ? removeQueueFile(path) : writeQueue(path, *entries);
    });
}

} // namespace

bool appendPendingAction(const PendingAction &action)
{
    return changeQueue([&](QList<QueueEntry> &entries) { entries.append(QueueEntry{action, {}}); });
}

bool removePendingAction(const QUuid &id)
{
    return changeQueue([&](QList<QueueEntry> &entries) {
        entries.removeIf([&](const QueueEntry &entry) { return entryID(entry) == id; });
    });
}

bool deletePendingActions()
{
    // Unread: whatever the file holds goes, with any file once moved aside, since this clears the
    // signed-in user's local data.
    return withQueueLock([](const QString &container) {
        bool removed = removeQueueFile(queuePath(container));
        const QStringList aside = QDir(container).entryList({u"pending-actions.unreadable-*.json"_s},
                                                            QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : aside)
            removed = removeQueueFile(container + u'/' + name) && removed;
        return removed;
    });
}

QList<PendingAction> readPendingActions()
{
    const std::optional<QString> container = usableSharedContainer();
    if (!container)
        return {};
    QList<PendingAction> actions;
    for (const QueueEntry &entry : readQueue(queuePath(*container), nullptr).value_or(QList<QueueEntry>())) {
        if (entry.action)
            actions.append(*entry.action);
    }
    return actions;
}

} // namespace cinderly
