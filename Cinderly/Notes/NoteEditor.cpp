/*
 * Holds the draft behind the note sheet, for a new note or an existing one, and sends it to the
 * store. The draft is the text, preset, time, newly prepared photos and ids of saved photos to
 * remove; an existing note is copied into it once, as soon as store, smoke and note can all be
 * found. The labels, limits and choices shown are worked out from the draft and the current smoke
 * on each read. Photo files pass through importFiles() and prepare() into the draft, and save()
 * launches send(), which reports success with finished() or keeps the draft and shows the problem.
 */
#include "Cinderly/Notes/NoteEditor.h"

#include "Cinderly/SmokeDetail/TimelineItems.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/ServiceError.h"
#include "Cinderly/Notes/NoteText.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoFile.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qurl.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// The order in which presets are offered.
constexpr MarkPreset presetOrder[] = {MarkPreset::onSmoker, MarkPreset::spritzed,     MarkPreset::wrapped,
                                      MarkPreset::pulled,   MarkPreset::sauced,       MarkPreset::addedPellets,
                                      MarkPreset::flipped,  MarkPreset::resting,      MarkPreset::served};
// How many of the offered presets get a chip of their own; the rest go to the menu.
constexpr qsizetype chipCount = 5;

// Gives no preset for the plain note as well as for a name that markPreset() doesn't know, so
// callers can treat an empty result as “no preset”.
std::optional<MarkPreset> presetNamed(const QString &kind)
{
    const std::optional<MarkPreset> preset = markPreset(kind);
    // The plain note is no preset here.
    return preset == MarkPreset::note ? std::nullopt : preset;
}

QVariantMap presetValue(MarkPreset preset, bool selected)
{
    return {{u"preset"_s, platform::json::rawValue(preset)},
            {u"label"_s, label(preset)},
            {u"symbol"_s, symbol(preset)},
            {u"selected"_s, selected}};
}

QString localPath(const QString &file)
{
    const QUrl url(file);
    return url.isLocalFile() ? url.toLocalFile() : file;
}

// What the problem line says for a file that could not be read.
QString refusalSentence(media::PhotoFile::Refusal refusal, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    switch (refusal) {
    case media::PhotoFile::Refusal::folder:
        return u"“%1” is a folder. Choose photo files."_s.arg(name);
    case media::PhotoFile::Refusal::notRegular:
        return u"“%1” isn't a regular file. Choose photo files."_s.arg(name);
    case media::PhotoFile::Refusal::tooLarge:
        return u"“%1” is larger than 50 MB. Choose a smaller photo."_s.arg(name);
    case media::PhotoFile::Refusal::unreadable:
        break;
    }
    return u"Cinderly can't read that photo. Choose another."_s;
}

} // namespace

NoteEditor::NoteEditor(QObject *parent)
    : QObject(parent)
    , m_time(currentDate())
{
}

NoteEditor::~NoteEditor() = default;

// Besides refreshing, a change to the followed smoke tries the load again, because the note to
// edit may only arrive with that change.
void NoteEditor::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { Q_EMIT changed(); });
    if (store) {
        connect(store, &FleetStore::smokeChanged, context, [this](const QString &id) {
            if (id == m_smokeID) {
                loadNoteOnce();
                Q_EMIT changed();
            }
        });
        connect(store, &FleetStore::hiddenPhotoIDsChanged, context, [this] { Q_EMIT changed(); });
        // Set before loadNoteOnce(), which puts the edited note's own time in its place when it
        // loads; the other way round that time would be lost.
        m_time = store->currentDate();
    }
    loadNoteOnce();
    Q_EMIT storeChanged();
    Q_EMIT changed();
}

