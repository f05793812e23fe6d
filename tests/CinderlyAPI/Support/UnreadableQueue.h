#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

namespace apitest {

// A queue in an outbox folder that this user cannot read: the folder handed to another user where
// the runner may, else the file's permissions taken away. (Anything but a folder in the folder's
// place is set aside, so it no longer serves.) Gives everything back when it goes, or at restore().
class UnreadableQueue
{
public:
    UnreadableQueue(const QString &folder, const QByteArray &queued);
    ~UnreadableQueue() { restore(); }
    UnreadableQueue(const UnreadableQueue &) = delete;
    UnreadableQueue &operator=(const UnreadableQueue &) = delete;

    // The folder and the file are this user's to read again.
    void restore();

private:
    QString m_folder;
    bool m_restored = false;
};

} // namespace apitest
