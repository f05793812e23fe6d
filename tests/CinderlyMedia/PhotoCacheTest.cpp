/*
 * Runs PhotoCache against a real temporary folder and checks it from both sides: what its calls
 * answer, and which files, permissions and index text they leave on disk. Files written or dated
 * by hand set up states that a store alone would not give, such as old renditions, links or a
 * broken index. Loads are coroutines, driven to their end by testsupport::runTask with a
 * FakeDownload in place of the network. The order of steps matters in the trimming tests, because
 * modification dates decide which file goes first.
 */
#include "CinderlyMedia/PhotoCache.h"
#include "MediaFixtures.h"
#include "CinderlyAPI/Core/CinderlyError.h"
#include "TestSupport/JpegFrame.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qthreadpool.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

using cinderly::media::PhotoCache;
using cinderly::media::PhotoDownload;
using cinderly::models::PhotoRendition;
using testsupport::TemporaryFolder;

// A download that counts its calls and answers as told.
struct FakeDownload
{
    int calls = 0;
    // An empty optional stands for a Not Modified answer, and an exception thrown here comes out
    // of the download's task.
    std::function<std::optional<QByteArray>()> answer;

    PhotoDownload function()
    {
        // The function refers back to this object, which must therefore outlive every task started
        // with it. The call is counted before the answer is asked for, so a download that throws
        // counts too.
        return [this](QString, PhotoRendition) -> platform::Task<std::optional<QByteArray>> {
            ++calls;
            co_return answer();
        };
    }
};

// Sets a file's modification date to a moment of the year 2001, seconds apart by `order`.
void dateFile(const QString &path, int order)
{
    // Opened for reading and writing because opening for writing alone would truncate the file,
    // and the trimming tests depend on its size. The order becomes the seconds of a time, so it
    // must stay within 0 to 59.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, order), Qt::UTC), QFileDevice::FileModificationTime));
}

// The result is compared with a sorted directory listing, so callers must give the names in sorted
// order.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromLatin1(name));
    return result;
}

mode_t modeOf(const QString &path)
{
    // lstat looks at a link itself and not at its target. The struct starts zeroed, so after a
    // failed call the mode returned is 0 and the test goes on.
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 0777;
}

class PhotoCacheTest : public ::testing::Test
{
protected:
    QString photos() const { return folder.filePath(QStringLiteral("Photos")); }
    QString photo(const QString &name) const { return photos() + u'/' + name; }
    // Hidden takes in names that start with a dot, as the unsafe id tests write them, and System
    // takes in broken links. A stray file of either sort would then show up in a comparison.
    QStringList filesOnDisk() const { return QDir(photos()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name); }
    QByteArray indexOnDisk() const { return folder.read(QStringLiteral("Photos/index.json")); }

    // A fresh folder for each test. Photos is not made in it here, so a test can see whether the
    // cache makes it.
    TemporaryFolder folder;
};

TEST_F(PhotoCacheTest, AStoredRenditionIsReadBackAndItsSmokeRecorded)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    EXPECT_TRUE(cache.store("display bytes", QStringLiteral("p7"), PhotoRendition::display, QStringLiteral("s1")));
    EXPECT_TRUE(cache.store("thumb bytes", QStringLiteral("p7"), PhotoRendition::thumb, QStringLiteral("s1")));

    EXPECT_EQ(cache.cachedData(QStringLiteral("p7"), PhotoRendition::display), QByteArray("display bytes"));
    EXPECT_EQ(cache.cachedData(QStringLiteral("p7"), PhotoRendition::thumb), QByteArray("thumb bytes"));
    // An id that was never stored gives an empty optional, not empty bytes.
    EXPECT_FALSE(cache.cachedData(QStringLiteral("p8"), PhotoRendition::thumb));
    EXPECT_EQ(filesOnDisk(), names({"index.json", "p7-display.jpg", "p7-thumb.jpg"}));
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"p7":"s1"})"));
    // Folder and files are open to their owner only, the index included.
    EXPECT_EQ(modeOf(photos()), 0700u);
    EXPECT_EQ(modeOf(photo(QStringLiteral("p7-display.jpg"))), 0600u);
    EXPECT_EQ(modeOf(photo(QStringLiteral("index.json"))), 0600u);
    // Only the renditions count, 13 and 11 bytes; the index is left out of the total.
    EXPECT_EQ(cache.totalBytes(), 13 + 11);

    // A new store replaces the file whole, and the photo's smoke.
    EXPECT_TRUE(cache.store("new", QStringLiteral("p7"), PhotoRendition::display, QStringLiteral("s2")));
    EXPECT_EQ(cache.cachedData(QStringLiteral("p7"), PhotoRendition::display), QByteArray("new"));
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"p7":"s2"})"));
}