// This setter, setNoteID() and setStore() each try the load, so QML may assign the three in
// whatever order it likes.
void NoteEditor::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    loadNoteOnce();
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void NoteEditor::setNoteID(const QString &noteID)
{
    if (m_noteID == noteID)
        return;
    m_noteID = noteID;
    loadNoteOnce();
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void NoteEditor::startWithPreset(const QString &preset)
{
    m_preset = presetNamed(preset);
    Q_EMIT changed();
}

void NoteEditor::loadNoteOnce()
{
    // Once only: showing the sheet again must keep what the user changed.
    if (m_loaded || m_noteID.isEmpty())
        return;
    // While the note can't be found, m_loaded stays false and a later call tries again.
    const std::optional<SmokeNote> edited = note();
    if (!edited)
        return;
    m_loaded = true;
    m_text = edited->text;
    m_preset = edited->preset == MarkPreset::note ? std::nullopt : edited->preset;
    // An edited note keeps its own time; left on, the switch would move the note to the moment of
    // saving.
    m_useNow = false;
    m_time = edited->time;
}

std::optional<Smoke> NoteEditor::smoke() const
{
    return m_store ? m_store->smoke(m_smokeID) : std::nullopt;
}

// Returns the note as the store has it, with hidden and removed photos still in it. keptPhotos()
// does its own filtering, and send() needs the removed ones to hand them to the store.
std::optional<SmokeNote> NoteEditor::note() const
{
    const std::optional<Smoke> found = smoke();
    if (!found || m_noteID.isEmpty())
        return std::nullopt;
    for (const SmokeNote &note : found->smokeNotes) {
        if (note.id == m_noteID)
            return note;
    }
    return std::nullopt;
}

Date NoteEditor::now() const
{
    // Not the store's now, which is the time of its last load: a phase started since would seem
    // not to have begun, and a note written now would be dated back.
    return m_store ? m_store->currentDate() : currentDate();
}

void NoteEditor::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT changed();
}

QString NoteEditor::preset() const
{
    return m_preset ? platform::json::rawValue(*m_preset) : QString();
}

void NoteEditor::setPreset(const QString &preset)
{
    const std::optional<MarkPreset> chosen = presetNamed(preset);
    if (m_preset == chosen)
        return;
    m_preset = chosen;
    Q_EMIT changed();
}

// Fractions of a millisecond are cut off before the comparison. The value counts only while
// m_useNow is off, and this setter leaves that switch alone.
void NoteEditor::setTime(double milliseconds)
{
    const Date time{std::chrono::milliseconds(qint64(milliseconds))};
    if (m_time == time)
        return;
    m_time = time;
    Q_EMIT changed();
}

// The id is written without braces, and removeNewPhoto() compares against the same form, so the
// two must change together.
QVariantList NoteEditor::newPhotos() const
{
    QVariantList photos;
    for (const PreparedImage &photo : m_photos)
        photos.append(QVariantMap{{u"id"_s, photo.id.toString(QUuid::WithoutBraces)}, {u"thumbnail"_s, photo.thumbnail}});
    return photos;
}

// The saved photos that will still be there after saving: neither marked for removal in this draft
// nor hidden by the store. room() and nothingToSave() count on this list.
QVariantList NoteEditor::keptPhotos() const
{
    QVariantList photos;
    const std::optional<SmokeNote> edited = note();
    if (!edited)
        return photos;
    for (const SmokePhoto &photo : edited->photos) {
        if (m_removed.contains(photo.id) || (m_store && m_store->hiddenPhotoIDs().contains(photo.id)))
            continue;
        photos.append(QVariantMap{{u"id"_s, photo.id},
                                  {u"pending"_s, photo.pendingThumbnail.has_value()},
                                  {u"pendingThumbnail"_s, photo.pendingThumbnail.value_or(QByteArray())}});
    }
    return photos;
}

QString NoteEditor::title() const
{
    return isEditing() ? u"Edit Note"_s : u"Add Note"_s;
}

QString NoteEditor::savedText() const
{
    return m_text.trimmed();
}

// A text over the limit turns the button's title into the excess, such as “3 over”, and
// confirmEnabled() blocks saving for the same trimmed text.
QString NoteEditor::confirmTitle() const
{
    const qsizetype over = unicodeScalarCount(savedText()) - textLimit;
    if (over > 0)
        return u"%1 over"_s.arg(over);
    return isEditing() ? u"Save"_s : u"Add"_s;
}

// Photos still being prepared count as content, so a draft holding nothing else is not taken for
// empty. For an edited note, one kept photo is enough.
bool NoteEditor::nothingToSave() const
{
    return savedText().isEmpty() && !m_preset && m_photos.isEmpty() && keptPhotos().isEmpty() && m_preparing == 0;
}

