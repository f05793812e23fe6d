/*
 * Keeps the wanted sheets' names in the order of asking and signals only when the first one
 * changes.
 */
#include "Cinderly/MainWindow/SheetQueue.h"

namespace cinderly {

SheetQueue::SheetQueue(QObject *parent)
    : QObject(parent)
{
}

void SheetQueue::want(const QString &name, bool wanted)
{
    // Asking twice keeps a name's place, and withdrawing a waiting one leaves the first as it was.
    const QString before = current();
    if (wanted && !m_wanted.contains(name))
        m_wanted.append(name);
    else if (!wanted)
        m_wanted.removeAll(name);
    if (current() != before)
        Q_EMIT currentChanged();
}

} // namespace cinderly

#include "moc_SheetQueue.cpp"
