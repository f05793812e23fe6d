/*
 * Serves the journal of a smoke: notes are written, changed and deleted, and photos are attached
 * to them, deleted and downloaded. Most handlers change the StoredSmoke that onSmoke hands them
 * and answer with the new record or a refusal. A photo lives in two places under one id, its
 * record in the note's photos and its two images in m_photos, so both have to be added and removed
 * together. The download route works without a smoke: it looks in m_photos directly and checks the
 * account itself.
 */
#include "DevServices/Cinderly/MultipartForm.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// How far ahead of the service's clock a note may be dated.
constexpr std::chrono::minutes journalClockTolerance{5};

// Compares the first two bytes alone, the JPEG start-of-image marker. Empty data gives false,
// which is why the upload handler treats an empty thumbnail as a case of its own.
bool isJPEG(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8");
}

// Returns the first part with that name, or null when there is none. The pointer leads into the
// list, so it holds only while the form is alive and unchanged.
const FormFile *formFile(const QList<FormFile> &files, const QString &name)
{
    const auto found = std::find_if(files.begin(), files.end(), [&](const FormFile &file) { return file.name == name; });
    return found == files.end() ? nullptr : &*found;
}

} // namespace

void SmokesArea::registerJournalRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    using cinderly::models::SmokeEntry;
    // Gives an iterator, not a copy, so that handlers can change or erase the note in place; end()
    // means the smoke has no such note. It captures nothing, so handlers can keep it by value
    // after this function has returned.
    const auto entryOf = [](StoredSmoke &stored, const QString &entryID) {
        return std::find_if(stored.entries.begin(), stored.entries.end(),
                            [&](const SmokeEntry &entry) { return entry.id == entryID; });
    };

    route(service, "POST", u"api/v1/smokes/{}/entries"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
        const auto body = call.request.bodyAs<cinderly::models::CreateSmokeEntryRequest>();
        if (!body)
            return call.refuse(400, u"bad_request"_s, u"The body is not a note."_s);
        if (const auto refused = FieldChecks(call).text(u"text"_s, body->text, textLimits::entryText).refusal())
            return *refused;
        const Timestamp now = Timestamp::now();
        // With the service's clock at 12:00:00, a note dated 12:05:00 is taken and one dated
        // 12:05:01 is refused. There is no limit towards the past.
        if (body->at && *body->at > now.advanced(journalClockTolerance))
            return call.refuse(422, u"entry_time_out_of_range"_s, u"A note cannot be dated in the future."_s);
        SmokeEntry entry;
        entry.id = nextID(u"entry"_s);
        entry.smokeId = stored.smoke.id;
        entry.at = body->at.value_or(now);
        entry.text = body->text.value_or(QString());
        entry.preset = body->preset;
        entry.authorAccountId = call.accountID;
        entry.clientCreatedAt = body->clientCreatedAt;
        entry.createdAt = entry.updatedAt = now;
        // The note goes in front of the first one dated later, and behind those with the same
        // time. With notes at 10:00, 11:00 and 12:00, a new one at 11:00 becomes the third.
        const auto later = std::find_if(stored.entries.begin(), stored.entries.end(),
                                        [&](const SmokeEntry &each) { return each.at > entry.at; });
        const auto placed = stored.entries.insert(later, entry);
        return call.record(*placed, 201);
    }));
    route(service, "PATCH", u"api/v1/smokes/{}/entries/{}"_s, Access::signedIn,
                  onSmoke([entryOf](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto entry = entryOf(stored, call.request.captures.at(1));
                      if (entry == stored.entries.end())
                          return call.refuse(404, u"not_found"_s, u"No such note."_s);
                      const auto update = call.request.bodyAs<cinderly::models::UpdateSmokeEntryRequest>();
                      if (!update)
                          return call.refuse(400, u"bad_request"_s, u"The body is not a note update."_s);
                      if (const auto refused = FieldChecks(call).text(u"text"_s, update->text, textLimits::entryText).refusal())
                          return *refused;
                      if (update->text)
                          entry->text = *update->text;
                      // The patch yields an optional, so a preset that is sent can clear the old
                      // one as well as replace it, while an absent one leaves it alone.
                      if (update->preset)
                          entry->preset = update->preset->optionalValue();
                      if (update->at)
                          entry->at = *update->at;
                      entry->updatedAt = Timestamp::now();
                      return call.record(*entry);
                  }));
    route(service, "DELETE", u"api/v1/smokes/{}/entries/{}"_s, Access::signedIn,
                  onSmoke([this, entryOf](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto entry = entryOf(stored, call.request.captures.at(1));
                      if (entry == stored.entries.end())
                          return call.refuse(404, u"not_found"_s, u"No such note."_s);
                      // Tested before any photo is dropped, so a refusal leaves the note and its
                      // photos whole.
                      if (!stored.smoke.canEdit)
                          return call.refuse(403, u"forbidden"_s, u"You can't change this smoke."_s);
                      // Has to come before the erase, which destroys the note that dropPhotos is
                      // handed.
                      dropPhotos(*entry);
                      stored.entries.erase(entry);
                      return call.noContent();
                  }));
    route(service, "POST", u"api/v1/smokes/{}/entries/{}/photos"_s, Access::signedIn,
                  onSmoke([this, entryOf](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto entry = entryOf(stored, call.request.captures.at(1));
                      if (entry == stored.entries.end())
                          return call.refuse(404, u"not_found"_s, u"No such note."_s);
                      const auto form = parseMultipartForm(call.request.header("Content-Type").value_or(QByteArray()),
                                                           call.request.body);
                      if (!form)
                          return call.refuse(415, u"unsupported_media_type"_s, u"A photo comes as a multipart form."_s);
                      const FormFile *display = formFile(*form, u"display"_s);
                      const FormFile *thumb = formFile(*form, u"thumb"_s);
                      // An empty thumbnail still has to be sent as a part: formFile gives null
                      // only when the part is absent.
                      if (!display || !thumb)
                          return call.refuse(422, u"photo_invalid"_s, u"A photo needs a display image and a thumbnail."_s);
                      // The limit holds for each image on its own, not for the sum, and exactly
                      // maxPhotoBytes still passes.
                      if (display->data.size() > maxPhotoBytes || thumb->data.size() > maxPhotoBytes)
                          return call.refuse(413, u"payload_too_large"_s, u"The photo is too large."_s);
                      // The display image must yield a pixel size as well as begin like a JPEG.
                      // The refusal below is what allows the record to read size without a further
                      // test.
                      const auto size = jpegPixelSize(display->data);
                      // An empty thumbnail is taken: the service draws one later.
                      if (!size || !isJPEG(display->data) || (!thumb->data.isEmpty() && !isJPEG(thumb->data)))
                          return call.refuse(422, u"photo_invalid"_s, u"The photo is not a JPEG image."_s);
                      // A thumbnail whose size can't be read is recorded as 0 by 0, not refused.
                      const auto thumbSize = jpegPixelSize(thumb->data).value_or(std::pair{0, 0});

                      cinderly::models::SmokePhoto photo;
                      photo.id = nextID(u"photo"_s);
                      photo.smokeId = stored.smoke.id;
                      photo.entryId = entry->id;
                      photo.width = size->first;
                      photo.height = size->second;
                      photo.thumbWidth = thumbSize.first;
                      photo.thumbHeight = thumbSize.second;
                      photo.bytes = display->data.size();
                      // Both paths must fit the GET route at the end of this function, which takes
                      // display or thumb as its last part.
                      photo.displayPath = u"/api/v1/photos/"_s + photo.id + u"/display"_s;
                      photo.thumbPath = u"/api/v1/photos/"_s + photo.id + u"/thumb"_s;
                      photo.uploadedBy = call.accountID;
                      photo.createdAt = Timestamp::now();
                      entry->photos.push_back(photo);
                      // The images are kept under the id of the record, together with the account
                      // that the download compares with the caller's.
                      m_photos.insert(photo.id, {call.accountID, stored.smoke.id, display->data, thumb->data, ++m_revision});
                      return call.record(photo, 201);
                  }));
    route(service, "DELETE", u"api/v1/smokes/{}/photos/{}"_s, Access::signedIn,
                  onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
                      const QString photoID = call.request.captures.at(1);
                      // The path names the photo but not its note, so the notes are searched in
                      // turn until one holds it.
                      for (SmokeEntry &entry : stored.entries) {
                          const auto found = std::find_if(entry.photos.begin(), entry.photos.end(),
                                                          [&](const auto &photo) { return photo.id == photoID; });
                          if (found == entry.photos.end())
                              continue;
                          entry.photos.erase(found);
                          m_photos.remove(photoID);
                          // The cover refers to its photo by id. Left in place, it would point at
                          // a photo whose images have just been removed.
                          if (stored.smoke.cover && stored.smoke.cover->photoId == photoID)
                              stored.smoke.cover.reset();
                          return call.noContent();
                      }
                      return call.refuse(404, u"not_found"_s, u"No such photo."_s);
                  }));
    // The path carries no smoke id, hence no onSmoke. An unknown photo, another account's photo
    // and an unknown rendition share one 404, so the answer doesn't tell them apart.
    route(service, "GET", u"api/v1/photos/{}/{}"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const StoredPhoto *stored = photo(call.request.captures.at(0));
        const QString rendition = call.request.captures.at(1);
        if (!stored || stored->accountID != call.accountID || (rendition != u"display"_s && rendition != u"thumb"_s))
            return call.refuse(404, u"not_found"_s, u"No such photo."_s);
        // The bytes go out as stored, so a thumbnail stored empty gives a 200 with an empty body.
        return DevResponse{200, rendition == u"display"_s ? stored->display : stored->thumb,
                           {{"Content-Type", "image/jpeg"}}};
    });
}

} // namespace devservices
