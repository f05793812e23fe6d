#include "CinderlyWidgets/Views/SmokerWidgetModel.h"

#include "Platform/Json/RawValues.h"

namespace cinderly::widgets {

SmokerWidgetModel::SmokerWidgetModel(QObject *parent)
    : QObject(parent)
{
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(answerShown);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { setAnswer(QString(), false); });
}

void SmokerWidgetModel::setFamily(WidgetFamily family)
{
    if (family == m_family)
        return;
    m_family = family;
    Q_EMIT familyChanged();
    // Only the extra-large widget shows more than the entry's smoker.
    if (m_entry)
        setEntry(*m_entry, m_now, m_zone);
}

void SmokerWidgetModel::setEntry(const SmokerEntry &entry, Date now, const QTimeZone &zone)
{
    std::optional<WidgetMessage> message = widgetMessage(entry);
    WidgetFace face;
    std::optional<QString> link;
    if (entry.smoker) {
        face = WidgetFace(*entry.smoker, entry.snapshot.unit, entry.snapshot.quickMarks, now, zone);
        link = smokerLink(*entry.smoker);
    }
    QVariantList faces;
    if (m_family == WidgetFamily::extraLarge) {
        for (const SmokerSnapshot &smoker : extraLargeSmokers(entry.snapshot))
            faces.append(QVariant::fromValue(WidgetFace(smoker, entry.snapshot.unit, entry.snapshot.quickMarks, now, zone)));
    }
    m_entry = entry;
    m_now = now;
    m_zone = zone;
    // What the views show is all they bind to: an entry that shows the same draws nothing again.
    if (message == m_message && face == m_face && faces == m_faces && link == m_link)
        return;
    m_message = std::move(message);
    m_face = std::move(face);
    m_faces = std::move(faces);
    m_link = std::move(link);
    Q_EMIT entryChanged();
}

void SmokerWidgetModel::showSample(Family family, bool withSmoker)
{
    setFamily(WidgetFamily(family));
    const Date now = currentDate();
    SmokerEntry entry = placeholderEntry(now);
    if (!withSmoker)
        entry.smoker.reset();
    setEntry(entry, now);
}

void SmokerWidgetModel::showAnswer(const IntentAnswer &answer)
{
    if (answer.outcome == IntentAnswer::Outcome::cancelled || answer.dialog.isEmpty())
        return;
    setAnswer(answer.dialog, answer.outcome == IntentAnswer::Outcome::failed);
    m_answerTimer.start();
}

void SmokerWidgetModel::setAnswer(const QString &text, bool failed)
{
    if (text == m_answer && failed == m_answerFailed)
        return;
    m_answer = text;
    m_answerFailed = failed;
    Q_EMIT answerChanged();
}

void SmokerWidgetModel::stepSetpoint(int steps)
{
    if (m_face.valid())
        Q_EMIT setpointStepRequested(m_face.smokerID(), steps);
}

void SmokerWidgetModel::addQuickNote(const QString &kind)
{
    const std::optional<MarkPreset> preset = markPreset(kind);
    if (m_face.valid() && preset)
        Q_EMIT quickNoteRequested(m_face.smokerID(), *preset);
}

void SmokerWidgetModel::openSmoker()
{
    if (m_link)
        Q_EMIT linkOpened(*m_link);
}

void SmokerWidgetModel::configure()
{
    Q_EMIT configureRequested();
}

} // namespace cinderly::widgets

#include "moc_SmokerWidgetModel.cpp"
