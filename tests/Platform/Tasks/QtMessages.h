/*
 * Swaps in a Qt message handler for the object's lifetime and collects warnings and worse, leaving
 * out debug and info messages. The handler finds its list through one static pointer, so only one
 * instance may live at a time.
 */
#pragma once

#include <QtCore/qlogging.h>
#include <QtCore/qstringlist.h>

namespace taskstest {

// Every message Qt logs while it lives, of any category.
class QtMessages
{
public:
    QtMessages() : m_previous(qInstallMessageHandler(&QtMessages::collect)) { s_lines = &m_lines; }
    ~QtMessages()
    {
        // Cleared first, so a message that arrives before the old handler is back is dropped.
        s_lines = nullptr;
        qInstallMessageHandler(m_previous);
    }
    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;

    const QStringList &lines() const { return m_lines; }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (s_lines && type != QtDebugMsg && type != QtInfoMsg)
            s_lines->append(message);
    }
    static inline QStringList *s_lines = nullptr;
    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace taskstest
