/*
 * Records the warnings of the "platform.tasks" category by swapping Qt's message handler for the
 * lifetime of a RuntimeWarnings object.
 */
#include "TaskTestSupport.h"

#include <cstring>

namespace taskstest {

namespace {
// Qt takes a plain function as handler, so the collecting object is reached through this pointer;
// only one can collect at a time.
RuntimeWarnings *g_active = nullptr;
}

RuntimeWarnings::RuntimeWarnings()
    : m_previous(qInstallMessageHandler(&RuntimeWarnings::handler))
{
    g_active = this;
}

RuntimeWarnings::~RuntimeWarnings()
{
    g_active = nullptr;
    qInstallMessageHandler(m_previous);
}

void RuntimeWarnings::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_active && type == QtWarningMsg && context.category && std::strcmp(context.category, "platform.tasks") == 0)
        g_active->m_messages.append(message);
}

} // namespace taskstest
