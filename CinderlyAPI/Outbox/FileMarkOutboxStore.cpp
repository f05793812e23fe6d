#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"

#include "CinderlyAPI/Outbox/OutboxFiles.h"
#include "CinderlyAPI/Outbox/OutboxLog.h"
#include "CinderlyAPI/Outbox/OutboxQueueFull.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include "Platform/PrivateFiles.h"

#include "TesselCore/DomainError.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;

namespace cinderly::api {

QString FileMarkOutboxStore::lockPath() const
{
    return m_url + u".lock"_s;
}

std::vector<PendingMark> FileMarkOutboxStore::load()
{
    const QString folder = QFileInfo(m_url).path();
    if (!QFileInfo::exists(folder))
        return {};
    // A stand-in for the folder or the container is set aside with what it held, and said once.
    m_setAside = outboxfiles::preparePrivateFolder(folder);
    // No lock: a write replaces the file in one step, and a reader waiting on a stuck writer
    // would leave the outbox unreadable for no reason.
    const std::optional<QByteArray> bytes = outboxfiles::readQueueFile(lockPath(), m_url, m_queueLimit, m_setAside);
    if (!bytes)
        return {};
    try {
        return models::CinderlyJSON::decode<std::vector<PendingMark>>(*bytes);
    } catch (const platform::json::DecodeError &) {
        // Kept for support rather than blocking every mark for good.
    }
    outboxfiles::SetAsideQueue aside = outboxfiles::setAsideQueueFile(lockPath(), m_url, *bytes, m_queueLimit);
    if (aside.replacedBy)
        return models::CinderlyJSON::decode<std::vector<PendingMark>>(*aside.replacedBy);
    m_setAside = std::move(aside.setAside);
    return {};
}

void FileMarkOutboxStore::save(const std::vector<PendingMark> &marks)
{
    outboxfiles::writeQueueFile(QFileInfo(m_url).path(), lockPath(), m_url, models::CinderlyJSON::encode(marks), m_queueLimit);
}

void FileMarkOutboxStore::clear()
{
    const QByteArray bytes = models::CinderlyJSON::encode(std::vector<PendingMark>());
    const QString folder = QFileInfo(m_url).path();
    outboxfiles::preparePrivateFolder(folder);
    outboxfiles::withLock(lockPath(), [&] {
        outboxfiles::writeFile(folder, m_url, bytes, m_queueLimit, queueFullError());
        // A queue set aside holds the text of the user's marks as much as the queue does.
        QString error;
        if (!platform::removeSetAsideFiles(m_url, &error)) {
            outboxLog().error(u"A mark queue that was set aside could not be removed: "_s + tessel::logSafeText(error));
            throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteUnknown);
        }
    });
    m_setAside.reset();
}

} // namespace cinderly::api
