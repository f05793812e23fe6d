#pragma once

#include "TestSupport/FileSizeLimit.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace livetest {

// Why a folder for the user's files takes none.
enum class FolderTrouble { diskFull, notPermitted, fileInItsPlace };

// A folder that cannot take a file while this lives, undone when it goes.
class UnwritableFolder
{
public:
    UnwritableFolder(FolderTrouble trouble, const QString &folder)
        : m_trouble(trouble)
        , m_folder(folder)
        , m_parent(QFileInfo(folder).absolutePath())
    {
        switch (trouble) {
        case FolderTrouble::diskFull:
            // As on a full disk: no file of this program may grow at all.
            m_limit.emplace(0);
            break;
        case FolderTrouble::notPermitted:
            QDir().mkpath(folder);
            // Root may write anywhere, but a folder of another user is refused even so; anyone else
            // is refused a folder inside one they may not write.
            if (::chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0) {
                QDir(folder).removeRecursively();
                m_parentLocked = ::chmod(QFile::encodeName(m_parent).constData(), 0500) == 0;
            }
            break;
        case FolderTrouble::fileInItsPlace:
            QDir(folder).removeRecursively();
            QFile file(folder);
            if (file.open(QIODevice::WriteOnly))
                file.write("not a folder");
            break;
        }
    }

    ~UnwritableFolder()
    {
        m_limit.reset();
        if (m_parentLocked)
            ::chmod(QFile::encodeName(m_parent).constData(), 0700);
        if (m_trouble == FolderTrouble::fileInItsPlace)
            QFile::remove(m_folder);
        else if (m_trouble == FolderTrouble::notPermitted)
            QDir(m_folder).removeRecursively();
    }

    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

private:
    FolderTrouble m_trouble;
    QString m_folder;
    QString m_parent;
    std::optional<testsupport::FileSizeLimit> m_limit;
    bool m_parentLocked = false;
};

} // namespace livetest
