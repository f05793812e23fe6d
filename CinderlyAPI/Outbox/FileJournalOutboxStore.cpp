#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"

#include "CinderlyAPI/Outbox/OutboxFiles.h"
#include "CinderlyAPI/Outbox/OutboxLog.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include "Platform/PrivateFiles.h"

#include "TesselCore/DomainError.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

const QString journalQueueFileName = u"queue.json"_s;

} // namespace

QString FileJournalOutboxStore::queuePath() const
{
    return m_directory + u'/' + journalQueueFileName;
}

QString FileJournalOutboxStore::lockPath() const
{
    return m_directory + u".lock"_s;
}

QString FileJournalOutboxStore::photoPath(const QString &name) const
{
    if (!PendingPhoto::isOutboxFileName(name)) {
        outboxLog().error(u"Refused a journal outbox file name the outbox does not make: "_s + tessel::logSafeText(name));
        throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteInvalidFileName);
    }
    return m_directory + u'/' + name;
}

std::vector<PendingEntry> FileJournalOutboxStore::load()
{
    if (!QFileInfo::exists(m_directory))
        return {};
    // A stand-in for the folder or the container is set aside with what it held, and said once.
    m_setAside = outboxfiles::preparePrivateFolder(m_directory);
    // No lock: a write replaces the file in one step, and a reader waiting on a stuck writer
    // would leave the outbox unreadable for no reason.
    const std::optional<QByteArray> bytes = outboxfiles::readQueueFile(lockPath(), queuePath(), m_queueLimit, m_setAside);
    if (!bytes)
        return {};
    try {
        return models::CinderlyJSON::decode<std::vector<PendingEntry>>(*bytes);
    } catch (const platform::json::DecodeError &) {
        // Kept for support rather than blocking every note for good; its photo files stay too.
    }
    outboxfiles::SetAsideQueue aside = outboxfiles::setAsideQueueFile(lockPath(), queuePath(), *bytes, m_queueLimit);
    if (aside.replacedBy)
        return models::CinderlyJSON::decode<std::vector<PendingEntry>>(*aside.replacedBy);
    m_setAside = std::move(aside.setAside);
    return {};
}

void FileJournalOutboxStore::save(const std::vector<PendingEntry> &entries)
{
    outboxfiles::writeQueueFile(m_directory, lockPath(), queuePath(), models::CinderlyJSON::encode(entries), m_queueLimit);
}

void FileJournalOutboxStore::writeFile(const QByteArray &bytes, const QString &name)
{
    outboxfiles::writeFile(m_directory, photoPath(name), bytes, maxPhotoFileBytes,
                           tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteUnknown));
}

QByteArray FileJournalOutboxStore::readFile(const QString &name)
{
    return outboxfiles::readExistingFile(photoPath(name), maxPhotoFileBytes);
}

void FileJournalOutboxStore::removeFile(const QString &name)
{
    if (PendingPhoto::isOutboxFileName(name))
        platform::removePrivateFile(m_directory + u'/' + name);
}

void FileJournalOutboxStore::removeAll()
{
    try {
        outboxfiles::withLock(lockPath(), [&] {
            if (!outboxfiles::removeFolder(m_directory))
                outboxLog().error(u"Some of the journal outbox could not be removed."_s);
        });
    } catch (const std::exception &) {
        // Logged where the lock was refused; removing is best effort.
    }
}

QStringList FileJournalOutboxStore::fileNames() const
{
    QStringList names = QDir(m_directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                    QDir::Unsorted);
    names.removeAll(journalQueueFileName);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace cinderly::api
