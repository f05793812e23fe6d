#pragma once

// A smoke and its parts as views read them: read-only value types with flat properties. Instants
// are milliseconds since 1970; the smoke's `timeZoneID` is the zone they are shown in. An absent
// value reads as undefined.

#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// A planned, running or finished smoke. `status` and `startDate` are what the lists sort by.
class SmokeValue
{
    Q_GADGET
    QML_VALUE_TYPE(smoke)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    Q_PROPERTY(QVariant rating READ rating CONSTANT)
    // "planned", "active" or "done": from the phases once loaded, else the service's.
    Q_PROPERTY(QString status READ status CONSTANT)
    Q_PROPERTY(QString serverStatus READ serverStatus CONSTANT)
    Q_PROPERTY(double startDate READ startDate CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QStringList foodTypes READ foodTypes CONSTANT)
    Q_PROPERTY(QString timeZoneID READ timeZoneID CONSTANT)
    // "end" (the serve time) or "start".
    Q_PROPERTY(QString anchor READ anchor CONSTANT)
    Q_PROPERTY(double anchorAt READ anchorAt CONSTANT)
    // "all", "first" or "off".
    Q_PROPERTY(QString reminders READ reminders CONSTANT)
    Q_PROPERTY(int deviceCount READ deviceCount CONSTANT)
    Q_PROPERTY(int recordingDeviceCount READ recordingDeviceCount CONSTANT)
    Q_PROPERTY(QVariant sourceSmokeID READ sourceSmokeID CONSTANT)
    Q_PROPERTY(QVariant coverPhotoID READ coverPhotoID CONSTANT)
    Q_PROPERTY(QVariant coverWidth READ coverWidth CONSTANT)
    Q_PROPERTY(QVariant coverHeight READ coverHeight CONSTANT)
    Q_PROPERTY(int photoCount READ photoCount CONSTANT)
    Q_PROPERTY(int noteCount READ noteCount CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)
    Q_PROPERTY(double createdAt READ createdAt CONSTANT)
    Q_PROPERTY(double updatedAt READ updatedAt CONSTANT)
    Q_PROPERTY(bool isLoaded READ isLoaded CONSTANT)
    Q_PROPERTY(QVariant finishedAt READ finishedAt CONSTANT)
    Q_PROPERTY(int phaseCount READ phaseCount CONSTANT)
    // From the schedule summary of the service's list.
    Q_PROPERTY(QVariant activePhaseName READ activePhaseName CONSTANT)
    Q_PROPERTY(QVariant activePhaseEndsAt READ activePhaseEndsAt CONSTANT)
    Q_PROPERTY(QVariant nextPhaseName READ nextPhaseName CONSTANT)
    Q_PROPERTY(QVariant nextPhaseStartsAt READ nextPhaseStartsAt CONSTANT)
    Q_PROPERTY(QVariant summaryEndAt READ summaryEndAt CONSTANT)
    // The text a search matched.
    Q_PROPERTY(QVariant match READ match CONSTANT)

public:
    SmokeValue() = default;
    explicit SmokeValue(Smoke smoke);

    const Smoke &record() const { return m_smoke; }
    const QString &id() const { return m_smoke.id; }
    const QString &title() const { return m_smoke.title; }
    const QString &notes() const { return m_smoke.notes; }
    QVariant rating() const;
    const QString &status() const { return m_status; }
    QString serverStatus() const;
    double startDate() const { return m_startDate; }
    const QString &headline() const { return m_smoke.headline; }
    QStringList foodTypes() const { return m_smoke.foodTypes; }
    const QString &timeZoneID() const { return m_smoke.timeZoneID; }
    QString anchor() const;
    double anchorAt() const;
    QString reminders() const;
    int deviceCount() const { return int(m_smoke.devices.size()); }
    int recordingDeviceCount() const;
    QVariant sourceSmokeID() const;
    QVariant coverPhotoID() const;
    QVariant coverWidth() const;
    QVariant coverHeight() const;
    int photoCount() const { return int(m_smoke.photoCount); }
    int noteCount() const { return int(m_smoke.noteCount); }
    bool canEdit() const { return m_smoke.canEdit; }
    bool canDelete() const { return m_smoke.canDelete; }
    double createdAt() const;
    double updatedAt() const;
    bool isLoaded() const { return m_smoke.isLoaded; }
    QVariant finishedAt() const;
    int phaseCount() const { return int(m_smoke.phases.size()); }
    QVariant activePhaseName() const;
    QVariant activePhaseEndsAt() const;
    QVariant nextPhaseName() const;
    QVariant nextPhaseStartsAt() const;
    QVariant summaryEndAt() const;
    QVariant match() const;

    // The short time of day of an instant in the smoke's time zone, in the user's locale.
    Q_INVOKABLE QString clockTime(double milliseconds) const;

    bool operator==(const SmokeValue &) const = default;

private:
    Smoke m_smoke;
    QString m_status;
    double m_startDate = 0;
};

// One phase of a smoke's plan.
class PhaseValue
{
    Q_GADGET
    QML_VALUE_TYPE(phase)
    Q_PROPERTY(QString id READ id CONSTANT)
    // "preheat", "smoke", "tenderize", "rest" or "custom".
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    // Seconds.
    Q_PROPERTY(double plannedDuration READ plannedDuration CONSTANT)
    Q_PROPERTY(QVariant startedAt READ startedAt CONSTANT)
    // Not yet stored by the service.
    Q_PROPERTY(bool isNew READ isNew CONSTANT)

public:
    PhaseValue() = default;
    explicit PhaseValue(SmokePhase phase) : m_phase(std::move(phase)) {}