TEST_F(PhotoCacheTest, AnUnreadableIndexStartsEmptyAndIsWrittenAfresh)
{
    // Three ways to be unusable: text that is no JSON, a value that is a number where a string
    // belongs, and an array where an object belongs. The second parses well, so checking the
    // syntax alone would not catch it.
    for (const QByteArray &broken : {QByteArray("{not json"), QByteArray(R"({"p1": 5})"), QByteArray("[]")}) {
        folder.write(QStringLiteral("Photos/index.json"), broken);
        // Made anew in each round and after the broken index is in place, so that no entries held
        // in memory by an earlier cache can hide what is read from disk.
        const PhotoCache cache(photos(), PhotoCache::defaultLimit);
        EXPECT_TRUE(cache.store("x", QStringLiteral("p2"), PhotoRendition::thumb, QStringLiteral("s2")));
        EXPECT_EQ(indexOnDisk(), QByteArray(R"({"p2":"s2"})")) << broken.toStdString();
    }
}

TEST_F(PhotoCacheTest, TrimmingStopsAtTheLimitAndRemovesOnlyAsManyOfTheOldestAsItTakes)
{
    // Three renditions of 100 bytes, oldest first; the cache holds 400.
    for (int order = 0; order < 3; ++order) {
        // These files reach the disk without a store. The cache has to count them all the same,
        // but no smoke is recorded for them, so they never appear in the index.
        const QString name = QStringLiteral("old%1-thumb.jpg").arg(order);
        folder.write(QStringLiteral("Photos/") + name, QByteArray(100, 'x'));
        dateFile(photo(name), order);
    }
    const PhotoCache cache(photos(), 400);

    // 300 + 100 is exactly the limit, and nothing is trimmed: the limit itself is allowed.
    EXPECT_TRUE(cache.store(QByteArray(100, 'y'), QStringLiteral("new"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_EQ(cache.totalBytes(), 400);
    EXPECT_EQ(filesOnDisk(), names({"index.json", "new-thumb.jpg", "old0-thumb.jpg", "old1-thumb.jpg", "old2-thumb.jpg"}));

    // One byte over, 401, costs the oldest file and no more: 401 - 100 = 301.
    EXPECT_TRUE(cache.store(QByteArray(1, 'z'), QStringLiteral("one"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_EQ(filesOnDisk(), names({"index.json", "new-thumb.jpg", "old1-thumb.jpg", "old2-thumb.jpg", "one-thumb.jpg"}));
    EXPECT_EQ(cache.totalBytes(), 301);

    // 301 + 250 = 551. Without old1 it is 451, still over 400; without old2 it is 351, and
    // trimming stops there, so the newer files stay.
    EXPECT_TRUE(cache.store(QByteArray(250, 'w'), QStringLiteral("big"), PhotoRendition::display, QStringLiteral("s")));
    EXPECT_EQ(filesOnDisk(), names({"big-display.jpg", "index.json", "new-thumb.jpg", "one-thumb.jpg"}));
    EXPECT_EQ(cache.totalBytes(), 351);
    // The index keeps trimmed photos: it serves removal by smoke only.
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"big":"s","new":"s","one":"s"})"));
}

// Otherwise the index would grow with every photo ever cached, past what its read takes.
TEST_F(PhotoCacheTest, APhotoWhoseLastRenditionIsTrimmedLeavesTheIndex)
{
    const PhotoCache cache(photos(), 300);
    // Written in the order of their names, so that the trimming order is the same whether or not
    // two writes share a millisecond.
    EXPECT_TRUE(cache.store(QByteArray(100, 'd'), QStringLiteral("p1"), PhotoRendition::display, QStringLiteral("s")));
    EXPECT_TRUE(cache.store(QByteArray(100, 't'), QStringLiteral("p1"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_TRUE(cache.store(QByteArray(100, 't'), QStringLiteral("p2"), PhotoRendition::thumb, QStringLiteral("s")));

    // The fourth 100 bytes push out p1-display.jpg, the oldest. p1 still has its thumb, so its
    // index entry must stay for a later removal by smoke.
    EXPECT_TRUE(cache.store(QByteArray(100, 't'), QStringLiteral("p3"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_EQ(filesOnDisk(), names({"index.json", "p1-thumb.jpg", "p2-thumb.jpg", "p3-thumb.jpg"}));
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"p1":"s","p2":"s","p3":"s"})")) << "a photo with a rendition left stays";

    // Now p1-thumb.jpg is the oldest and goes, and with no rendition left p1 leaves the index as
    // well.
    EXPECT_TRUE(cache.store(QByteArray(100, 't'), QStringLiteral("p4"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_EQ(filesOnDisk(), names({"index.json", "p2-thumb.jpg", "p3-thumb.jpg", "p4-thumb.jpg"}));
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"p2":"s","p3":"s","p4":"s"})"));
}

// Something else in the folder's place would keep every photo from being cached for good.
TEST_F(PhotoCacheTest, AFileInThePlaceOfTheFolderIsSetAsideAndPhotosAreCachedAgain)
{
    // A plain file takes the very path where the cache needs its folder.
    folder.write(QStringLiteral("Photos"), "kept");
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    EXPECT_TRUE(cache.store("thumb bytes", QStringLiteral("p7"), PhotoRendition::thumb, QStringLiteral("s1")));
    EXPECT_EQ(cache.cachedData(QStringLiteral("p7"), PhotoRendition::thumb), QByteArray("thumb bytes"));
    // The file is renamed, not deleted: exactly one file with the new name must exist, and its
    // content is checked below.
    const QStringList aside = folder.dir().entryList({QStringLiteral("Photos.unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(folder.read(aside.front()), QByteArray("kept"));
    EXPECT_EQ(modeOf(photos()), 0700u);
}

TEST_F(PhotoCacheTest, AReadMovesARenditionToTheBackOfTheTrimmingOrder)
{
    // By date a is older than b, so without the read below a would be the one trimmed.
    for (const auto &[name, order] : {std::pair{QStringLiteral("a-thumb.jpg"), 0}, std::pair{QStringLiteral("b-thumb.jpg"), 1}}) {
        folder.write(QStringLiteral("Photos/") + name, QByteArray(100, 'x'));
        dateFile(photo(name), order);
    }
    const PhotoCache cache(photos(), 250);
    // Reading renews the file's modification date, which is what puts a behind b. The year 2001
    // makes the change easy to see.
    ASSERT_TRUE(cache.cachedData(QStringLiteral("a"), PhotoRendition::thumb));
    EXPECT_GT(QFileInfo(photo(QStringLiteral("a-thumb.jpg"))).lastModified().date().year(), 2001);

    // 300 bytes against a limit of 250: one file has to go, and it is b, now the oldest.
    EXPECT_TRUE(cache.store(QByteArray(100, 'y'), QStringLiteral("c"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_EQ(filesOnDisk(), names({"a-thumb.jpg", "c-thumb.jpg", "index.json"}));
}

TEST_F(PhotoCacheTest, TrimmingForgetsTheDecodedImageOfAHyphenatedId)
{
    const QByteArray jpeg = mediatest::encodeJPEG(mediatest::markedPicture({64, 48}));
    // Room for one copy of the picture but not for two, so the second store must trim the first.
    const PhotoCache cache(photos(), jpeg.size() + 10);
    EXPECT_TRUE(cache.store(jpeg, QStringLiteral("a-b"), PhotoRendition::thumb, QStringLiteral("s")));
    // Decoding puts the image into memory; without this step the last check would pass even if
    // trimming forgot nothing.
    ASSERT_TRUE(cache.cachedImage(QStringLiteral("a-b"), PhotoRendition::thumb));
    // Dated after the read, which may renew the date, so that this file is the oldest beyond
    // doubt. Its name has two hyphens, and the id ends at the last one: cut at the first, the id
    // would be a, and the image of a-b would stay in memory.
    dateFile(photo(QStringLiteral("a-b-thumb.jpg")), 0);

    // A later store pushes a-b-thumb.jpg out; its image must leave memory with it.
    EXPECT_TRUE(cache.store(jpeg, QStringLiteral("c"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_FALSE(QFile::exists(photo(QStringLiteral("a-b-thumb.jpg"))));
    EXPECT_FALSE(cache.cachedImage(QStringLiteral("a-b"), PhotoRendition::thumb));
}

TEST_F(PhotoCacheTest, TheMemoryTierAnswersWithoutTheFileAndBytesThatAreNoImageAreNotKept)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    EXPECT_TRUE(cache.store(mediatest::encodeJPEG(mediatest::markedPicture({64, 48})), QStringLiteral("p"), PhotoRendition::display, QStringLiteral("s")));
    // Storing does not ask whether the bytes are a picture; only decoding them does.
    EXPECT_TRUE(cache.store("no image", QStringLiteral("q"), PhotoRendition::display, QStringLiteral("s")));
    const std::optional<QImage> image = cache.cachedImage(QStringLiteral("p"), PhotoRendition::display);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(64, 48));
    EXPECT_FALSE(cache.cachedImage(QStringLiteral("q"), PhotoRendition::display));

    // Deleted behind the cache's back. The decoded image still comes from memory, while the raw
    // bytes need the file and are gone.
    QFile::remove(photo(QStringLiteral("p-display.jpg")));
    EXPECT_TRUE(cache.cachedImage(QStringLiteral("p"), PhotoRendition::display));
    EXPECT_FALSE(cache.cachedData(QStringLiteral("p"), PhotoRendition::display));
}

// Downloads are outside input as much as picked files: only JPEG or PNG is decoded, and only
// within the decode budget.
TEST_F(PhotoCacheTest, ARenditionThatIsNoJPEGOrClaimsAHugePictureDecodesToNothing)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    EXPECT_TRUE(cache.store(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"/>)", QStringLiteral("drawing"),
                PhotoRendition::display, QStringLiteral("s")));
    // The header claims 16000 by 16000, which is 256 million pixels or about a gigabyte at 4 bytes
    // each, over the data of a 64 by 48 picture.
    EXPECT_TRUE(cache.store(testsupport::jpegClaimingSize(mediatest::encodeProgressiveJPEG(mediatest::markedPicture({64, 48})), {16000, 16000}),
                QStringLiteral("huge"), PhotoRendition::display, QStringLiteral("s")));
    EXPECT_FALSE(cache.cachedImage(QStringLiteral("drawing"), PhotoRendition::display));
    EXPECT_FALSE(cache.cachedImage(QStringLiteral("huge"), PhotoRendition::display));
    // The counterpart to the two refusals: an ordinary PNG does decode, so the checks above do not
    // pass merely because nothing is accepted.
    EXPECT_EQ(cinderly::media::decodePhotoImage(mediatest::encodePNG(mediatest::markedPicture({64, 48})))->size(), QSize(64, 48));
}

TEST_F(PhotoCacheTest, LoadingACachedRenditionMakesNoRequest)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    EXPECT_TRUE(cache.store("cached", QStringLiteral("p"), PhotoRendition::thumb, QStringLiteral("s")));
    // An old date, so that the last check can tell that a load answered from the cache renews it
    // as a read does.
    dateFile(photo(QStringLiteral("p-thumb.jpg")), 0);
    FakeDownload download;
    download.answer = [] { return QByteArray("downloaded"); };

    // The stored and the downloaded bytes differ, so the result alone shows where it came from.
    EXPECT_EQ(testsupport::runTask(cache.load(QStringLiteral("p"), PhotoRendition::thumb, QStringLiteral("s"), download.function())), "cached");
    EXPECT_EQ(download.calls, 0);
    EXPECT_GT(QFileInfo(photo(QStringLiteral("p-thumb.jpg"))).lastModified().date().year(), 2001);
}

TEST_F(PhotoCacheTest, LoadingAMissingRenditionDownloadsAndKeepsIt)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    FakeDownload download;
    download.answer = [] { return QByteArray("downloaded"); };

    EXPECT_EQ(testsupport::runTask(cache.load(QStringLiteral("p"), PhotoRendition::display, QStringLiteral("s"), download.function())), "downloaded");
    EXPECT_EQ(download.calls, 1);
    EXPECT_EQ(folder.read(QStringLiteral("Photos/p-display.jpg")), "downloaded");
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"p":"s"})"));

    // The second load finds the file that the first one kept, so the count of downloads stays at
    // 1.
    EXPECT_EQ(testsupport::runTask(cache.load(QStringLiteral("p"), PhotoRendition::display, QStringLiteral("s"), download.function())), "downloaded");
    EXPECT_EQ(download.calls, 1);
}

TEST_F(PhotoCacheTest, ANotModifiedAnswerOrAFailedDownloadThrowsAndChangesNothing)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    FakeDownload notModified;
    notModified.answer = [] { return std::nullopt; };
    // Caught by hand, not with a throw assertion, so that the whole error can be compared: its
    // status, and the message saying that nothing was cached.
    try {
        testsupport::runTask(cache.load(QStringLiteral("p"), PhotoRendition::thumb, QStringLiteral("s"), notModified.function()));
        ADD_FAILURE() << "a Not Modified answer passed";
    } catch (const cinderly::api::CinderlyError &error) {
        EXPECT_EQ(error, cinderly::api::CinderlyError::invalidResponse(304, std::nullopt,
                                                                       QStringLiteral("A photo answered Not Modified with nothing cached.")));
    }
    FakeDownload offline;
    // The return type has to be spelled out: a lambda that only throws would be deduced to return
    // void and would not fit the answer's type.
    offline.answer = []() -> std::optional<QByteArray> { throw std::runtime_error("offline"); };
    try {
        testsupport::runTask(cache.load(QStringLiteral("p"), PhotoRendition::thumb, QStringLiteral("s"), offline.function()));
        ADD_FAILURE() << "the download's error did not pass through";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(std::string(error.what()), "offline");
    }
    // Neither failure leaves anything behind, not even an empty folder.
    EXPECT_FALSE(QFileInfo::exists(photos()));
}

TEST_F(PhotoCacheTest, ADownloadThatCannotBeWrittenIsStillReturnedAndDownloadedAgainNextTime)
{
    // A file where a folder above the cache's should be: the folder cannot be made. (One in the
    // cache folder's own place is set aside.)
    folder.write(QStringLiteral("Caches"), "in the way");
    const PhotoCache cache(folder.filePath(QStringLiteral("Caches/Photos")), PhotoCache::defaultLimit);
    FakeDownload download;
    download.answer = [] { return QByteArray("downloaded"); };
    // Failing to keep the bytes must not cost the caller the photo. The count rises with each
    // attempt, which shows that the failed write left nothing that a later load would take for a
    // cached rendition.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(testsupport::runTask(cache.load(QStringLiteral("p"), PhotoRendition::thumb, QStringLiteral("s"), download.function())), "downloaded");
        EXPECT_EQ(download.calls, attempt);
    }
}

TEST_F(PhotoCacheTest, AnImageIsDecodedFromTheDownloadWhenNothingIsCached)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    FakeDownload download;
    download.answer = [] { return mediatest::encodeJPEG(mediatest::markedPicture({80, 60})); };
    const std::optional<QImage> image =
        testsupport::runTask(cache.image(QStringLiteral("p"), PhotoRendition::display, QStringLiteral("s"), download.function()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(80, 60));
    EXPECT_EQ(download.calls, 1);

    // Another id, so that the picture cached for p cannot answer. The download itself succeeds,
    // and bytes that do not decode give an empty optional, not an exception.
    FakeDownload garbage;
    garbage.answer = [] { return QByteArray("no image"); };
    EXPECT_FALSE(testsupport::runTask(cache.image(QStringLiteral("q"), PhotoRendition::display, QStringLiteral("s"), garbage.function())));
}

TEST_F(PhotoCacheTest, RemovingAPhotoDeletesBothRenditionsAndWaitsForTheNextSaveToRewriteTheIndex)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    for (const char *id : {"p", "q"}) {
        EXPECT_TRUE(cache.store("display", QString::fromLatin1(id), PhotoRendition::display, QStringLiteral("s")));
        EXPECT_TRUE(cache.store("thumb", QString::fromLatin1(id), PhotoRendition::thumb, QStringLiteral("s")));
    }
    // Removing an id that was never stored changes nothing; the files and total checked below are
    // the same as without it.
    cache.remove(QStringLiteral("unknown"));
    cache.remove(QStringLiteral("p"));
    EXPECT_EQ(filesOnDisk(), names({"index.json", "q-display.jpg", "q-thumb.jpg"}));
    // The files of p are gone, but the index on disk still names it, since a single removal does
    // not rewrite it.
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"p":"s","q":"s"})"));
    EXPECT_EQ(cache.totalBytes(), 7 + 5);

    // Removing the photos of a smoke that has none still saves the index.
    cache.removePhotos(QStringLiteral("no such smoke"));
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"q":"s"})"));
}

TEST_F(PhotoCacheTest, RemovingTheSmokesPhotosLeavesOtherSmokesAlone)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    // Each photo has just one of its two renditions, so removal by smoke must also cope with a
    // file that is not there.
    EXPECT_TRUE(cache.store("1", QStringLiteral("a"), PhotoRendition::display, QStringLiteral("s1")));
    EXPECT_TRUE(cache.store("2", QStringLiteral("b"), PhotoRendition::thumb, QStringLiteral("s1")));
    EXPECT_TRUE(cache.store("3", QStringLiteral("c"), PhotoRendition::thumb, QStringLiteral("s2")));
    cache.removePhotos(QStringLiteral("s1"));
    EXPECT_EQ(filesOnDisk(), names({"c-thumb.jpg", "index.json"}));
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"c":"s2"})"));
}

// Emptying the cache at sign-out or deletion must not reach into a folder a link leads to.
TEST_F(PhotoCacheTest, EmptyingTheCacheRemovesALinkInTheFolderPlaceAndNotWhatItLeadsTo)
{
    folder.write(QStringLiteral("Pictures/holiday.jpg"), "the user's");
    // The cache's own path is now a link to a folder with someone's picture in it. A recursive
    // delete that followed it would take the picture too.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("Pictures")), photos()));
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    cache.removeAll();
    EXPECT_FALSE(QFileInfo(photos()).isSymLink());
    EXPECT_EQ(folder.read(QStringLiteral("Pictures/holiday.jpg")), QByteArray("the user's"));
}

TEST_F(PhotoCacheTest, EmptyingTheCacheRemovesTheFolderAndAStoreMakesItAgain)
{
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    EXPECT_TRUE(cache.store(mediatest::encodeJPEG(mediatest::markedPicture({40, 30})), QStringLiteral("p"), PhotoRendition::thumb, QStringLiteral("s")));
    // Fills the memory tier, so that the check after emptying covers the decoded image and not
    // just the files.
    ASSERT_TRUE(cache.cachedImage(QStringLiteral("p"), PhotoRendition::thumb));
    cache.removeAll();
    EXPECT_FALSE(QFileInfo::exists(photos()));
    EXPECT_FALSE(cache.cachedImage(QStringLiteral("p"), PhotoRendition::thumb));
    EXPECT_EQ(cache.totalBytes(), 0);

    // The cache object stays usable after being emptied. The index then holds q alone, which shows
    // that the entry for p was dropped from memory too.
    EXPECT_TRUE(cache.store("again", QStringLiteral("q"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_EQ(filesOnDisk(), names({"index.json", "q-thumb.jpg"}));
    EXPECT_EQ(indexOnDisk(), QByteArray(R"({"q":"s"})"));
}

// Takes the folder and helpers of PhotoCacheTest and adds the id to try as a parameter.
class UnsafePhotoID : public PhotoCacheTest, public ::testing::WithParamInterface<std::string>
{
};

// An id that would name another file (or none) is never stored, read or removed.
TEST_P(UnsafePhotoID, IsNeverStoredReadOrRemoved)
{
    // Converted by length, so the id with a zero character arrives whole.
    const QString id = QString::fromStdString(GetParam());
    // What a path made from the id would reach: a file beside the folder, and the folder's own.
    folder.write(QStringLiteral("victim-thumb.jpg"), "beside");
    // Each file sits where an id would lead if it were simply joined to the suffix: an empty id
    // gives -thumb.jpg, and ../victim gives the file beside the folder. A missing check would thus
    // show up as a successful read or a deleted file.
    folder.write(QStringLiteral("Photos/-thumb.jpg"), "empty id");
    folder.write(QStringLiteral("Photos/.-thumb.jpg"), "dot");
    folder.write(QStringLiteral("Photos/..-thumb.jpg"), "dots");
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);
    // Taken once the cache exists, so that the comparison covers only the store, the reads and the
    // removal.
    const QStringList before = filesOnDisk();

    EXPECT_FALSE(cache.store("written", id, PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_FALSE(cache.cachedData(id, PhotoRendition::thumb));
    EXPECT_FALSE(cache.cachedImage(id, PhotoRendition::thumb));
    cache.remove(id);
    EXPECT_EQ(filesOnDisk(), before);
    EXPECT_EQ(folder.read(QStringLiteral("victim-thumb.jpg")), "beside");
}

std::string unsafeIDRowName(const ::testing::TestParamInfo<std::string> &info)
{
    // Found by position, so the order must match the values below, and a new value needs a name
    // here. The ids cannot serve as names themselves, since test names allow only letters, digits
    // and underscores.
    static const char *const rowNames[] = {"empty", "dot", "dotDot", "parentPath", "separator", "zeroCharacter"};
    return rowNames[info.index];
}

// The last id is given its length of 3, because a plain literal would end at the zero character
// and become just a.
INSTANTIATE_TEST_SUITE_P(Table, UnsafePhotoID, ::testing::Values(std::string(), ".", "..", "../victim", "a/b", std::string("a\0b", 3)),
    unsafeIDRowName);

TEST_F(PhotoCacheTest, ALinkInARenditionsPlaceIsNeitherReadNorWrittenThrough)
{
    const QString target = folder.write(QStringLiteral("elsewhere.jpg"), "not a photo");
    // Nothing has been stored yet, so the folder has to be made before a link can be put into it.
    ASSERT_TRUE(QDir().mkpath(photos()));
    ASSERT_TRUE(QFile::link(target, photo(QStringLiteral("p-thumb.jpg"))));
    const PhotoCache cache(photos(), PhotoCache::defaultLimit);

    EXPECT_FALSE(cache.cachedData(QStringLiteral("p"), PhotoRendition::thumb));
    // The store is refused; it neither replaces the link nor writes to the file it leads to. The
    // target's bytes are not counted in the total either.
    EXPECT_FALSE(cache.store("written", QStringLiteral("p"), PhotoRendition::thumb, QStringLiteral("s")));
    EXPECT_EQ(folder.read(QStringLiteral("elsewhere.jpg")), "not a photo");
    EXPECT_EQ(cache.totalBytes(), 0);
}

TEST_F(PhotoCacheTest, ThreadsStoringReadingAndRemovingTogetherLeaveAnAccountThatMatchesTheDisk)
{
    // Small enough that trimming has to join in. Without it each worker would end with six files
    // of 83, 84, 86, 87, 88 and 89 bytes, 517 together, and four workers would leave 2068.
    const PhotoCache cache(photos(), 2000);
    QThreadPool pool;
    for (int worker = 0; worker < 4; ++worker) {
        pool.start([&cache, worker] {
            for (int round = 0; round < 40; ++round) {
                // Each worker keeps to seven ids of its own and writes them again and again with
                // growing sizes, so the account must also subtract what a replaced file took up.
                const QString id = QStringLiteral("w%1-%2").arg(worker).arg(round % 7);
                EXPECT_TRUE(cache.store(QByteArray(50 + round, 'x'), id, PhotoRendition::thumb, QStringLiteral("s%1").arg(worker)));
                (void)cache.cachedData(id, PhotoRendition::thumb);
                if (round % 5 == 0)
                    cache.remove(id);
            }
        });
    }
    // Both sides are measured only after the last worker has ended; before that, the disk could
    // change between the listing and the total.
    pool.waitForDone();
    qint64 onDisk = 0;
    // The pattern leaves out index.json, which the cache does not count.
    for (const QFileInfo &file : QDir(photos()).entryInfoList(names({"*.jpg"}), QDir::Files))
        onDisk += file.size();
    EXPECT_EQ(cache.totalBytes(), onDisk);
    EXPECT_LE(onDisk, 2000);
}

} // namespace
