/*
 * Checks that a save replaces its target completely or, when it fails, leaves the earlier content
 * in place and reports the failure. One table of save forms drives the tests for a full disk, so a
 * whole write, a private write, a copy and a write in pieces meet the same conditions. Those
 * failures are set up in a child process, which takes on a file size limit or mounts a small disk,
 * runs the save and answers with an exit code that the parent compares. What each code means is
 * settled test by test. The last test touches no files and maps error numbers directly.
 */
#include "PrivateMountNamespace.h"

#include "Platform/PrivateFiles.h"
#include "Platform/WholeFileWrite.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileWriteProblem;
using platform::FileWriteResult;
using platform::WholeFileOptions;

namespace {

class WholeFileWriteTest : public testsupport::TemporaryFolderTest
{
protected:
    // Hidden entries are listed too, so a temporary file left behind under a dotted name still
    // breaks a comparison with the expected names.
    QStringList names() const { return folder.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

// Uses lstat, so a link is reported as a link and not as the file it names. A path that can't be
// examined gives 0, which matches neither the 0600 nor the link check made with it.
mode_t fileModeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// The ways a file is saved, each given the target and the new bytes; true when it reported success.
struct SaveForm
{
    const char *name;
    // The copy ignores `bytes` and takes its content from "source" in `folder`, so a caller has to
    // put the same bytes there before it calls any form.
    std::function<bool(const QString &target, const QByteArray &bytes, const testsupport::TemporaryFolder &folder)> save;
};

const SaveForm saveForms[] = {
    {"written whole",
     [](const QString &target, const QByteArray &bytes, const testsupport::TemporaryFolder &) {
         return platform::writeWholeFile(target, bytes).ok();
     }},
    {"written as a private file",
     [](const QString &target, const QByteArray &bytes, const testsupport::TemporaryFolder &) {
         return platform::writePrivateFile(target, bytes);
     }},
    {"copied",
     [](const QString &target, const QByteArray &, const testsupport::TemporaryFolder &folder) {
         return platform::copyWholeFile(folder.filePath(u"source"_s), target).ok();
     }},
    {"written in pieces whose results nobody reads",
     [](const QString &target, const QByteArray &bytes, const testsupport::TemporaryFolder &) {
         platform::WholeFileWriter writer(target);
         if (!writer.start())
             return false;
         // `mid` shortens the last piece: 1000 bytes go out as 777 and 223. Since the result of
         // each write is dropped, a failure in any of them has to come out of `commit`.
         for (qsizetype at = 0; at < bytes.size(); at += 777)
             writer.write(bytes.mid(at, 777));
         return writer.commit().ok();
     }},
};

TEST_F(WholeFileWriteTest, savesWholeWithTheModeAndLinksAsAsked)
{
    const QString target = folder.filePath(u"file"_s);
    ASSERT_TRUE(platform::writeWholeFile(target, "first"));
    // The second save replaces an existing file, so it shows that the private mode is applied on
    // replacement too and not only when the file is new.
    ASSERT_TRUE(platform::writeWholeFile(target, "second", WholeFileOptions::privateFile()));
    EXPECT_EQ(folder.read(u"file"_s), QByteArray("second"));
    EXPECT_EQ(fileModeOf(target) & 0777, 0600u);

    const QString pointed = folder.write(u"pointed"_s, "kept");
    const QString link = folder.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(pointed, link));
    // With the private options a link as the target is refused, and the file it points to stays
    // untouched. The default options below follow the same link.
    const FileWriteResult refused = platform::writeWholeFile(link, "replaced", WholeFileOptions::privateFile());
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.errorString.isEmpty());
    EXPECT_EQ(folder.read(u"pointed"_s), QByteArray("kept"));

    // A place the user chose may be a link; the save goes to what it names and the link stays.
    ASSERT_TRUE(platform::writeWholeFile(link, "through"));
    EXPECT_EQ(folder.read(u"pointed"_s), QByteArray("through"));
    EXPECT_TRUE(S_ISLNK(fileModeOf(link)));