    const SmokePhase &record() const { return m_phase; }
    const QString &id() const { return m_phase.id; }
    QString kind() const;
    const QString &name() const { return m_phase.name; }
    double plannedDuration() const { return m_phase.plannedDuration; }
    QVariant startedAt() const;
    bool isNew() const { return m_phase.id.startsWith(u"new_"); }

    bool operator==(const PhaseValue &) const = default;

private:
    SmokePhase m_phase;
};

// One photo of a note.
class PhotoValue
{
    Q_GADGET
    QML_VALUE_TYPE(photo)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString noteID READ noteID CONSTANT)
    Q_PROPERTY(int width READ width CONSTANT)
    Q_PROPERTY(int height READ height CONSTANT)
    Q_PROPERTY(int thumbWidth READ thumbWidth CONSTANT)
    Q_PROPERTY(int thumbHeight READ thumbHeight CONSTANT)
    Q_PROPERTY(double createdAt READ createdAt CONSTANT)
    // Still waiting on this device to be uploaded.
    Q_PROPERTY(bool isPending READ isPending CONSTANT)

public:
    PhotoValue() = default;
    explicit PhotoValue(SmokePhoto photo) : m_photo(std::move(photo)) {}

    const SmokePhoto &record() const { return m_photo; }
    const QString &id() const { return m_photo.id; }
    const QString &noteID() const { return m_photo.noteID; }
    int width() const { return int(m_photo.width); }
    int height() const { return int(m_photo.height); }
    int thumbWidth() const { return int(m_photo.thumbWidth); }
    int thumbHeight() const { return int(m_photo.thumbHeight); }
    double createdAt() const;
    bool isPending() const { return m_photo.id.startsWith(u"pending-"); }

    bool operator==(const PhotoValue &) const = default;

private:
    SmokePhoto m_photo;
};

// A note of a smoke's journal. Its photos are those not hidden while their deletion waits.
class NoteValue
{
    Q_GADGET
    QML_VALUE_TYPE(note)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(double time READ time CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    // The preset's kind ("spritzed"), or undefined.
    Q_PROPERTY(QVariant preset READ preset CONSTANT)
    Q_PROPERTY(QVariant presetLabel READ presetLabel CONSTANT)
    // The preset label with the text, else the text, else "Photo" or the number of photos.
    Q_PROPERTY(QString title READ title CONSTANT)
    // The preset's symbol, else "photo" with photos, else "note.text".
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(int photoCount READ photoCount CONSTANT)
    Q_PROPERTY(QVariantList photos READ photos CONSTANT)
    Q_PROPERTY(QVariant author READ author CONSTANT)
    Q_PROPERTY(bool isPending READ isPending CONSTANT)

public:
    NoteValue() = default;
    explicit NoteValue(SmokeNote note) : m_note(std::move(note)) {}

    const SmokeNote &record() const { return m_note; }
    const QString &id() const { return m_note.id; }
    double time() const;
    const QString &text() const { return m_note.text; }
    QVariant preset() const;
    QVariant presetLabel() const;
    QString title() const { return m_note.title(); }
    QString symbol() const;
    int photoCount() const { return int(m_note.photos.size()); }
    QVariantList photos() const;
    QVariant author() const;
    bool isPending() const { return m_note.isPending; }

    bool operator==(const NoteValue &) const = default;

private:
    SmokeNote m_note;
};

// One smoker slot of a smoke.
class SmokeDeviceValue
{
    Q_GADGET
    QML_VALUE_TYPE(smokeDevice)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(int position READ position CONSTANT)
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString kindLabel READ kindLabel CONSTANT)
    Q_PROPERTY(QVariant smokerID READ smokerID CONSTANT)
    Q_PROPERTY(QVariant cookID READ cookID CONSTANT)
    Q_PROPERTY(QVariant startPhaseID READ startPhaseID CONSTANT)
    Q_PROPERTY(QVariant stopPhaseID READ stopPhaseID CONSTANT)
    // "scheduled", "recording", "stopped", "failed" or "unknown".
    Q_PROPERTY(QString state READ state CONSTANT)
    Q_PROPERTY(QVariant issue READ issue CONSTANT)
    Q_PROPERTY(QVariant startedAt READ startedAt CONSTANT)
    Q_PROPERTY(QVariant stoppedAt READ stoppedAt CONSTANT)

public:
    SmokeDeviceValue() = default;
    explicit SmokeDeviceValue(SmokeDevice device) : m_device(std::move(device)) {}

    const SmokeDevice &record() const { return m_device; }
    const QString &id() const { return m_device.id; }
    int position() const { return int(m_device.position); }
    const QString &kind() const { return m_device.kind; }
    const QString &name() const { return m_device.name; }
    const QString &kindLabel() const { return m_device.kindLabel; }
    QVariant smokerID() const;
    QVariant cookID() const;
    QVariant startPhaseID() const;
    QVariant stopPhaseID() const;
    QString state() const;
    QVariant issue() const;
    QVariant startedAt() const;
    QVariant stoppedAt() const;

    bool operator==(const SmokeDeviceValue &) const = default;

private:
    SmokeDevice m_device;
};

} // namespace cinderly
