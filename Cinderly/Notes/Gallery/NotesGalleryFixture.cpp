/*
 * Fills the idle fleet's store with one active smoke and its three notes: a plain one, one with
 * three photos and one still pending. Times are counted back from a fixed moment and the pictures
 * are drawn in memory, so the content is the same on every run. The constructor builds the smoke
 * completely before handing it to the store.
 */
#include "Cinderly/Notes/Gallery/NotesGalleryFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// 2025-06-15 18:00 UTC, so that the pictures do not change from day to day.
const Date fixtureNow{std::chrono::milliseconds(1'750'010'400'000)};

// A warm gradient with a dark band, as a JPEG thumbnail.
QByteArray thumbnail(QColor color)
{
    // A new QImage holds undefined pixels; the gradient below covers them all.
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, color.lighter(140));
    gradient.setColorAt(1, color.darker(160));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(0, 150, 320, 40), QColor(40, 20, 10));
    // The painter has to let go of the image before it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

SmokePhoto photo(const QString &id, const QString &noteID, std::optional<QByteArray> pending = {})
{
    SmokePhoto photo;
    photo.id = id;
    photo.noteID = noteID;
    // Both sizes are 4:3, and the smaller one is that of the image thumbnail draws.
    photo.width = 1600;
    photo.height = 1200;
    photo.thumbWidth = 320;
    photo.thumbHeight = 240;
    photo.pendingThumbnail = std::move(pending);
    return photo;
}

} // namespace

NotesGalleryFixture::NotesGalleryFixture(QObject *parent)
    : IdleFleetFixture(fixtureNow, parent)
{
    // The smoke starts at 13:00 UTC.
    const Date start = fixtureNow - 5h;
    Smoke smoke;
    smoke.id = smokeID();
    smoke.title = u"Brisket for the crew"_s;
    smoke.foodTypes = {u"brisket"_s};
    smoke.timeZoneID = u"UTC"_s;
    smoke.canEdit = true;
    smoke.isLoaded = true;
    smoke.serverStatus = SmokeStatus::active;
    smoke.anchor = ScheduleAnchor::start;
    smoke.anchorAt = start;
    SmokePhase preheat;
    preheat.id = u"p1"_s;
    preheat.kind = PhaseKind::preheat;
    preheat.name = u"Preheat"_s;
    // In seconds: half an hour, so the preheat's plan ends just as the smoke phase starts at
    // 13:30.
    preheat.plannedDuration = 1800;
    preheat.startedAt = start;
    SmokePhase smoking;
    smoking.id = u"p2"_s;
    smoking.kind = PhaseKind::smoke;
    smoking.name = u"Smoke"_s;
    // Six hours from 13:30 end at 19:30, so at the fixture's 18:00 the phase has run four and a
    // half hours and has one and a half left.
    smoking.plannedDuration = 6 * 3600;
    smoking.startedAt = start + 30min;
    smoke.phases = {preheat, smoking};

    SmokeNote wrapped;
    wrapped.id = u"note-wrapped"_s;
    wrapped.time = fixtureNow - 40min;
    wrapped.text = u"Bark set nicely, wrapped at 165°F."_s;
    wrapped.preset = MarkPreset::wrapped;
    // The photos copy the note's id, so it has to be set before them.
    wrapped.photos = {photo(u"photo-a"_s, wrapped.id, thumbnail(QColor(180, 90, 40))),
                      photo(u"photo-b"_s, wrapped.id, thumbnail(QColor(150, 70, 30))),
                      photo(u"photo-c"_s, wrapped.id, thumbnail(QColor(120, 60, 20)))};
    SmokeNote offline;
    offline.id = u"pending-note"_s;
    offline.time = fixtureNow - 10min;
    offline.text = u"Spritzed with apple juice."_s;
    offline.preset = MarkPreset::spritzed;
    offline.isPending = true;
    SmokeNote plain;
    plain.id = u"note-plain"_s;
    plain.time = fixtureNow - 3h;
    plain.text = u"Pellets topped up, hickory blend."_s;
    // Oldest first: 15:00, 17:20 and 17:50.
    smoke.smokeNotes = {plain, wrapped, offline};
    // The counts are typed by hand and have to be kept in step with the notes and photos above.
    smoke.noteCount = 3;
    smoke.photoCount = 3;
    store()->setSmokes({{smoke.id, smoke}});
    // Comes after the smokes, so that whoever reacts to the loaded state already finds them.
    store()->setSmokesLoaded(true);
}

NotesGalleryFixture::~NotesGalleryFixture() = default;

// The constructor stores the smoke under this same id, so a view can look it up without repeating
// the text.
QString NotesGalleryFixture::smokeID()
{
    return u"fixture-notes"_s;
}

} // namespace cinderly

#include "moc_NotesGalleryFixture.cpp"
