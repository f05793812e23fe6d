/*
 * Writes a queue file, then takes the folder or the file away from the current user, and undoes
 * both in restore(), which the destructor also calls.
 */
#include "Support/UnreadableQueue.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace apitest {

UnreadableQueue::UnreadableQueue(const QString &folder, const QByteArray &queued) : m_folder(folder)
{
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/queue.json"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(queued) == queued.size());
    file.close();
    // The new owner must differ from the current user, so 65534 itself hands the folder to 65533.
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    if (::chown(QFile::encodeName(folder).constData(), other, other) != 0) {
        EXPECT_EQ(::chmod(QFile::encodeName(file.fileName()).constData(), 0), 0);
    }
}

void UnreadableQueue::restore()
{
    // The flag turns true on the first call, so the destructor does nothing after an explicit
    // restore().
    if (std::exchange(m_restored, true))
        return;
    (void)::chown(QFile::encodeName(m_folder).constData(), ::geteuid(), ::getegid());
    (void)::chmod(QFile::encodeName(m_folder + QStringLiteral("/queue.json")).constData(), 0600);
}

} // namespace apitest
