/*
 * Turns the domain records into the flat properties that views read. Each value owns its copy of a
 * record, so it stays as it was when the store moves on, and a view sees a change only through a
 * new value. Enums become their raw strings, instants become milliseconds, and optional fields
 * become variants that can be undefined.
 */
#include "Cinderly/Fleet/SmokeValues.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/FleetStore/StoreValues.h"

#include "Platform/Json/RawValues.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

// m_smoke must stay declared before the other two members: they are initialised in declaration
// order and read it, since the parameter has been moved from by then. Both are worked out once, so
// a later read gives the same answer.
SmokeValue::SmokeValue(Smoke smoke)
    : m_smoke(std::move(smoke))
    , m_status(platform::json::rawValue(smokeStatus(m_smoke)))
    , m_startDate(scriptTime(smokeStartDate(m_smoke)))
{
}

QVariant SmokeValue::rating() const
{
    return scriptValue(m_smoke.rating);
}

QString SmokeValue::serverStatus() const
{
    // The status as the service gave it, which can differ from the one smokeStatus works out for
    // status().
    return platform::json::rawValue(m_smoke.serverStatus);
}

QString SmokeValue::anchor() const
{
    return platform::json::rawValue(m_smoke.anchor);
}

double SmokeValue::anchorAt() const
{
    return scriptTime(m_smoke.anchorAt);
}

QString SmokeValue::reminders() const
{
    return platform::json::rawValue(m_smoke.reminders);
}

int SmokeValue::recordingDeviceCount() const
{
    // For slots that are recording, stopped and recording this is 2, while deviceCount is 3.
    return int(std::count_if(m_smoke.devices.cbegin(), m_smoke.devices.cend(),
                             [](const SmokeDevice &device) { return device.state == DeviceState::recording; }));
}

QVariant SmokeValue::sourceSmokeID() const
{
    return scriptValue(m_smoke.sourceSmokeID);
}

QVariant SmokeValue::coverPhotoID() const
{
    return scriptValue(m_smoke.coverPhotoID);
}

QVariant SmokeValue::coverWidth() const
{
    // Width and height come from one optional, so they are present or undefined together.
    return m_smoke.coverSize ? QVariant(m_smoke.coverSize->width) : QVariant();
}

QVariant SmokeValue::coverHeight() const
{
    return m_smoke.coverSize ? QVariant(m_smoke.coverSize->height) : QVariant();
}

double SmokeValue::createdAt() const
{
    return scriptTime(m_smoke.createdAt);
}

double SmokeValue::updatedAt() const
{
    return scriptTime(m_smoke.updatedAt);
}

QVariant SmokeValue::finishedAt() const
{
    return scriptValue(m_smoke.finishedAt);
}

QVariant SmokeValue::activePhaseName() const
{
    // Undefined in two cases: the smoke has no summary, or its summary names no active phase. The
    // summary must be tested first, as it is optional itself.
    return m_smoke.summary ? scriptValue(m_smoke.summary->activePhaseName) : QVariant();
}

QVariant SmokeValue::activePhaseEndsAt() const
{
    return m_smoke.summary ? scriptValue(m_smoke.summary->activePhaseEndsAt) : QVariant();
}

QVariant SmokeValue::nextPhaseName() const
{
    return m_smoke.summary ? scriptValue(m_smoke.summary->nextPhaseName) : QVariant();
}

QVariant SmokeValue::nextPhaseStartsAt() const
{
    return m_smoke.summary ? scriptValue(m_smoke.summary->nextPhaseStartsAt) : QVariant();
}

QVariant SmokeValue::summaryEndAt() const
{
    // Within a summary the end is always set, so only a missing summary makes this undefined.
    return m_smoke.summary ? QVariant(scriptTime(m_smoke.summary->endAt)) : QVariant();
}

QVariant SmokeValue::match() const
{
    return m_smoke.summary ? scriptValue(m_smoke.summary->match) : QVariant();
}

QString SmokeValue::clockTime(double milliseconds) const
{
    // A NaN or infinity from a script has no whole number to round to, so it gives an empty text.
    if (!std::isfinite(milliseconds))
        return {};
    // Fractions round to the nearest millisecond: 1000.6 becomes 1001.
    return SmokeTimeText::forSmoke(m_smoke).clockTime(Date(std::chrono::milliseconds(std::llround(milliseconds))));
}

QString PhaseValue::kind() const
{
    return platform::json::rawValue(m_phase.kind);
}

QVariant PhaseValue::startedAt() const
{
    return scriptValue(m_phase.startedAt);
}

double PhotoValue::createdAt() const
{
    return scriptTime(m_photo.createdAt);
}

double NoteValue::time() const
{
    return scriptTime(m_note.time);
}

QVariant NoteValue::preset() const
{
    return scriptValue(m_note.preset);
}

QVariant NoteValue::presetLabel() const
{
    return m_note.preset ? QVariant(label(*m_note.preset)) : QVariant();
}

QString NoteValue::symbol() const
{
    // The plain note preset says nothing special, so it is drawn like a note without one, by
    // whether it has photos. The qualified name is needed because this method hides the free
    // function symbol.
    if (m_note.preset && *m_note.preset != MarkPreset::note)
        return cinderly::symbol(*m_note.preset);
    return m_note.photos.isEmpty() ? QStringLiteral("note.text") : QStringLiteral("photo");
}

QVariantList NoteValue::photos() const
{
    QVariantList values;
    values.reserve(m_note.photos.size());
    // Wraps the photos this note carries, in order, in a new list on each call; NoteListModel has
    // already taken the hidden ones out of its copy.
    for (const SmokePhoto &photo : m_note.photos)
        values.append(QVariant::fromValue(PhotoValue(photo)));
    return values;
}

QVariant NoteValue::author() const
{
    return scriptValue(m_note.author);
}

QVariant SmokeDeviceValue::smokerID() const
{
    // Undefined when the slot has no smoker, so scripts need not compare with an empty id.
    return scriptValue(m_device.smokerID);
}

QVariant SmokeDeviceValue::cookID() const
{
    return scriptValue(m_device.cookID);
}

QVariant SmokeDeviceValue::startPhaseID() const
{
    return scriptValue(m_device.startPhaseID);
}

QVariant SmokeDeviceValue::stopPhaseID() const
{
    return scriptValue(m_device.stopPhaseID);
}

QString SmokeDeviceValue::state() const
{
    // The same field that recordingDeviceCount tests, here as its raw string.
    return platform::json::rawValue(m_device.state);
}

QVariant SmokeDeviceValue::issue() const
{
    return scriptValue(m_device.issue);
}

QVariant SmokeDeviceValue::startedAt() const
{
    return scriptValue(m_device.startedAt);
}

QVariant SmokeDeviceValue::stoppedAt() const
{
    return scriptValue(m_device.stoppedAt);
}

} // namespace cinderly

#include "moc_SmokeValues.cpp"