// A text of exactly textLimit is still allowed. The store is part of the condition because send()
// uses it without a check of its own.
bool NoteEditor::confirmEnabled() const
{
    return !nothingToSave() && !busy() && unicodeScalarCount(savedText()) <= textLimit && m_store;
}

QString NoteEditor::placeholder() const
{
    return m_preset ? u"Add details"_s : u"What happened?"_s;
}

QString NoteEditor::counterText() const
{
    return noteCounterText(m_text, textLimit, counterFrom);
}

// Photos in preparation are not subtracted, which is why prepare() asks again before it adds one.
// The result can fall below zero when a hidden saved photo comes back after new ones took its
// place, so importFiles() clamps it.
int NoteEditor::room() const
{
    return int(photoLimit - keptPhotos().size() - m_photos.size());
}

// Saving takes precedence over preparing, and new photos over the plain saving text.
QString NoteEditor::progressText() const
{
    if (m_saving) {
        if (m_photos.isEmpty())
            return isEditing() ? u"Saving…"_s : u"Adding the note…"_s;
        return m_photos.size() == 1 ? u"Uploading 1 photo…"_s : u"Uploading %1 photos…"_s.arg(m_photos.size());
    }
    if (m_preparing == 1)
        return u"Preparing 1 photo…"_s;
    if (m_preparing > 1)
        return u"Preparing %1 photos…"_s.arg(m_preparing);
    return {};
}

// Leaves out onSmoker once the smoke shows it has happened, either by a note with that preset or
// by a smoke phase with a start time. The other presets stay on offer however often they were
// used.
QList<MarkPreset> NoteEditor::offeredPresets() const
{
    QList<MarkPreset> offered;
    const std::optional<Smoke> found = smoke();
    bool onSmoker = false;
    if (found) {
        onSmoker = std::any_of(found->smokeNotes.begin(), found->smokeNotes.end(),
                               [](const SmokeNote &note) { return note.preset == MarkPreset::onSmoker; })
                   || std::any_of(found->phases.begin(), found->phases.end(), [](const SmokePhase &phase) {
                          return phase.kind == PhaseKind::smoke && phase.startedAt;
                      });
    }
    for (const MarkPreset preset : presetOrder) {
        if (preset != MarkPreset::onSmoker || !onSmoker)
            offered.append(preset);
    }
    return offered;
}

// At most six chips: the first five offered plus the chosen one if it is not among them. With all
// nine on offer and served chosen, the chips are the first five and served, which leaves
// addedPellets, flipped and resting to morePresets().
QList<MarkPreset> NoteEditor::chipPresets() const
{
    QList<MarkPreset> chips = offeredPresets().mid(0, chipCount);
    // The chosen preset always shows, even once the smoke no longer offers it.
    if (m_preset && !chips.contains(*m_preset))
        chips.append(*m_preset);
    return chips;
}

QList<MarkPreset> NoteEditor::morePresets() const
{
    const QList<MarkPreset> chips = chipPresets();
    QList<MarkPreset> more;
    for (const MarkPreset preset : offeredPresets()) {
        if (!chips.contains(preset))
            more.append(preset);
    }
    return more;
}

QVariantList NoteEditor::chips() const
{
    QVariantList chips;
    for (const MarkPreset preset : chipPresets())
        chips.append(presetValue(preset, preset == m_preset));
    return chips;
}

QVariantList NoteEditor::menuPresets() const
{
    QVariantList presets;
    // Never selected here, because chipPresets() always includes the chosen preset and
    // morePresets() leaves out whatever is a chip.
    for (const MarkPreset preset : morePresets())
        presets.append(presetValue(preset, false));
    return presets;
}

// Only while the text is empty, since applySuggestion() replaces the whole text and would
// otherwise overwrite what the user typed.
QStringList NoteEditor::suggestions() const
{
    if (m_preset != MarkPreset::wrapped || !m_text.isEmpty())
        return {};
    return {u"Butcher paper"_s, u"Foil"_s, u"Foil boat"_s};
}

