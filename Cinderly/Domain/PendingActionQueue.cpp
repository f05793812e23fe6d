#include "Cinderly/Domain/PendingActionQueue.h"

#include "Cinderly/Domain/SharedContainer.h"
#include "Platform/Json/ArrayText.h"
#include "Platform/FileLock.h"
#include "Platform/Json/Coders.h"
#include "Platform/PrivateFiles.h"
#include "Platform/WholeFileWrite.h"
#include "TesselCore/LogSafeText.h"

#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>

#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

Q_LOGGING_CATEGORY(lcPendingActions, "cinderly.pendingactions")

const QString queueFileName = u"pending-actions.json"_s;
// No append makes a larger file: one is not a queue this program wrote.
constexpr qint64 largestQueueBytes = largestPendingActionsBytes;
constexpr platform::StoreFileLimit queueFile{largestQueueBytes};
// Each holder only reads and writes one small file; waiting longer means something is wrong.
constexpr int queueLockTimeoutMilliseconds = 5000;

// One element of the file: the action when this build can read it, else the element's text as it
// stands, written back byte for byte.
struct QueueEntry
{
    std::optional<PendingAction> action;
    QByteArray raw;
};

QString queuePath(const QString &container)
{
    return container + u'/' + queueFileName;
}

std::optional<QUuid> entryID(const QueueEntry &entry)
{
    if (entry.action)
        return entry.action->id;
    std::optional<QString> text;
    try {
        const platform::json::Document document(entry.raw);
        platform::json::ObjectReader members = document.root().toObject();
        std::string_view key;
        platform::json::Element value;
        while (!text && members.next(key, value)) {
            if (key == "id" && value.type() == platform::json::Element::Type::String)
                text = value.toString();
        }
    } catch (const platform::json::DecodeError &) {
        // Not even its id can be read; it stays where it is.
    }
    if (!text || text->size() != 36)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(*text);
    return uuid.isNull() ? std::nullopt : std::optional(uuid);
}

// Keeps what stands in the queue's place, and is not what it should be, under a name
// of its own, so that the next write cannot destroy whatever it holds.
bool moveAside(const QString &path, const char *what)
{
    QString error;
    const std::optional<QString> aside = platform::setAsideUnreadableFile(path, millisecondsSince1970(currentDate()), &error);
    if (!aside) {
        qCWarning(lcPendingActions).noquote().nospace() << what << ", and cannot be moved aside: " << tessel::logSafeText(error);
        return false;
    }
    qCWarning(lcPendingActions).noquote().nospace() << what << "; kept as " << tessel::logSafeText(*aside);
    return true;
}

// The queue's entries. With `setAside`, what is no queue this program wrote (a file that does not
// parse or is larger than any append makes it, or anything but a regular file) is moved aside and
// reads as empty; without, it only reads as empty. None when the file cannot be read at all.
std::optional<QList<QueueEntry>> readQueue(const QString &path, bool setAside)
{
    struct stat info {};
    const bool found = ::lstat(QFile::encodeName(path).constData(), &info) == 0;
    if (found && (!S_ISREG(info.st_mode) || info.st_size > largestQueueBytes)) {
        if (setAside && !moveAside(path, "the pending actions file is no queue this program wrote"))
            return std::nullopt;
        return QList<QueueEntry>();
    }
    const platform::PrivateFileRead file = queueFile.read(path);
    if (file.status == platform::PrivateFileRead::Status::missing)
        return QList<QueueEntry>();
    if (file.status == platform::PrivateFileRead::Status::failed) {
        qCWarning(lcPendingActions).noquote() << "cannot read the pending actions:" << tessel::logSafeText(file.error);
        return std::nullopt;
    }
    // Split by the grammar alone, so that one element the parser refuses fails only itself.
    const std::optional<std::vector<std::string_view>> elements =
        platform::json::arrayElementTexts(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())));
    if (!elements) {
        if (setAside && !moveAside(path, "the pending actions file does not parse"))
            return std::nullopt;
        return QList<QueueEntry>();
    }
    QList<QueueEntry> entries;
    for (const std::string_view text : *elements) {
        QueueEntry entry;
        try {
            const platform::json::Document document(QByteArrayView(text.data(), qsizetype(text.size())));
            PendingAction action;
            jsonDecode(document.root(), action);
            entry.action = std::move(action);
        } catch (const platform::json::DecodeError &) {
            entry.raw = QByteArray(text.data(), qsizetype(text.size()));
        }
        entries.append(std::move(entry));
    }
    return entries;
}

// How a change of the queue ended.
enum class Change { done, full, failed };

