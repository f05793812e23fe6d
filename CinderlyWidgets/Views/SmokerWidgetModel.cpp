/*
 * Turns a timeline entry into what the views bind to: one main face, a list of faces for the
 * extra-large size, and an optional message and link. The central path is setEntry, which the
 * samples and a change of size also go through. Entry, moment and zone are kept so that a new size
 * can rebuild the faces without a new entry. Button presses change nothing here; they leave as
 * signals, and their outcome comes back through showAnswer.
 */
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

// The arguments may be the model's own members, as when setFamily passes them back in. Everything
// is therefore worked out from them before they are stored; clearing m_entry first would destroy
// the entry being read. Without a smoker the main face is a default, invalid one and the link
// stays unset.
void SmokerWidgetModel::setEntry(const SmokerEntry &entry, Date now, const QTimeZone &zone)
{
    std::optional<WidgetMessage> message = widgetMessage(entry);
    WidgetFace face;
    std::optional<QString> link;
    if (entry.smoker) {
        face = WidgetFace(*entry.smoker, entry.snapshot.unit, entry.snapshot.quickMarks, now, zone);
        link = smokerLink(*entry.smoker);
    }
    QList<WidgetFace> faces;
    if (m_family == WidgetFamily::extraLarge) {
        for (const SmokerSnapshot &smoker : extraLargeSmokers(entry.snapshot))
            faces.append(WidgetFace(smoker, entry.snapshot.unit, entry.snapshot.quickMarks, now, zone));
    }
    m_entry = entry;
    m_now = now;
    m_zone = zone;
    // The faces signal only the fields that changed: an entry that shows the same draws nothing.
    m_face.setFace(face);
    setFaces(faces);
    // entryChanged covers just the message and the link; the faces have already signalled for
    // themselves.
    if (message == m_message && link == m_link)
        return;
    m_message = std::move(message);
    m_link = std::move(link);
    Q_EMIT entryChanged();
}

QVariantList SmokerWidgetModel::faces() const
{
    QVariantList faces;
    for (SmokerFace *face : m_faces)
        faces.append(QVariant::fromValue(face));
    return faces;
}

// Reuses the face objects by position, not by smoker, so bindings to them survive a new entry.
// Going from three smokers to two drops the last object, refills the other two and emits
// facesChanged once; with an equal count the list stays silent.
void SmokerWidgetModel::setFaces(const QList<WidgetFace> &faces)
{
    const bool counted = faces.size() != m_faces.size();
    while (m_faces.size() > faces.size())
        m_faces.takeLast()->deleteLater();
    while (m_faces.size() < faces.size())
        m_faces.append(new SmokerFace(this));
    for (qsizetype index = 0; index < faces.size(); ++index)
        m_faces[index]->setFace(faces[index]);
    if (counted)
        Q_EMIT facesChanged();
}

void SmokerWidgetModel::showSample(Family family, bool withSmoker)
{
    // The cast keeps the number, so Family and WidgetFamily must list the sizes in the same order.
    setFamily(WidgetFamily(family));
    const Date now = currentDate();
    SmokerEntry entry = placeholderEntry(now);
    if (!withSmoker)
        entry.smoker.reset();
    setEntry(entry, now);
}

void SmokerWidgetModel::showWaitingSample(Family family)
{
    setFamily(WidgetFamily(family));
    const Date now = currentDate();
    SmokerEntry entry = placeholderEntry(now);
    // Relies on the placeholder entry holding a smoker; there is no check before the dereference.
    for (ProbeSnapshot &probe : entry.smoker->probes) {
        probe.value.reset();
        probe.etaAt.reset();
    }
    entry.smoker->sparkline.clear();
    entry.smoker->startedAt = now - std::chrono::minutes(2);
    setEntry(entry, now);
}

void SmokerWidgetModel::showAnswer(const IntentAnswer &answer)
{
    // An answer with nothing to say leaves an earlier one on show, with its timer running on.
    if (answer.outcome == IntentAnswer::Outcome::cancelled || answer.dialog.isEmpty())
        return;
    setAnswer(answer.dialog, answer.outcome == IntentAnswer::Outcome::failed);
    // Starting a running timer restarts it: a second answer three seconds after the first stays
    // until second seven. This holds for a repeated sentence too, although setAnswer then emits
    // nothing.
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
        Q_EMIT setpointStepRequested(m_face.face().smokerID(), steps);
}

void SmokerWidgetModel::addQuickNote(const QString &kind)
{
    // A kind that yields no preset is dropped without a signal, as is a press while there is no
    // smoker.
    const std::optional<MarkPreset> preset = markPreset(kind);
    if (m_face.valid() && preset)
        Q_EMIT quickNoteRequested(m_face.face().smokerID(), *preset);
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
