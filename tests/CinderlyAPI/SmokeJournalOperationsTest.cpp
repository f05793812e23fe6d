/*
 * Runs the client's calls for a smoke's notes and photos against the test service and checks both
 * what was sent and what came back. A table of rows walks one note and one photo from creation to
 * deletion, each row relying on the records left by those before it. The other tests start again
 * from the fixture's single smoke and take up one rule each: form boundaries, etags, size limits,
 * refusals, retries, ids in paths, and what diagnostic events may hold. They read the requests
 * from the service's record and often look at its stored smokes directly.
 */
#include "OperationsFixture.h"

#include "CinderlyAPI/Core/MultipartBody.h"
#include "CinderlyAPI/Core/URLError.h"
#include "CinderlyAPI/Operations/SmokePhotoRequests.h"

#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"

#include "DevServices/Cinderly/SmokesArea.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::OperationRow;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using cinderly::api::IdempotencyKey;
using cinderly::models::PhotoRendition;
using cinderly::models::Timestamp;
using testsupport::runTask;

namespace {

// The least the double reads as a JPEG: start of image, a frame header with the pixel size, the
// filler as scan data, end of image.
QByteArray fakeJPEG(int width, int height, const QByteArray &filler = "scan")
{
    // The lengths here and below are given because the literals hold zero bytes, which would
    // otherwise end them early.
    QByteArray bytes("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    // Height comes before width, each as two bytes with the high one first: 1536 is 06 00 and 2048
    // is 08 00. Values must fit in 16 bits, since higher bits are dropped: 70000 would be written
    // as 4464.
    bytes += char(height >> 8);
    bytes += char(height & 0xFF);
    bytes += char(width >> 8);
    bytes += char(width & 0xFF);
    bytes += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    // The frame around the filler takes 7 + 4 + 10 + 2 = 23 bytes. The tests of size limits count
    // on it: a filler exactly as long as the limit makes an image 23 bytes over it.
    return bytes + filler + QByteArray("\xFF\xD9", 2);
}

class SmokeJournalOperationsTest : public apitest::OperationsTest
{
protected:
    // The smoke is put straight into the service, so a test's own calls are not preceded by a
    // request to create it. The base class is built first, which makes service and accountID
    // usable here.
    SmokeJournalOperationsTest() { smokeID = service.area<devservices::SmokesArea>().addSmoke(accountID, u"Brisket"_s).smoke.id; }

    QString smokeID;
};

// Rows run in order and name fixed ids: entry-3 comes from the createSmokeEntry row and photo-4
// from the upload row. A new row that creates a record in between could shift those numbers and
// break the rows after it. The lambdas are coroutines, so they take their arguments by value: the
// copies live in the coroutine's frame, while a reference could dangle after the first co_await.
const std::vector<OperationRow> &journalOperationRows()
{
    static const std::vector<OperationRow> rows{
        {"getSmoke",
         [](CinderlyClient client, QString smoke) -> platform::Task<QString> {
             const cinderly::models::SmokeDetail detail = co_await client.getSmoke(smoke);
             co_return detail->title + u' ' + QString::number(detail.phases.size());
         },
         "GET /api/v1/smokes/smoke-1 HTTP/1.1", std::nullopt, {}, u"Brisket 1"_s},
        {"createSmokeEntry",
         [](CinderlyClient client, QString smoke) -> platform::Task<QString> {
             // The expected body has its keys in alphabetical order, not in the order of these
             // arguments, and leaves the slash in the text unescaped.
             const cinderly::models::CreateSmokeEntryRequest note(u"Bark set/firm"_s, cinderly::models::MarkKind(u"spritzed"_s),
                                                                   Timestamp{1000}, Timestamp{2000});
             const cinderly::models::SmokeEntry entry = co_await client.createSmokeEntry(smoke, note, apitest::rowKey("key-note-1"));
             co_return entry.id + u' ' + entry.text;
         },
         "POST /api/v1/smokes/smoke-1/entries HTTP/1.1",
         QByteArray(R"({"at":1000,"clientCreatedAt":2000,"preset":"spritzed","text":"Bark set/firm"})"), "key-note-1",
         u"entry-3 Bark set/firm"_s},
        {"updateSmokeEntry",
         [](CinderlyClient client, QString smoke) -> platform::Task<QString> {
             cinderly::models::UpdateSmokeEntryRequest update;
             // An explicit null is sent as "preset":null and clears the preset. A field left
             // unset, such as the note's time, does not appear in the body.
             update.preset = cinderly::models::Nullable<cinderly::models::MarkKind>(cinderly::models::null);
             update.text = u"Bark set"_s;
             const cinderly::models::SmokeEntry entry = co_await client.updateSmokeEntry(smoke, u"entry-3"_s, update);
             co_return entry.text + (entry.preset ? u" preset"_s : u" no preset"_s);
         },
         "PATCH /api/v1/smokes/smoke-1/entries/entry-3 HTTP/1.1", QByteArray(R"({"preset":null,"text":"Bark set"})"), {},
         u"Bark set no preset"_s},
        {"uploadSmokePhoto",
         [](CinderlyClient client, QString smoke) -> platform::Task<QString> {
             // The answer mixes the display's width with the thumbnail's height, 2048x360, so
             // swapped images would show. The row gives no body to compare, because the form's
             // boundary differs from upload to upload; EachUploadIsAFormUnderItsOwnBoundary
             // compares it.
             const cinderly::models::SmokePhoto photo =
                 co_await client.uploadSmokePhoto(smoke, u"entry-3"_s, fakeJPEG(2048, 1536), fakeJPEG(480, 360),
                                                  apitest::rowKey("key-photo-1"));
             co_return photo.id + u' ' + QString::number(photo.width) + u'x' + QString::number(photo.thumbHeight);
         },
         "POST /api/v1/smokes/smoke-1/entries/entry-3/photos HTTP/1.1", std::nullopt, "key-photo-1", u"photo-4 2048x360"_s,
         false},
        {"getPhoto",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const auto answer = co_await client.getPhoto(u"photo-4"_s, PhotoRendition::thumb, std::nullopt);
             // fakeJPEG gives the same bytes for the same arguments, so this compares with the
             // thumbnail sent by the upload row.
             co_return answer.value() == fakeJPEG(480, 360) ? u"thumb"_s : u"other bytes"_s;
         },
         "GET /api/v1/photos/photo-4/thumb HTTP/1.1", std::nullopt, {}, u"thumb"_s},
        {"deleteSmokePhoto",
         [](CinderlyClient client, QString smoke) -> platform::Task<QString> {
             co_await client.deleteSmokePhoto(smoke, u"photo-4"_s);
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/smokes/smoke-1/photos/photo-4 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
        {"deleteSmokeEntry",
         [](CinderlyClient client, QString smoke) -> platform::Task<QString> {
             co_await client.deleteSmokeEntry(smoke, u"entry-3"_s);
             co_return u"deleted"_s;
         },
         "DELETE /api/v1/smokes/smoke-1/entries/entry-3 HTTP/1.1", std::nullopt, {}, u"deleted"_s},
    };
    return rows;
}

TEST_F(SmokeJournalOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    checkRows(journalOperationRows(), smokeID);
    // The last two rows deleted the photo and then the note, so neither may be left in the
    // service.
    EXPECT_TRUE(service.area<devservices::SmokesArea>().smokes().front().entries.empty());
    EXPECT_EQ(service.area<devservices::SmokesArea>().photo(u"photo-4"_s), nullptr);
}

TEST_F(SmokeJournalOperationsTest, EachUploadIsAFormUnderItsOwnBoundary)
{
    const QString entryID = runTask(client().createSmokeEntry(smokeID, {}, IdempotencyKey())).id;
    const QByteArray display = fakeJPEG(1600, 1200, "display");
    QStringList boundaries;
    for (const QByteArray &thumb : {fakeJPEG(480, 360), QByteArray()}) {
        SCOPED_TRACE(thumb.isEmpty() ? "empty thumbnail" : "thumbnail");
        runTask(client().uploadSmokePhoto(smokeID, entryID, display, thumb, IdempotencyKey()));
        const QByteArray contentType = lastHeader("Content-Type");
        ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary=CinderlyBoundary")) << contentType.toStdString();
        // The boundary is new with each upload, so it is taken from the header that was sent and
        // used to build the expected form.
        const QString boundary = QString::fromLatin1(contentType.mid(contentType.indexOf('=') + 1));
        boundaries.append(boundary);
        // Both parts in order, the empty thumbnail as an empty part, the images exactly as given.
        EXPECT_EQ(service.received().back().body, cinderly::api::MultipartBody::photoParts(display, thumb, boundary).encoded());
    }
    // Both boundaries are there by now: a failed ASSERT in the loop would have left the test.
    EXPECT_NE(boundaries.at(0), boundaries.at(1));
}

TEST_F(SmokeJournalOperationsTest, UploadedRenditionsComeBackAndAreReadAgainOnlyWhenChanged)
{
    const QString entryID = runTask(client().createSmokeEntry(smokeID, {}, IdempotencyKey())).id;
    // The two renditions differ in size and filler, so one returned in place of the other would
    // not pass.
    const QByteArray display = fakeJPEG(2048, 1365, QByteArray(300'000, 'd'));
    const QByteArray thumb = fakeJPEG(480, 320, "t");
    const QString photoID = runTask(client().uploadSmokePhoto(smokeID, entryID, display, thumb, IdempotencyKey())).id;

    const auto first = runTask(client().getPhoto(photoID, PhotoRendition::display, std::nullopt));
    ASSERT_TRUE(first.isModified());
    EXPECT_EQ(first.value(), display);
    EXPECT_EQ(lastHeader("Accept"), QByteArray("image/jpeg"));
    EXPECT_TRUE(lastHeader("If-None-Match").isEmpty());
    ASSERT_TRUE(first.etag().has_value());

    // Passing the etag back makes the request conditional. The photo hasn't changed since, so the
    // answer carries no bytes and value() is an empty optional.
    const auto again = runTask(client().getPhoto(photoID, PhotoRendition::display, first.etag()));
    EXPECT_FALSE(again.isModified());
    EXPECT_FALSE(again.value().has_value());
    EXPECT_EQ(lastHeader("If-None-Match"), first.etag()->toUtf8());

    EXPECT_EQ(runTask(client().getPhoto(photoID, PhotoRendition::thumb, std::nullopt)).value(), thumb);
}

TEST_F(SmokeJournalOperationsTest, APhotoLargerThanAnyRenditionOfOursIsNotDownloaded)
{
    const QString entryID = runTask(client().createSmokeEntry(smokeID, {}, IdempotencyKey())).id;
    const QString photoID =
        runTask(client().uploadSmokePhoto(smokeID, entryID, fakeJPEG(2048, 1536), fakeJPEG(480, 360), IdempotencyKey())).id;
    // The upload above is of ordinary size, and the stored bytes are swapped afterwards, so the
    // service's check on uploads plays no part. With its 23 bytes of frame the image is just over
    // what the client will download.
    service.area<devservices::SmokesArea>().photo(photoID)->display =
        fakeJPEG(2048, 1536, QByteArray(cinderly::api::photoDownloadMaxBytes, 'x'));
    try {
        runTask(client().getPhoto(photoID, PhotoRendition::display, std::nullopt));
        FAIL() << "an oversized photo was downloaded";
    } catch (const CinderlyError &error) {
        // The kind is asserted first because the next line dereferences urlError().
        ASSERT_EQ(error.kind(), CinderlyError::Kind::transport);
        EXPECT_EQ(error.urlError()->code(), cinderly::api::URLError::dataLengthExceedsMaximum);
    }
}

TEST_F(SmokeJournalOperationsTest, TheServiceRefusesWhatIsNotAPhotoOfOurs)
{
    const QString entryID = runTask(client().createSmokeEntry(smokeID, {}, IdempotencyKey())).id;
    // Each case spoils one image and leaves the other good, so the refusal can be put down to that
    // one. The large display is still a well-formed JPEG, 23 bytes over maxPhotoBytes, and so is
    // refused for its size with 413 and not for its content with 422.
    const struct
    {
        const char *name;
        QByteArray display;
        QByteArray thumb;
        qint64 status;
        QString code;
    } cases[] = {
        {"display not a JPEG", "PNG bytes", fakeJPEG(480, 360), 422, u"photo_invalid"_s},
        {"thumbnail not a JPEG", fakeJPEG(2048, 1536), "GIF bytes", 422, u"photo_invalid"_s},
        {"display too large", fakeJPEG(2048, 1536, QByteArray(devservices::SmokesArea::maxPhotoBytes, 'x')), fakeJPEG(480, 360),
         413, u"payload_too_large"_s},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        try {
            runTask(client().uploadSmokePhoto(smokeID, entryID, each.display, each.thumb, IdempotencyKey()));
            ADD_FAILURE() << "taken";
        } catch (const CinderlyError &error) {
            // An error that is not an answer from the service has no apiError, so this comes
            // before the dereferences and prints what did happen.
            ASSERT_NE(error.apiError(), nullptr) << error.description().toStdString();
            EXPECT_EQ(error.apiError()->status, each.status);
            EXPECT_EQ(error.apiError()->code.rawValue, each.code);
        }
    }
    // A refused upload must leave nothing behind on the note.
    EXPECT_TRUE(service.area<devservices::SmokesArea>().smokes().front().entries.front().photos.empty());
}

TEST_F(SmokeJournalOperationsTest, ARetriedNoteCarriesTheSameKeyAndIsKeptOnce)
{
    const IdempotencyKey key = apitest::rowKey("key-note-retry");
    const cinderly::models::CreateSmokeEntryRequest note(u"Wrapped"_s, std::nullopt, Timestamp{5000}, Timestamp{5000});
    const QString first = runTask(client().createSmokeEntry(smokeID, note, key)).id;
    const QByteArray firstKey = lastHeader("Idempotency-Key");
    // The same note under the same key stands for a retry after a lost answer. The service is
    // expected to give back the first note's id and not to store a second one.
    const QString second = runTask(client().createSmokeEntry(smokeID, note, key)).id;
    EXPECT_EQ(lastHeader("Idempotency-Key"), firstKey);
    EXPECT_EQ(firstKey, QByteArray("key-note-retry"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(service.area<devservices::SmokesArea>().smokes().front().entries.size(), 1U);
}

TEST_F(SmokeJournalOperationsTest, IdsStayOneSegmentAndDotSegmentsAreNeverSent)
{
    // The service holds no such smoke, so the call fails, but the request has gone out and its
    // path can be checked. Unescaped, the slash would add a segment and the question mark would
    // start a query.
    EXPECT_THROW(runTask(client().deleteSmokePhoto(u"a/b?c"_s, u"p 1"_s)), CinderlyError);
    EXPECT_EQ(lastRequestLine(), QByteArray("DELETE /api/v1/smokes/a%2Fb%3Fc/photos/p%201 HTTP/1.1"));

    // Counted after the delete above, which did reach the service.
    const std::size_t before = service.received().size();
    // Escaping does not help with dots: a path ending in photos/.. resolves to the smoke itself,
    // and a delete sent there would aim at the whole smoke. An empty id would leave the segment
    // out. The client therefore has to refuse all three before sending.
    for (const QString &bad : {u".."_s, u"."_s, QString()}) {
        SCOPED_TRACE(bad.toStdString());
        try {
            runTask(client().deleteSmokePhoto(smokeID, bad));
            ADD_FAILURE() << "sent";
        } catch (const CinderlyError &error) {
            EXPECT_EQ(error.kind(), CinderlyError::Kind::invalidRequest);
        }
        EXPECT_THROW(runTask(client().getPhoto(bad, PhotoRendition::display, std::nullopt)), CinderlyError);
        EXPECT_THROW(runTask(client().uploadSmokePhoto(smokeID, bad, "d", "t", IdempotencyKey())), CinderlyError);
    }
    // Nine calls, three for each bad id, and none of them reached the service.
    EXPECT_EQ(service.received().size(), before);
}

TEST_F(SmokeJournalOperationsTest, NoEventCarriesTheNoteOrThePhoto)
{
    const QString text = u"Secret rub: 3 parts brown sugar"_s;
    const QString entryID =
        runTask(client().createSmokeEntry(smokeID, {text, std::nullopt, Timestamp{1}, Timestamp{1}}, IdempotencyKey())).id;
    const QByteArray marker = "PHOTO-BYTES-MARKER";
    runTask(client().uploadSmokePhoto(smokeID, entryID, fakeJPEG(800, 600, marker), fakeJPEG(480, 360, marker),
                                      IdempotencyKey()));
    // The next note is refused, so that events recorded on the failing path are searched as well
    // as those of a call that succeeds.
    service.failNext("POST", u"api/v1/smokes/{}/entries"_s, {.status = 422, .code = u"validation_failed"_s});
    EXPECT_THROW(runTask(client().createSmokeEntry(smokeID, {text, std::nullopt, Timestamp{1}, Timestamp{1}}, IdempotencyKey())),
                 CinderlyError);
    // With no events the loop below would pass without having checked anything.
    ASSERT_FALSE(events.events().empty());
    for (const cinderly::api::DiagnosticEvent &event : events.events()) {
        for (const auto &[name, value] : event.fields) {
            EXPECT_FALSE(value.contains(u"brown sugar"_s)) << name.toStdString();
            EXPECT_FALSE(value.contains(QString::fromLatin1(marker))) << name.toStdString();
        }
    }
}

TEST_F(SmokeJournalOperationsTest, ASmokeThatDoesNotDecodeNamesItsType)
{
    service.failNext("GET", u"api/v1/smokes/{}"_s, {.malformedBody = true});
    try {
        runTask(client().getSmoke(smokeID));
        FAIL() << "a malformed smoke decoded";
    } catch (const CinderlyError &error) {
        // std::get throws when the error holds another alternative, so the kind is asserted first.
        ASSERT_EQ(error.kind(), CinderlyError::Kind::invalidResponse);
        EXPECT_TRUE(std::get<CinderlyError::InvalidResponse>(error.value()).reason.startsWith(u"Body did not decode as SmokeDetail: "_s));
    }
    EXPECT_TRUE(events.names().contains(u"api_decode_failed"_s));
}

} // namespace