Change writeQueue(const QString &path, const QList<QueueEntry> &entries)
{
    platform::json::Writer writer(platform::json::Form::Cinderly);
    QString error;
    try {
        writer.beginArray();
        for (const QueueEntry &entry : entries) {
            if (entry.action)
                jsonEncode(writer, *entry.action);
            else
                writer.writeRawValue(std::string_view(entry.raw.constData(), std::size_t(entry.raw.size())));
        }
        writer.endArray();
    } catch (const platform::json::EncodeError &encodeError) {
        error = QString::fromUtf8(encodeError.what());
    }
    if (!error.isEmpty()) {
        qCWarning(lcPendingActions).noquote() << "cannot write the pending actions:" << tessel::logSafeText(error);
        return Change::failed;
    }
    const platform::FileWriteResult written = queueFile.write(path, writer.toByteArray());
    // Refused here rather than when read, so that a full queue turns away only the newest action.
    if (written.problem() == platform::FileWriteProblem::tooLarge) {
        qCWarning(lcPendingActions) << "the pending actions would pass" << largestQueueBytes << "bytes; nothing is changed";
        return Change::full;
    }
    if (written)
        return Change::done;
    qCWarning(lcPendingActions).noquote() << "cannot write the pending actions:" << tessel::logSafeText(written.errorString);
    return Change::failed;
}

// Runs `body` with the container while holding the queue's lock.
template<class Body>
Change withQueueLock(Body body)
{
    const std::optional<QString> container = usableSharedContainer();
    if (!container)
        return Change::failed;
    const QString lockPath = queuePath(*container) + u".lock"_s;
    const std::chrono::milliseconds limit(queueLockTimeoutMilliseconds);
    // The system's lock on the file, which a writer killed at any moment cannot leave held; other
    // programs take the same file.
    const platform::FileLock lock =
        platform::FileLock::settingAsideIrregular(lockPath, limit, millisecondsSince1970(currentDate()));
    if (lock.setAside()) {
        qCWarning(lcPendingActions).noquote() << "the pending actions' lock was no regular file; kept as"
                                              << tessel::logSafeText(*lock.setAside());
    }
    if (!lock.isLocked()) {
        qCWarning(lcPendingActions) << "cannot take the pending actions' lock:" << std::strerror(lock.error());
        return Change::failed;
    }
    // A writer killed mid-write leaves its copy of the quick notes beside the queue; no writer is
    // at work while the lock is held.
    QString error;
    if (!platform::removeAbandonedWrites(queuePath(*container), &error))
        qCWarning(lcPendingActions).noquote() << "cannot remove a pending actions file left by a writer:" << tessel::logSafeText(error);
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
template<class Edit>
Change changeQueue(Edit change)
{
    return withQueueLock([&](const QString &container) {
        const QString path = queuePath(container);
        std::optional<QList<QueueEntry>> entries = readQueue(path, true);
        if (!entries)
            return Change::failed;
        change(*entries);
        if (entries->isEmpty())
            return removeQueueFile(path) ? Change::done : Change::failed;
        return writeQueue(path, *entries);
    });
}

} // namespace

PendingActionAppend appendPendingAction(const PendingAction &action)
{
    switch (changeQueue([&](QList<QueueEntry> &entries) { entries.append(QueueEntry{action, {}}); })) {
    case Change::done:
        return {PendingActionAppend::Outcome::queued};
    case Change::full:
        return {PendingActionAppend::Outcome::full};
    case Change::failed:
        break;
    }
    return {PendingActionAppend::Outcome::failed};
}

bool removePendingAction(const QUuid &id)
{
    return changeQueue([&](QList<QueueEntry> &entries) {
               entries.removeIf([&](const QueueEntry &entry) { return entryID(entry) == id; });
           })
        == Change::done;
}

bool deletePendingActions()
{
    // Unread: whatever the file holds goes, with any file once moved aside, since this clears the
    // signed-in user's local data.
    return withQueueLock([](const QString &container) {
               const bool removed = removeQueueFile(queuePath(container));
               QString error;
               if (!platform::removeSetAsideFiles(queuePath(container), &error)) {
                   qCWarning(lcPendingActions).noquote()
                       << "cannot remove the pending actions set aside:" << tessel::logSafeText(error);
                   return Change::failed;
               }
               return removed ? Change::done : Change::failed;
           })
        == Change::done;
}

QList<PendingAction> readPendingActions()
{
    QList<PendingAction> actions;
    withQueueLock([&](const QString &container) {
        for (const QueueEntry &entry : readQueue(queuePath(container), false).value_or(QList<QueueEntry>())) {
            if (entry.action)
                actions.append(*entry.action);
        }
        return Change::done;
    });
    return actions;
}

} // namespace cinderly
