#include "Platform/PrivateFiles.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::PrivateFileRead;

namespace {

class PrivateFilesTest : public testsupport::TemporaryFolderTest
{
};

TEST_F(PrivateFilesTest, readsOnlyWholeRegularFilesWithinTheLimit)
{
    const QString regular = folder.write(u"regular"_s, "contents");
    const QString link = folder.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(regular, link));
    const QString pipe = folder.filePath(u"pipe"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"folder"_s)));

    struct Row
    {
        const char *name;
        QString path;
        qint64 limit;
        PrivateFileRead::Status status;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"a regular file", regular, 100, PrivateFileRead::Status::read, "contents"},
        {"exactly the limit", regular, 8, PrivateFileRead::Status::read, "contents"},
        {"one byte over the limit", regular, 7, PrivateFileRead::Status::failed, {}},
        {"missing", folder.filePath(u"missing"_s), 100, PrivateFileRead::Status::missing, {}},
        {"a link to a regular file", link, 100, PrivateFileRead::Status::failed, {}},
        {"a pipe, without waiting on it", pipe, 100, PrivateFileRead::Status::failed, {}},
        {"a folder", folder.filePath(u"folder"_s), 100, PrivateFileRead::Status::failed, {}},
        {"an empty file", folder.write(u"empty"_s, QByteArray()), 100, PrivateFileRead::Status::read, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PrivateFileRead read = platform::readPrivateFile(row.path, row.limit);
        EXPECT_EQ(read.status, row.status);
        EXPECT_EQ(read.bytes, row.bytes);
        EXPECT_EQ(read.error.isEmpty(), row.status != PrivateFileRead::Status::failed);
    }
}

TEST_F(PrivateFilesTest, writesWholeForTheOwnerOnlyAndNeverThroughALink)
{
    const QString path = folder.filePath(u"file"_s);
    ASSERT_TRUE(platform::writePrivateFile(path, "first"));
    ASSERT_TRUE(platform::writePrivateFile(path, "second"));
    EXPECT_EQ(folder.read(u"file"_s), QByteArray("second"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const QString target = folder.write(u"target"_s, "kept");
    const QString link = folder.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_FALSE(platform::writePrivateFile(link, "replaced", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(folder.read(u"target"_s), QByteArray("kept"));

    EXPECT_TRUE(platform::removePrivateFile(link));
    EXPECT_TRUE(QFile::exists(target)) << "the link goes, not what it points to";
    EXPECT_TRUE(platform::removePrivateFile(folder.filePath(u"missing"_s)));
}

TEST_F(PrivateFilesTest, aFileSetAsideKeepsItsBytesUnderANameThatSaysSoAndReplacesNothing)
{
    const QString queue = folder.write(u"pending-actions.json"_s, "[{\"id\":");
    EXPECT_EQ(platform::setAsideUnreadableFile(queue, 1700000000000),
              folder.filePath(u"pending-actions.unreadable-1700000000000.json"_s));
    EXPECT_EQ(folder.read(u"pending-actions.unreadable-1700000000000.json"_s), QByteArray("[{\"id\":"));
    EXPECT_FALSE(QFile::exists(queue));

    // A second damaged file in the same millisecond keeps the first one.
    folder.write(u"pending-actions.json"_s, "second");
    EXPECT_EQ(platform::setAsideUnreadableFile(queue, 1700000000000),
              folder.filePath(u"pending-actions.unreadable-1700000000000-1.json"_s));
    EXPECT_EQ(folder.read(u"pending-actions.unreadable-1700000000000.json"_s), QByteArray("[{\"id\":"));
    EXPECT_EQ(folder.read(u"pending-actions.unreadable-1700000000000-1.json"_s), QByteArray("second"));

    const QString plain = folder.write(u"settings"_s, "x");
    EXPECT_EQ(platform::setAsideUnreadableFile(plain, 5), folder.filePath(u"settings.unreadable-5"_s));

    QString error;
    EXPECT_EQ(platform::setAsideUnreadableFile(folder.filePath(u"missing.json"_s), 5, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PrivateFilesTest, removingTheFilesSetAsideLeavesTheFileAndOtherNames)
{
    const QString queue = folder.filePath(u"queue.json"_s);
    for (const QByteArray &damaged : {QByteArray("first"), QByteArray("second")}) {
        folder.write(u"queue.json"_s, damaged);
        ASSERT_TRUE(platform::setAsideUnreadableFile(queue, 1700000000000));
    }
    const QString plain = folder.write(u"settings"_s, "x");
    ASSERT_TRUE(platform::setAsideUnreadableFile(plain, 5));
    folder.write(u"queue.json"_s, "[]");
    folder.write(u"other.unreadable-5.json"_s, "kept");
    folder.write(u"queue.unreadable-5.txt"_s, "kept");

    EXPECT_TRUE(platform::removeSetAsideFiles(queue));
    EXPECT_TRUE(platform::removeSetAsideFiles(plain));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{u"other.unreadable-5.json"_s, u"queue.json"_s, u"queue.unreadable-5.txt"_s}));
}

} // namespace
