#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qfile.h>
#include <QtCore/qstring.h>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace platformtest {

// Makes a forked child root of a mount namespace of its own, so that it may mount a file system
// that nobody else sees (a small or read-only one, to meet a full disk or a folder that cannot be
// written even as root). False where the system allows neither this user nor a user namespace.
inline bool enterPrivateMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto put = [](const char *file, const QByteArray &text) {
            QFile map(QString::fromLatin1(file));
            return map.open(QIODevice::WriteOnly) && map.write(text) == text.size();
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !put("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    }
    // Nothing mounted here may reach the test program's namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Mounts a small tmpfs over `folder` in the child's own namespace.
inline bool mountSmallDisk(const QString &folder, const char *size = "size=128k")
{
    return enterPrivateMountNamespace() && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, size) == 0;
}

// Makes the disk mounted over `folder` read-only.
inline bool remountReadOnly(const QString &folder)
{
    return ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// The file fillDisk makes: removing it frees the disk again.
inline QString fillerPath(const QString &folder)
{
    return folder + QStringLiteral("/filler");
}

// Fills the disk mounted over `folder` to its last page, with a file of its own there; false when
// that file cannot be made.
inline bool fillDisk(const QString &folder)
{
    QFile filler(fillerPath(folder));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    return true;
}

// The exit code of a child that could not mount: the test skips.
constexpr int cannotMount = 77;

} // namespace platformtest
