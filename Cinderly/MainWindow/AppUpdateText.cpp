#include "Cinderly/MainWindow/AppUpdateText.h"

#include "Platform/BuildInfo.h"

namespace cinderly {

AppUpdateText::AppUpdateText(QObject *parent)
    : QObject(parent)
{
}

void AppUpdateText::setModel(AppUpdates *model)
{
    if (m_model == model)
        return;
    disconnect(m_connection);
    m_model = model;
    if (m_model)
        m_connection = connect(m_model, &AppUpdates::stateChanged, this, &AppUpdateText::read);
    Q_EMIT modelChanged();
    read();
}

void AppUpdateText::read()
{
    Lines next = lines(m_model ? m_model->state() : AppUpdates::State{});
    if (next == m_lines)
        return;
    m_lines = std::move(next);
    Q_EMIT changed();
}

AppUpdateText::Lines AppUpdateText::lines(const AppUpdates::State &state)
{
    Lines lines;
    lines.checking = state.kind == AppUpdates::Kind::checking;
    lines.buttonTitle = lines.checking ? QStringLiteral("Checking for Updates…") : QStringLiteral("Check for Updates");
    switch (state.kind) {
    case AppUpdates::Kind::idle:
    case AppUpdates::Kind::checking:
        break;
    case AppUpdates::Kind::current:
        lines.message = QStringLiteral("This version of Cinderly is up to date.");
        break;
    case AppUpdates::Kind::unreleased:
        lines.message = QStringLiteral("No released version is available yet.");
        break;
    case AppUpdates::Kind::failed:
        lines.message = QStringLiteral("Could not check for updates. Check your connection and try again.");
        break;
    case AppUpdates::Kind::available:
        lines.availableTitle = QStringLiteral("Cinderly ") + state.version + QStringLiteral(" is available.");
        // This desktop has no App Store: the link is a web page in the browser either way.
        if (!state.destination) {
            lines.message = QStringLiteral("The release page link is unavailable. Try the check again later.");
        } else if (state.destination->kind == AppUpdates::Destination::Where::appStore) {
            lines.linkTitle = QStringLiteral("Open Store Page");
        } else {
            // The destination is the release page, not a file: the browser fetches the package,
            // and nothing here looks at it or installs it.
            lines.linkTitle = QStringLiteral("Open Release Page");
            lines.note = QStringLiteral("Download the Linux package from that page. Cinderly does not check the download.");
        }
        break;
    }
    return lines;
}

QString AppUpdateText::appVersionText(const QString &shortVersion, const QString &build)
{
    const QString unknown = QStringLiteral("?");
    return QStringLiteral("Version ") + (shortVersion.isEmpty() ? unknown : shortVersion) + QStringLiteral(" (")
           + (build.isEmpty() ? unknown : build) + QLatin1Char(')');
}

QString AppUpdateText::appVersionText()
{
    return appVersionText(platform::BuildInfo::marketingVersion(), platform::BuildInfo::buildNumber());
}

} // namespace cinderly

#include "moc_AppUpdateText.cpp"