// From seven days before the start to seven days after the end, but no later than five minutes
// from now. For a smoke that ran from 10 to 11 June, seen on 30 June, that is 3 to 18 June.
std::pair<Date, Date> NoteEditor::timeBounds() const
{
    const std::optional<Smoke> found = smoke();
    const Date current = now();
    if (!found)
        return {current - std::chrono::days(7), current + 5min};
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(*found, current);
    const Date lower = schedule.actualStart.value_or(schedule.plannedStart) - std::chrono::days(7);
    const Date end = schedule.actualEnd.value_or(schedule.projectedEnd);
    const Date upper = std::min(current + 5min, end + std::chrono::days(7));
    // For a smoke planned more than a week ahead, the lower bound lies past the limit of now plus
    // five minutes. The upper bound is then raised to the lower one, so the range shrinks to a
    // single moment but never runs backwards.
    return {lower, std::max(lower, upper)};
}

double NoteEditor::earliestTime() const
{
    return double(millisecondsSince1970(timeBounds().first));
}

double NoteEditor::latestTime() const
{
    return double(millisecondsSince1970(timeBounds().second));
}

// Without a smoke, the formatter is made from a default one, so the line still has a text.
QString NoteEditor::timeText() const
{
    const std::optional<Smoke> found = smoke();
    const SmokeTimeText text = SmokeTimeText::forSmoke(found.value_or(Smoke()));
    if (m_useNow)
        return u"Now, "_s + text.clockTime(now());
    return text.dayAndTime(m_time, now());
}

QString NoteEditor::timeSpoken() const
{
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke().value_or(Smoke()));
    return m_useNow ? u"Time, now"_s : u"Time, "_s + text.clockTime(m_time);
}

QString NoteEditor::momentText() const
{
    const std::optional<Smoke> found = smoke();
    if (!found)
        return {};
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(*found, now());
    return noteMomentLabel(m_useNow ? now() : m_time, schedule).value_or(QString());
}

// Offers the capture time of the first new photo that has one; if that time falls outside the
// bounds, later photos are not tried. A difference of up to 60 seconds from the note's time is not
// worth an offer: for a note at 14:00:00, a photo from 13:59:10 gives none and one from 13:58:00
// does.
QVariantMap NoteEditor::captureSuggestion() const
{
    const auto photo = std::find_if(m_photos.begin(), m_photos.end(),
                                    [](const PreparedImage &image) { return image.captureTime.has_value(); });
    if (photo == m_photos.end())
        return {};
    const Date taken = *photo->captureTime;
    const auto [lower, upper] = timeBounds();
    if (taken < lower || taken > upper)
        return {};
    const Date noteTime = m_useNow ? now() : m_time;
    if (std::chrono::abs(taken - noteTime) <= 60s)
        return {};
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke().value_or(Smoke()));
    return {{u"text"_s, u"Taken at "_s + text.clockTime(taken) + u" · Use This Time"_s},
            {u"time"_s, double(millisecondsSince1970(taken))}};
}

// Switching “now” off fixes the time at this moment, so the picker starts from the present and not
// from an older m_time.
void NoteEditor::toggleTime()
{
    m_useNow = !m_useNow;
    if (!m_useNow)
        m_time = now();
    Q_EMIT changed();
}

// Takes the time value of captureSuggestion(), and turns “now” off because m_time would otherwise
// be ignored.
void NoteEditor::useCaptureTime(double milliseconds)
{
    m_useNow = false;
    m_time = Date(std::chrono::milliseconds(qint64(milliseconds)));
    Q_EMIT changed();
}

// Choosing the current preset again clears it, as a chip toggles. pickPreset() goes through
// setPreset() instead, where the same choice twice leaves it set.
void NoteEditor::choosePreset(const QString &preset)
{
    const std::optional<MarkPreset> chosen = presetNamed(preset);
    m_preset = m_preset == chosen ? std::nullopt : chosen;
    Q_EMIT changed();
}

void NoteEditor::pickPreset(const QString &preset)
{
    setPreset(preset);
}

void NoteEditor::applySuggestion(const QString &suggestion)
{
    setText(suggestion);
}

void NoteEditor::removeNewPhoto(const QString &id)
{
    m_photos.removeIf([&](const PreparedImage &photo) { return photo.id.toString(QUuid::WithoutBraces) == id; });
    Q_EMIT changed();
}

// Only marks the photo in the draft; the store hears of it when send() passes the list on.
void NoteEditor::removeSavedPhoto(const QString &id)
{
    if (m_removed.contains(id))
        return;
    m_removed.append(id);
    Q_EMIT changed();
}