    const FileWriteResult noFolder = platform::writeWholeFile(folder.filePath(u"missing/file"_s), "x");
    EXPECT_FALSE(noFolder.ok());
    EXPECT_FALSE(noFolder.errorString.isEmpty());
}

TEST_F(WholeFileWriteTest, aCopyIsWholeAndAMissingSourceLeavesTheTarget)
{
    // Larger than one piece of the copy, with every byte value.
    QByteArray large(700 * 1024, Qt::Uninitialized);
    // The values run 0, 7, 14 and so on and start again after 251 bytes, so a piece that is lost
    // or lands at the wrong offset will normally change the comparison, which a constant fill
    // would not show.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    const QString source = folder.write(u"source"_s, large);
    const QString target = folder.write(u"target"_s, "previous");
    ASSERT_TRUE(platform::copyWholeFile(source, target, WholeFileOptions::privateFile()));
    EXPECT_EQ(folder.read(u"target"_s), large);
    EXPECT_EQ(fileModeOf(target) & 0777, 0600u);

    const FileWriteResult missing = platform::copyWholeFile(folder.filePath(u"missing"_s), target);
    EXPECT_FALSE(missing.ok());
    // The target still holds the earlier copy, so a copy that emptied it before finding the source
    // missing would fail here.
    EXPECT_EQ(folder.read(u"target"_s), large);
    EXPECT_EQ(names(), QStringList({u"source"_s, u"target"_s}));
}

// Every way of saving keeps a store's limit: a file of the limit is written, and one byte more
// writes nothing, says so and leaves what was there.
TEST_F(WholeFileWriteTest, aSavePastTheStoresLimitWritesNothingAndSaysSo)
{
    constexpr qint64 limit = 2000;
    WholeFileOptions bounded = WholeFileOptions::privateFile();
    bounded.largestBytes = limit;
    using Save = std::function<FileWriteResult(const QString &target, const QByteArray &bytes)>;
    // These forms return the full result where the shared table gives a bool, because the checks
    // below read the problem, the limit and the error text.
    const std::pair<const char *, Save> forms[] = {
        {"written whole", [&](const QString &target, const QByteArray &bytes) { return platform::writeWholeFile(target, bytes, bounded); }},
        {"written as a store's file",
         [&](const QString &target, const QByteArray &bytes) { return platform::StoreFileLimit{limit}.write(target, bytes); }},
        {"copied",
         [&](const QString &target, const QByteArray &bytes) {
             folder.write(u"source"_s, bytes);
             return platform::copyWholeFile(folder.filePath(u"source"_s), target, bounded);
         }},
        {"written in pieces whose results nobody reads",
         [&](const QString &target, const QByteArray &bytes) {
             platform::WholeFileWriter writer(target, bounded);
             // A refused start is returned as it is, so its reason reaches the checks instead of
             // whatever a later commit would say.
             if (FileWriteResult started = writer.start(); !started)
                 return started;
             // At the limit the pieces are 777, 777 and 446, exactly 2000. One byte more makes the
             // last one 447, so the limit is passed only in the third piece, after 1554 bytes were
             // accepted.
             for (qsizetype at = 0; at < bytes.size(); at += 777)
                 writer.write(bytes.mid(at, 777));
             return writer.commit();
         }},
    };
    for (const auto &[name, save] : forms) {
        SCOPED_TRACE(name);
        // Only the copy needs this file, but creating it for every form lets one list of expected
        // names serve them all.
        folder.write(u"source"_s, QByteArray());
        const QString target = folder.write(u"target"_s, "previous");
        const QByteArray atLimit(limit, 'n');
        ASSERT_TRUE(save(target, atLimit));
        EXPECT_EQ(folder.read(u"target"_s), atLimit);

        const FileWriteResult refused = save(target, QByteArray(limit + 1, 'p'));
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.problem(), FileWriteProblem::tooLarge);
        EXPECT_EQ(refused.largestBytes, limit);
        // The limit has to appear as plain digits; a text with a group separator, such as 2,000,
        // would not match.
        EXPECT_TRUE(refused.errorString.contains(u"2000"_s)) << refused.errorString.toStdString();
        EXPECT_EQ(folder.read(u"target"_s), atLimit);
        EXPECT_EQ(names(), QStringList({u"source"_s, u"target"_s})) << "no temporary file stays";
    }
}

