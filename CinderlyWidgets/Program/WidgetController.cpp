#include "CinderlyWidgets/Program/WidgetController.h"

#include "Cinderly/Scenes/IntentsBus.h"

#include <QtCore/qurl.h>
#include <QtGui/qdesktopservices.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

WidgetController::WidgetController(WidgetConfiguration configuration, Environment environment, QObject *parent)
    : QObject(parent), m_configuration(std::move(configuration)), m_environment(std::move(environment))
{
    m_model.setFamily(m_configuration.size);
    m_timer.setSingleShot(true);
    // Exact: a wake before the entry's moment would only have to sleep again.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WidgetController::wake);
    connect(&m_model, &SmokerWidgetModel::setpointStepRequested, this, &WidgetController::stepSetpoint);
    connect(&m_model, &SmokerWidgetModel::quickNoteRequested, this, &WidgetController::addQuickNote);
    connect(&m_model, &SmokerWidgetModel::linkOpened, this, &WidgetController::openLink);
}

WidgetController::~WidgetController() = default;

Date WidgetController::now() const
{
    return m_environment.now ? m_environment.now() : currentDate();
}

void WidgetController::reload()
{
    m_snapshot = SharedSnapshot::load();
    renew();
}

void WidgetController::renew()
{
    m_timeline = smokerTimeline(m_snapshot, m_configuration.smoker, now());
    show(0);
    schedule();
}

void WidgetController::wake()
{
    const Date at = now();
    if (at >= m_timeline.reloadAfter) {
        // A watched folder has already brought every new snapshot: the one read last is the file's.
        if (snapshotWatched())
            renew();
        else
            reload();
        return;
    }
    qsizetype index = m_shown;
    while (index + 1 < m_timeline.entries.size() && m_timeline.entries[index + 1].date <= at)
        ++index;
    show(index);
    schedule();
}

bool WidgetController::snapshotWatched() const
{
    return m_environment.snapshotWatched && m_environment.snapshotWatched();
}

void WidgetController::show(qsizetype index)
{
    m_shown = index;
    if (index < m_timeline.entries.size()) {
        m_model.setEntry(m_timeline.entries[index], now());
        Q_EMIT entryShown();
    }
}

void WidgetController::schedule()
{
    Date next = m_timeline.reloadAfter;
    if (m_shown + 1 < m_timeline.entries.size()) {
        const Date entry = m_timeline.entries[m_shown + 1].date;
        // Each wake of a process asleep for minutes costs far more than its work: a watched folder
        // leaves the reload to the entry's wake.
        next = snapshotWatched() ? entry : std::min(next, entry);
    }
    m_nextWake = next;
    const auto wait = std::max<std::int64_t>(0, (next - now()).count());
    m_timer.start(int(std::min<std::int64_t>(wait, std::numeric_limits<int>::max())));
}

void WidgetController::setSmoker(const std::optional<QString> &smokerID)
{
    if (smokerID == m_configuration.smoker)
        return;
    m_configuration.smoker = smokerID;
    reload();
    Q_EMIT configurationChanged();
}

void WidgetController::setFamily(WidgetFamily family)
{
    if (family == m_configuration.size)
        return;
    m_configuration.size = family;
    m_model.setFamily(family);
    Q_EMIT configurationChanged();
}

void WidgetController::setPosition(std::int64_t x, std::int64_t y)
{
    if (m_configuration.x == x && m_configuration.y == y)
        return;
    m_configuration.x = x;
    m_configuration.y = y;
    Q_EMIT configurationChanged();
}

void WidgetController::stepSetpoint(const QString &smokerID, int steps)
{
    // The application owns the grill's commands; the widget only asks and never waits for it.
    intentsBus::sendIntent(m_environment.bus.value_or(QDBusConnection::sessionBus()), StepSetpointIntent{smokerID, steps}, this,
                           [this](const IntentAnswer &answer) { m_model.showAnswer(answer); });
}

void WidgetController::addQuickNote(const QString &smokerID, MarkPreset preset)
{
    // A running application adds the note to the smoke at once and answers for it; without one the
    // note waits in the queue for it (the bus never starts it for a note).
    intentsBus::sendIntent(m_environment.bus.value_or(QDBusConnection::sessionBus()), AddMarkIntent::forPreset(preset, smokerID),
                           this, [this](const IntentAnswer &answer) {
                               m_model.showAnswer(answer);
                               if (answer.reloadWidgets)
                                   Q_EMIT reloadAllRequested();
                           });
}

void WidgetController::openLink(const QString &link)
{
    QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

} // namespace cinderly::widgets

#include "moc_WidgetController.cpp"