// An empty optional clears the line. This sends no signal, so each caller has to emit changed()
// afterwards.
void NoteEditor::setProblem(std::optional<QString> problem)
{
    m_problem = problem.value_or(QString());
}

void NoteEditor::importFiles(const QStringList &files)
{
    if (m_saving)
        return;
    // Files beyond the room are dropped from the end: with room for 2 and five files, the first
    // two are taken.
    const QStringList taken = files.mid(0, std::max(0, room()));
    if (taken.isEmpty())
        return;
    QStringList paths;
    for (const QString &file : taken)
        paths.append(localPath(file));
    // The whole batch is counted before the work starts, and prepare() takes off one per file, so
    // the progress text counts down.
    m_preparing += int(paths.size());
    Q_EMIT changed();
    platform::launch(this, prepare(paths));
}

platform::Task<void> NoteEditor::prepare(QStringList paths)
{
    for (qsizetype index = 0; index < paths.size(); ++index) {
        // The checks and the read stay off the interface thread: a file can be slow to read. The job
        // is a named local: GCC destroys some temporaries of a co_await expression twice.
        const QString path = paths[index];
        auto readFile = [path] { return media::PhotoFile::read(path); };
        const media::PhotoFile::Read file = co_await platform::runOnWorker(std::move(readFile));
        if (file.refusal) {
            setProblem(refusalSentence(*file.refusal, path));
        } else {
            try {
                platform::Task<PreparedImage> preparing = SmokeService::preparePhoto(file.bytes);
                PreparedImage prepared = co_await std::move(preparing);
                // The room is checked again because it may have shrunk since importFiles(): two
                // imports started close together can each have seen the same free places.
                if (room() >= 1)
                    m_photos.append(std::move(prepared));
                // A photo that succeeds clears the problem of an earlier one, so after a batch the
                // line speaks for the last file handled.
                setProblem(std::nullopt);
            } catch (const platform::CancellationError &) {
                // Caught ahead of the general handler so that a cancellation can't end up on the
                // problem line as an unreadable photo.
                throw;
            } catch (const ServiceError &error) {
                setProblem(error.errorDescription());
            } catch (const std::exception &) {
                setProblem(u"Cinderly can't read that photo. Choose another."_s);
            }
        }
        // Reached by refused and failed files as well as good ones, otherwise the count would
        // never return to zero and the progress text would stay.
        --m_preparing;
        Q_EMIT changed();
    }
}

void NoteEditor::save()
{
    // A second press while the first save runs saves nothing more.
    if (!confirmEnabled())
        return;
    m_saving = true;
    Q_EMIT changed();
    platform::launch(this, send());
}

platform::Task<void> NoteEditor::send()
{
    // Text and time are read before the first co_await, so the note gets the moment of the save
    // and not that of the store's answer.
    const QString text = savedText();
    const Date moment = m_useNow ? now() : m_time;
    std::optional<QString> problem;
    if (!isEditing()) {
        platform::Task<FleetStore::NoteOutcome> adding = m_store->addNote(m_smokeID, NewNote{text, m_preset, moment, m_photos});
        const FleetStore::NoteOutcome outcome = co_await std::move(adding);
        if (const auto *refused = std::get_if<FleetStore::NoteOutcome::Refused>(&outcome.value))
            problem = refused->message;
    } else {
        // The store wants whole photos, while the draft keeps only ids, so they are looked up in
        // the unfiltered note. An id the note no longer has is simply passed over.
        QList<SmokePhoto> removing;
        if (const std::optional<SmokeNote> edited = note()) {
            for (const SmokePhoto &photo : edited->photos) {
                if (m_removed.contains(photo.id))
                    removing.append(photo);
            }
        }
        platform::Task<std::optional<QString>> updating
            = m_store->updateNote(m_smokeID, m_noteID, text, m_preset, moment, m_photos, removing);
        problem = co_await std::move(updating);
    }
    m_saving = false;
    setProblem(problem);
    Q_EMIT changed();
    // Comes last, when m_saving is off again and listeners have seen the final state. After a
    // refusal it is not sent, and text, preset and photos stay in place for another try.
    if (!problem)
        Q_EMIT finished();
}

} // namespace cinderly

#include "moc_NoteEditor.cpp"