TEST_F(WholeFileWriteTest, aWriterThatIsNotCommittedLeavesNothingBehind)
{
    const QString target = folder.write(u"target"_s, "previous");
    {
        // Leaving the scope without a commit must discard the piece already written, so the
        // destructor alone is tested here.
        platform::WholeFileWriter writer(target);
        ASSERT_TRUE(writer.start());
        EXPECT_EQ(writer.write("unfinished"), 10);
    }
    {
        platform::WholeFileWriter writer(target);
        ASSERT_TRUE(writer.start());
        writer.write("cancelled");
        writer.cancel();
        // A commit after a cancel has to fail; if it succeeded, the target would be replaced by
        // the cancelled bytes.
        EXPECT_FALSE(writer.commit().ok());
    }
    EXPECT_EQ(folder.read(u"target"_s), QByteArray("previous"));
    EXPECT_EQ(names(), QStringList({u"target"_s}));
}

// A disk that fills up, without privileges: the child's files may not grow past `limit` bytes,
// and with SIGXFSZ ignored a write past it fails with EFBIG as a full disk fails with ENOSPC.
TEST_F(WholeFileWriteTest, aWriteTheDiskCannotHoldFailsAndKeepsThePreviousContent)
{
    struct Size
    {
        const char *name;
        rlim_t limit;
        qsizetype bytes;
    };
    // The last row makes the writer in pieces fail midway: 25 pieces come to 19425 bytes and the
    // 26th passes 20000, with many more writes following the one that can't fit.
    const Size sizes[] = {
        {"nothing fits", 0, 10},
        {"a small text of which part fits", 100, 1000},
        {"more than a write buffer holds", 20000, 100000},
    };
    for (const SaveForm &form : saveForms) {
        for (const Size &size : sizes) {
            SCOPED_TRACE(std::string(form.name) + ", " + size.name);
            const QByteArray bytes(size.bytes, 'n');
            // Both files are written by the parent, before the child lowers its limit, so the
            // setup itself can't fail for lack of room.
            folder.write(u"source"_s, bytes);
            const QString target = folder.write(u"target"_s, "previous");
            // The size limit and the ignored signal belong to a whole process, and an ordinary
            // user can't raise a hard limit again, so they are set in a child that ends after one
            // save.
            const int code = testsupport::exitCodeInChild([&] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{size.limit, size.limit};
                // A limit that could not be set gives 3, so it can't be mistaken for the expected
                // 1, a save that reported its failure.
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return 3;
                return form.save(target, bytes, folder) ? 0 : 1;
            });
            EXPECT_EQ(code, 1) << "0 is a save reported as done";
            EXPECT_EQ(folder.read(u"target"_s), QByteArray("previous"));
            EXPECT_EQ(names(), QStringList({u"source"_s, u"target"_s})) << "no temporary file stays";
        }
    }
}

TEST_F(WholeFileWriteTest, aFullFileSystemFailsTheSaveAndKeepsThePreviousContent)
{
    const QString disk = folder.filePath(u"disk"_s);
    ASSERT_TRUE(QDir().mkpath(disk));
    using platformtest::cannotMount;
    for (const SaveForm &form : saveForms) {
        SCOPED_TRACE(form.name);
        // The target lies on the disk the child mounts, so the child also reads it back. Here 0 is
        // the good outcome, while 1 means the save claimed success on a full disk and 2 that the
        // setup failed.
        const int code = testsupport::exitCodeInChild([&] {
            if (!platformtest::mountSmallDisk(disk))
                return cannotMount;
            const QString target = disk + u"/target"_s;
            const QByteArray bytes(300, 'n');
            // Both files have to exist before the disk is filled. The source is kept outside that
            // disk, so a failed copy is down to the target's side.
            if (!platform::writeWholeFile(target, "previous") || !platform::writeWholeFile(folder.filePath(u"source"_s), bytes))
                return 2;
            if (!platformtest::fillDisk(disk))
                return 2;
            if (form.save(target, bytes, folder))
                return 1;
            QFile kept(target);
            // The conditional applies to the whole `&&` expression, so a target that can't be
            // opened gives 4 just as one with other content does.
            return kept.open(QIODevice::ReadOnly) && kept.readAll() == "previous" ? 0 : 4;
        });
        // The skip leaves the test at the first form that can't mount, so the remaining forms
        // aren't tried either.
        if (code == cannotMount)
            GTEST_SKIP() << "this runner may not mount a file system of its own";
        EXPECT_EQ(code, 0) << "1: the save was reported as done; 4: the previous content is gone";
    }
}

