#include "Cinderly/MainWindow/DashboardText.h"

#include <QtCore/qlocale.h>

namespace cinderly {

QString DashboardText::contentState(bool smokesLoaded, const QVariant &loadProblem, bool sessionExpired)
{
    // Nothing of the account loads while its session has expired: an empty dashboard would claim
    // an empty account.
    if (sessionExpired)
        return QStringLiteral("expired");
    if (smokesLoaded)
        return QStringLiteral("loaded");
    return loadProblem.isValid() && !loadProblem.isNull() ? QStringLiteral("failed") : QStringLiteral("loading");
}

QString DashboardText::quickLinkLabel(int count, const QString &title)
{
    return QString::number(count) + u' ' + title.toLower();
}

QString DashboardText::count(int count)
{
    return QLocale().toString(count);
}

QString DashboardText::nextSmokeTitle(int upcoming, int active, int past)
{
    return upcoming + active + past > 0 ? QStringLiteral("What's going on next?") : QStringLiteral("Good food starts with a plan.");
}

QString DashboardText::grillCaption(const QString &cookState)
{
    return cookState == u"offline" ? QStringLiteral("last grill reading") : QStringLiteral("Grill");
}

} // namespace cinderly

#include "moc_DashboardText.cpp"