// What the user is told comes from the system's own answer where the save failed.
TEST_F(WholeFileWriteTest, aFailedSaveSaysWhetherTheDiskIsFullOrMayNotBeWritten)
{
    const QString disk = folder.filePath(u"disk"_s);
    ASSERT_TRUE(QDir().mkpath(disk));
    struct Case
    {
        const char *name;
        QString target;
        // Runs in the child once the disk is mounted; false when the case cannot be set up.
        std::function<bool()> prepare;
        FileWriteProblem problem;
    };
    const Case cases[] = {
        {"more than the disk holds", disk + u"/export.zip"_s, [] { return true; }, FileWriteProblem::noSpace},
        {"larger than this user's files may grow", disk + u"/export.zip"_s,
         [] {
             // The limit of 1000 bytes is far below the 307200 that are written, and ignoring the
             // signal turns the overrun into an error the save can report instead of ending the
             // child.
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{1000, 1000};
             return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         FileWriteProblem::noSpace},
        {"a disk mounted read-only", disk + u"/export.zip"_s, [&] { return platformtest::remountReadOnly(disk); },
         FileWriteProblem::notPermitted},
        {"a folder that is not there", disk + u"/missing/export.zip"_s, [] { return true; }, FileWriteProblem::other},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const int code = testsupport::exitCodeInChild([&] {
            if (!platformtest::mountSmallDisk(disk))
                return platformtest::cannotMount;
            if (!each.prepare())
                return 2;
            const FileWriteResult result = platform::writeWholeFile(each.target, QByteArray(300 * 1024, 'z'));
            // Adding 10 keeps the problem's number apart from the codes 1 and 2: a problem with
            // the value 1 leaves as 11 and isn't read as a save that succeeded.
            return result.ok() ? 1 : 10 + int(result.problem());
        });
        if (code == platformtest::cannotMount)
            GTEST_SKIP() << "this runner may not mount a file system of its own";
        EXPECT_EQ(code, 10 + int(each.problem)) << "1: the save was reported as done";
    }
}

TEST(FileWriteResultTest, theSystemsErrorNumberSaysWhatFailed)
{
    // The row with 0 shows that a result built from a system error is a failure even when the
    // number names none; its problem is then `other`.
    const std::pair<int, FileWriteProblem> rows[] = {
        {ENOSPC, FileWriteProblem::noSpace},     {EDQUOT, FileWriteProblem::noSpace}, {EFBIG, FileWriteProblem::noSpace},
        {EACCES, FileWriteProblem::notPermitted}, {EPERM, FileWriteProblem::notPermitted},
        {EROFS, FileWriteProblem::notPermitted},  {EIO, FileWriteProblem::other},     {ENOENT, FileWriteProblem::other},
        {0, FileWriteProblem::other},
    };
    for (const auto &[code, problem] : rows) {
        SCOPED_TRACE(code);
        const FileWriteResult result = FileWriteResult::fromSystemError(code);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.problem(), problem);
        // Wrapping the result in the error type must keep the same problem, so code that handles
        // the error and code that reads the result reach the same answer.
        EXPECT_EQ(platform::FileWriteError(result).problem(), problem);
    }
}

} // namespace
