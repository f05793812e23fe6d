// The decoder programs as the program meets them: one that works past its limits is ended, one
// that faults or answers wrongly gives an unreadable picture while the program goes on, and at
// quit every decoder is ended and every decode ends as cancelled. A test build of the decoder
// misbehaves on request; the installed one takes no such request.

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "CinderlyMedia/PhotoPreparerError.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageDecode/DecoderProtocol.h"
#include "Platform/ImageHeader.h"
#include "Platform/SanitizerBuild.h"
#include "Platform/Tasks/WorkerJob.h"
#include "Platform/Tasks/TaskErrors.h"
#include "TestSupport/JpegFrame.h"
#include "MediaFixtures.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qthread.h>
#include <QtCore/qtemporarydir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using cinderly::media::PhotoDecoder;
using platform::DecodeOutcome;
using platform::DecoderLimits;

// The lines the decode writes to the log while it lives, from any thread.
class DecodeLog
{
public:
    DecodeLog()
    {
        const std::lock_guard lock(s_mutex);
        s_log = this;
        s_previous = qInstallMessageHandler(&DecodeLog::handle);
    }
    ~DecodeLog()
    {
        const std::lock_guard lock(s_mutex);
        qInstallMessageHandler(s_previous);
        s_log = nullptr;
    }

    QStringList lines() const
    {
        const std::lock_guard lock(s_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        const std::lock_guard lock(s_mutex);
        if (s_log && context.category && qstrcmp(context.category, "platform.imagedecode") == 0)
            s_log->m_lines.append(message);
        else if (s_previous)
            s_previous(type, context, message);
    }

    static inline std::mutex s_mutex;
    static inline DecodeLog *s_log = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_lines;
};

// The test build of the decoder while it lives, then this build's own again.
class MisbehavingDecoder
{
public:
    explicit MisbehavingDecoder(const QStringList &arguments, DecoderLimits limits = {}, platform::DecoderKeeping keeping = {})
    {
        platform::useDecoderProgram(QStringLiteral(CINDERLY_MISBEHAVING_DECODER), arguments, limits, keeping);
    }
    ~MisbehavingDecoder() { platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER)); }
};

QByteArray photo()
{
    return mediatest::encodeJPEG(mediatest::markedPicture({64, 48}));
}

// The decoder a log line names, by its process id.
qint64 processNamedIn(const QString &line)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\(process (\\d+)\\)")).match(line);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

struct MisbehaviourCase
{
    std::string name;
    const char *misbehaviour;
    DecodeOutcome outcome;
    // What the one line of the log says.
    QString logged;
    DecoderLimits limits;
    bool limitsMemory = false;
    // What the decoder's own line on its standard error says after its process, for one that the
    // system-call filter ends.
    QString decoderSays;
    // Decodes a fresh decoder answers rightly before the misbehaviour shows.
    int decodedFirst = 0;
    // How soon the decode ends at most; the deadline and room to end and reap the decoder unless given.
    std::chrono::milliseconds within{0};
};

// What this process's decoders write to their standard error meanwhile: they are started with this
// process's, which goes to a file while this lives.
class DecodersStandardError
{
public:
    DecodersStandardError() : m_path(m_folder.filePath(QStringLiteral("stderr"))), m_saved(::dup(STDERR_FILENO))
    {
        const int file = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        EXPECT_GE(file, 0);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~DecodersStandardError()
    {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    DecodersStandardError(const DecodersStandardError &) = delete;
    DecodersStandardError &operator=(const DecodersStandardError &) = delete;

    QString text() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
    int m_saved = -1;
};

void PrintTo(const MisbehaviourCase &row, std::ostream *out)
{
    *out << row.name;
}

class Misbehaving : public ::testing::TestWithParam<MisbehaviourCase>
{
};

// Twice, so that the second decode shows a fresh decoder in place of the one that was ended; then
// this build's decoder decodes the picture.
TEST_P(Misbehaving, GivesAnUnreadablePictureAndTheProgramGoesOn)
{
    const MisbehaviourCase &row = GetParam();
#ifdef CINDERLY_SANITIZER_BUILD
    if (row.limitsMemory)
        GTEST_SKIP() << "a sanitized decoder runs without its memory limit: its runtime's shadow memory counts against it";
    if (!row.decoderSays.isEmpty())
        GTEST_SKIP() << "a sanitized decoder runs without its system-call filter: its runtime makes calls of its own";
#endif
    const QByteArray bytes = photo();
    std::optional<DecodersStandardError> standardError;
    if (!row.decoderSays.isEmpty())
        standardError.emplace();
    {
        const MisbehavingDecoder decoder({QStringLiteral("--misbehave"), QString::fromLatin1(row.misbehaviour)}, row.limits);
        qint64 previous = -1;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            const DecodeLog log;
            for (int index = 0; index < row.decodedFirst; ++index) {
                PhotoDecoder decode(bytes);
                EXPECT_EQ(decode.read({}).size(), QSize(64, 48));
            }
            QElapsedTimer elapsed;
            elapsed.start();
            PhotoDecoder decode(bytes);
            EXPECT_TRUE(decode.read({}).isNull());
            EXPECT_EQ(decode.outcome(), row.outcome);
            // Ended within the stated deadline, with room to end and reap the decoder.
            EXPECT_LT(elapsed.elapsed(), (row.within.count() > 0 ? row.within : row.limits.deadline + 5s).count());
            const QStringList lines = log.lines();
            ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
            EXPECT_TRUE(lines.first().contains(row.logged)) << lines.first().toStdString();
            const qint64 process = processNamedIn(lines.first());
            ASSERT_GT(process, 0);
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(process))) << "the decoder was not reaped";
            if (standardError) {
                const QString said = QStringLiteral("cinderly-decoder (process %1) %2").arg(process).arg(row.decoderSays);
                EXPECT_EQ(standardError->text().count(said), 1) << standardError->text().toStdString();
            }
            EXPECT_NE(process, previous);
            previous = process;
        }
    }
    PhotoDecoder decode(bytes);
    EXPECT_EQ(decode.read({}).size(), QSize(64, 48));
}

#ifdef CINDERLY_SANITIZER_BUILD
// The sanitizer's runtime reports a fault and ends the program itself.
const QString faultLine = QStringLiteral("ended with status");
#else
const QString faultLine = QStringLiteral("ended by signal 11 (SIGSEGV)");
#endif

// A decoder the filter ends ends with the number of SIGSYS.
const QString refusedCallLine = QStringLiteral("ended with status 31");

INSTANTIATE_TEST_SUITE_P(Table, Misbehaving, ::testing::Values(
    MisbehaviourCase{"loops", "loops", DecodeOutcome::pastProcessorTime, QStringLiteral("past its processor time")},
    MisbehaviourCase{"hangs", "hangs", DecodeOutcome::pastDeadline, QStringLiteral("past its deadline"), {1800ms, 2000ms, 60s}},
    // Blocked without working, it is ended at the stall, long before the deadline.
    MisbehaviourCase{"stalls", "hangs", DecodeOutcome::pastDeadline, QStringLiteral("past its deadline: it used no processor time for 3000 ms"),
                     {}, false, {}, 0, 3s + 5s},
    MisbehaviourCase{"allocates", "allocates", DecodeOutcome::pastMemoryLimit, QStringLiteral("ran out of memory at the limit of its decode"), {}, true},
    MisbehaviourCase{"faults", "faults", DecodeOutcome::decoderEnded, faultLine},
    MisbehaviourCase{"answersAnotherSize", "answers-another-size", DecodeOutcome::wrongAnswer, QStringLiteral("another size than planned")},
    MisbehaviourCase{"answersASizeQtRefuses", "answers-a-size-qt-refuses", DecodeOutcome::wrongAnswer, QStringLiteral("another size than planned")},
    MisbehaviourCase{"answersAnotherFormat", "answers-another-format", DecodeOutcome::wrongAnswer, QStringLiteral("another format than planned")},
    MisbehaviourCase{"answersAnotherTurn", "answers-another-turn", DecodeOutcome::wrongAnswer, QStringLiteral("another turn than planned")},
    MisbehaviourCase{"answersLinesPastTheBuffer", "answers-lines-past-the-buffer", DecodeOutcome::wrongAnswer, QStringLiteral("lines of another length than the format takes")},
    MisbehaviourCase{"answersAHugeLineLength", "answers-a-huge-line-length", DecodeOutcome::wrongAnswer, QStringLiteral("lines of another length than the format takes")},
    MisbehaviourCase{"answersAProfilePastItsBound", "answers-a-profile-past-its-bound", DecodeOutcome::wrongAnswer, QStringLiteral("a colour profile past its bound")},
    // The second answer is read as the next request's, which it names not.
    MisbehaviourCase{"answersTwice", "answers-twice", DecodeOutcome::wrongAnswer, QStringLiteral("answered another request than the one it was given"),
                     {}, false, {}, 1},
    MisbehaviourCase{"answersWithDescriptors", "answers-with-descriptors", DecodeOutcome::wrongAnswer, QStringLiteral("sent descriptors with its answer")},
    MisbehaviourCase{"answersAsAnotherBuild", "answers-as-another-build", DecodeOutcome::wrongAnswer, QStringLiteral("is of another build than this program")},
    // What a library taken over by a file would do: the filter ends the decoder at the call.
    MisbehaviourCase{"opensAFile", "opens-a-file", DecodeOutcome::decoderEnded, refusedCallLine, {}, false, QStringLiteral("made the system call openat")},
    MisbehaviourCase{"connectsASocket", "connects-a-socket", DecodeOutcome::decoderEnded, refusedCallLine, {}, false, QStringLiteral("made the system call socket")},
    MisbehaviourCase{"startsAProgram", "starts-a-program", DecodeOutcome::decoderEnded, refusedCallLine, {}, false, QStringLiteral("made the system call execve")},
    MisbehaviourCase{"forks", "forks", DecodeOutcome::decoderEnded, refusedCallLine, {}, false, QStringLiteral("made the system call clone")}),
    [](const ::testing::TestParamInfo<MisbehaviourCase> &info) { return info.param.name; });

struct FrameCase
{
    std::string name;
    QByteArray planned;
    // What the test build's reader and libjpeg are given in its place.
    QByteArray read;
    DecodeOutcome outcome;
};

void PrintTo(const FrameCase &row, std::ostream *out)
{
    *out << row.name;
}

class DecoderFrameCheck : public ::testing::TestWithParam<FrameCase>
{
};

// Whatever the check may yet read otherwise than libjpeg, the decoder decodes the frame it planned
// or nothing: the test build gives the reader other bytes than those checked. A progressive frame
// behind a baseline one of the same size is the same picture to Qt's reader, but not to the plan.
TEST_P(DecoderFrameCheck, DecodesOnlyThePlannedFrame)
{
    const FrameCase &row = GetParam();
    QTemporaryDir folder;
    const QString read = folder.filePath(QStringLiteral("read.jpg"));
    {
        QFile file(read);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(row.read), row.read.size());
    }
    const MisbehavingDecoder decoder({QStringLiteral("--read-another"), read});
    PhotoDecoder decode(row.planned);
    const QImage image = decode.read({});
    EXPECT_EQ(decode.outcome(), row.outcome);
    EXPECT_EQ(image.isNull(), row.outcome != DecodeOutcome::decoded);
}

QList<FrameCase> frameCases()
{
    using namespace mediatest;
    const QImage picture = markedPicture({800, 600});
    const QByteArray baseline = encodeJPEG(picture);
    return {
        {"theSameFrame", baseline, encodeJPEG(picture, 60), DecodeOutcome::decoded},
        {"progressiveBehindBaseline", baseline, encodeProgressiveJPEG(picture), DecodeOutcome::notAPicture},
        {"colourBehindGrey", encodeJPEG(picture.convertToFormat(QImage::Format_Grayscale8)), baseline, DecodeOutcome::notAPicture},
        {"largerBehindSmaller", baseline, encodeJPEG(markedPicture({1600, 1200})), DecodeOutcome::notAPicture},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, DecoderFrameCheck, ::testing::ValuesIn(frameCases()),
                         [](const ::testing::TestParamInfo<FrameCase> &info) { return info.param.name; });

std::chrono::microseconds reapedDecodersTime()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// What the plan allows is what a decoder may spend: one that only works is ended once it has spent
// its plan's budget and not before, for a photo within the floor and a PNG whose rows take more.
TEST(DecoderBudget, IsThePlans)
{
    const QByteArray png = mediatest::pngHeader({5000, 4000}) + mediatest::pngChunk("IEND", {});
    for (const QByteArray &bytes : {photo(), png}) {
        const std::optional<platform::ImageHeader> header = platform::readImageHeader(bytes);
        ASSERT_TRUE(header);
        const std::chrono::milliseconds budget = platform::planDecode(*header, {}, platform::Turn::none).value().processorBudget;
        SCOPED_TRACE(budget.count());
        const MisbehavingDecoder decoder({QStringLiteral("--misbehave"), QStringLiteral("loops")});
        const std::chrono::microseconds before = reapedDecodersTime();
        PhotoDecoder decode(bytes);
        EXPECT_TRUE(decode.read({}).isNull());
        EXPECT_EQ(decode.outcome(), DecodeOutcome::pastProcessorTime);
        const std::chrono::microseconds spent = reapedDecodersTime() - before;
        // Less only by what the check here took; more by the decoder's start and the moment it
        // takes to end it.
        EXPECT_GE(spent, budget - 50ms);
        EXPECT_LE(spent, budget + 1s);
    }
}

// A pipe the test build's decoders write their process ids to as they take a request and as they
// go idle; and one they wait on before each decode when told to (--hold).
class ToldPipe
{
public:
    ToldPipe()
    {
        m_path = m_folder.filePath(QStringLiteral("told"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
        m_reader = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Held open, so that the pipe never reads as ended between two decoders.
        m_keeper = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC);
        m_heldPath = m_folder.filePath(QStringLiteral("held"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(m_heldPath).constData(), 0600), 0);
        // Read and write, so that neither end waits for the other to open.
        m_holder = ::open(QFile::encodeName(m_heldPath).constData(), O_RDWR | O_CLOEXEC);
    }
    ~ToldPipe()
    {
        ::close(m_reader);
        ::close(m_keeper);
        ::close(m_holder);
    }
    QString path() const { return m_path; }
    QString heldPath() const { return m_heldPath; }

    // Lets every held decoder go on, and every later one.
    void letGo()
    {
        EXPECT_EQ(::write(m_holder, "g", 1), 1);
    }

    struct Told
    {
        QByteArray what;
        qint64 process = 0;
    };

    // The next `count` lines, "take" or "idle" and a process id each; fewer when none came for a
    // minute, a guard against a hang.
    QList<Told> lines(int count)
    {
        QList<Told> told;
        while (told.size() < count) {
            const qsizetype end = m_pending.indexOf('\n');
            if (end >= 0) {
                const QList<QByteArray> words = m_pending.first(end).split(' ');
                told.append({words.value(0), words.value(1).toLongLong()});
                m_pending.remove(0, end + 1);
                continue;
            }
            pollfd ready{m_reader, POLLIN, 0};
            if (::poll(&ready, 1, 60'000) <= 0)
                break;
            char chunk[256];
            const ssize_t length = ::read(m_reader, chunk, sizeof chunk);
            if (length > 0)
                m_pending.append(chunk, length);
        }
        return told;
    }

    // The processes of the next `count` requests taken, leaving out the idle lines between.
    QList<qint64> next(int count)
    {
        QList<qint64> taken;
        while (taken.size() < count) {
            const QList<Told> told = lines(1);
            if (told.isEmpty())
                break;
            if (told.first().what == "take")
                taken.append(told.first().process);
        }
        return taken;
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
    QString m_heldPath;
    int m_reader = -1;
    int m_keeper = -1;
    int m_holder = -1;
    QByteArray m_pending;
};

// A process's private pages that were written, from its memory map's summary, in KiB.
qint64 privateDirtyKiB(qint64 process)
{
    QFile summary(QStringLiteral("/proc/%1/smaps_rollup").arg(process));
    if (!summary.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : summary.readAll().split('\n')) {
        if (line.startsWith("Private_Dirty:"))
            return line.mid(14).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// After decodes of camera photos on every decoder of a wide pool, each idle decoder gives back what
// the decodes left: its heap beyond what a running decoder needs, and every buffer it had mapped.
TEST(IdleDecoders, GiveTheirMemoryBack)
{
#ifdef CINDERLY_SANITIZER_BUILD
    GTEST_SKIP() << "a sanitized decoder keeps its runtime's own memory";
#endif
    constexpr int width = 15;
    ToldPipe told;
    // Idle at once, so that nothing waits out the ten seconds of an installed decoder.
    const MisbehavingDecoder decoder({QStringLiteral("--tell"), told.path(), QStringLiteral("--idle"), QStringLiteral("200")}, {},
                                     {width, 600s});
    const QByteArray bytes = mediatest::encodeJPEG(mediatest::markedPicture({4000, 3000}));
    std::vector<std::thread> decodes;
    std::atomic<int> decoded{0};
    for (int index = 0; index < width; ++index) {
        decodes.emplace_back([&bytes, &decoded] {
            for (int round = 0; round < 2; ++round) {
                PhotoDecoder decode(bytes);
                if (decode.read({2048, 1536}).size() == QSize(2048, 1536))
                    ++decoded;
            }
        });
    }
    for (std::thread &decode : decodes)
        decode.join();
    EXPECT_EQ(decoded, 2 * width);
    // Every decoder's last line says it went idle after its last decode.
    std::map<qint64, QByteArray> last;
    const auto allIdle = [&last] {
        return !last.empty() && std::all_of(last.begin(), last.end(), [](const auto &entry) { return entry.second == "idle"; });
    };
    while (!allIdle()) {
        const QList<ToldPipe::Told> lines = told.lines(1);
        ASSERT_FALSE(lines.isEmpty()) << "a decoder never went idle";
        last[lines.first().process] = lines.first().what;
    }
    EXPECT_LE(last.size(), size_t(width));
    for (const auto &[process, what] : last) {
        const qint64 dirty = privateDirtyKiB(process);
        std::printf("decoder %lld: %lld KiB private and dirty, idle\n", static_cast<long long>(process), static_cast<long long>(dirty));
        EXPECT_GE(dirty, 0);
        EXPECT_LE(dirty, 2048) << "decoder " << process;
    }
}

// Once they have waited the pool's idle time, every decoder but one is ended; that one takes the
// next decode.
TEST(IdleDecoders, AreEndedAllButOne)
{
    constexpr int width = 4;
    ToldPipe told;
    // Held without working while the test lets them go: no stall ends them meanwhile.
    const MisbehavingDecoder decoder({QStringLiteral("--tell"), told.path(), QStringLiteral("--hold"), told.heldPath()}, {1800ms, 600s, 600s},
                                     {width, 300ms});
    const QByteArray bytes = photo();
    std::vector<std::thread> decodes;
    std::atomic<int> decoded{0};
    for (int index = 0; index < width; ++index) {
        decodes.emplace_back([&bytes, &decoded] {
            PhotoDecoder decode(bytes);
            if (!decode.read({}).isNull())
                ++decoded;
        });
    }
    // Each decoder holds one request: the pool started as many as it is wide.
    const QList<qint64> working = told.next(width);
    ASSERT_EQ(working.size(), width);
    std::vector<int> ending;
    for (const qint64 process : working) {
        ending.push_back(int(::syscall(SYS_pidfd_open, pid_t(process), 0)));
        ASSERT_GE(ending.back(), 0);
    }
    told.letGo();
    for (std::thread &decode : decodes)
        decode.join();
    EXPECT_EQ(decoded, width);
    int ended = 0;
    while (ended < width - 1) {
        std::vector<pollfd> watched;
        for (const int process : ending)
            watched.push_back({process, POLLIN, 0});
        // Only a guard against a hang: the pool ends them a moment after they went idle.
        ASSERT_GT(::poll(watched.data(), watched.size(), 60'000), 0) << "the idle decoders were not ended";
        for (const pollfd &process : watched) {
            if (process.revents == 0)
                continue;
            ::close(process.fd);
            std::erase(ending, process.fd);
            ++ended;
        }
    }
    ASSERT_EQ(ending.size(), 1u);
    PhotoDecoder next(bytes);
    EXPECT_FALSE(next.read({}).isNull());
    const QList<qint64> taken = told.next(1);
    ASSERT_EQ(taken.size(), 1);
    pollfd kept{ending.front(), POLLIN, 0};
    EXPECT_EQ(::poll(&kept, 1, 0), 0) << "the last decoder was ended";
    EXPECT_EQ(int(::syscall(SYS_pidfd_send_signal, ending.front(), 0, nullptr, 0)), 0);
    EXPECT_TRUE(std::find(working.begin(), working.end(), taken.first()) != working.end());
    ::close(ending.front());
}

// Every decoder the pool may hold at work, and three more decodes waiting for one: at quit the
// decoders are ended and reaped and every decode ends as cancelled, as does one asked later.
TEST(EndingDecodes, EndsTheDecodersAndCancelsWhatRunsAndWaits)
{
    const int width = platform::resultPool()->maxThreadCount();
    ToldPipe told;
    // A budget far past the test's run: nothing but the ending may end the decoders.
    const MisbehavingDecoder decoder({QStringLiteral("--misbehave"), QStringLiteral("loops"), QStringLiteral("--tell"), told.path()},
                                     {600s, 1200s});
    const QByteArray bytes = photo();
    std::vector<DecodeOutcome> outcomes(size_t(width + 3), DecodeOutcome::decoded);
    std::vector<std::thread> decodes;
    for (size_t index = 0; index < outcomes.size(); ++index) {
        decodes.emplace_back([&bytes, &outcomes, index] {
            PhotoDecoder decode(bytes);
            decode.read({});
            outcomes[index] = decode.outcome();
        });
    }
    const QList<qint64> working = told.next(width);
    EXPECT_EQ(working.size(), width);
    platform::endImageDecodes();
    for (std::thread &decode : decodes)
        decode.join();
    for (const DecodeOutcome outcome : outcomes)
        EXPECT_EQ(outcome, DecodeOutcome::cancelled);
    for (const qint64 process : working)
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(process))) << "decoder " << process << " was not reaped";
    PhotoDecoder later(bytes);
    EXPECT_TRUE(later.read({}).isNull());
    EXPECT_EQ(later.outcome(), DecodeOutcome::cancelled);
}

// A decoder is started from a thread that lasts as long as the program, so that the decode worker
// that first asked for it may end (its parent-death signal follows the starting thread): the next
// decode finds the same decoder.
TEST(DecoderOfAnEndedWorker, ServesTheNextDecode)
{
    ToldPipe told;
    const MisbehavingDecoder decoder({QStringLiteral("--tell"), told.path()});
    const QByteArray bytes = photo();
    QList<qint64> served;
    for (int round = 0; round < 2; ++round) {
        DecodeOutcome outcome = DecodeOutcome::failed;
        std::thread([&bytes, &outcome] {
            PhotoDecoder decode(bytes);
            decode.read({});
            outcome = decode.outcome();
        }).join();
        EXPECT_EQ(outcome, DecodeOutcome::decoded);
        served += told.next(1);
    }
    ASSERT_EQ(served.size(), 2);
    EXPECT_EQ(served[0], served[1]);
}

// A line of a /proc file of a process, after its name and colon; empty when there is none.
QString procLine(qint64 process, const char *file, const QString &name)
{
    QFile status(QStringLiteral("/proc/%1/%2").arg(process).arg(QLatin1StringView(file)));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : QString::fromUtf8(status.readAll()).split(u'\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).simplified();
    }
    return {};
}

// A decoder that decoded and waits for its next request shows its confinement: no new privileges,
// a system-call filter, nothing of the session's environment, and hard limits on its data, its
// descriptors and core files.
TEST(LiveDecoder, IsConfined)
{
    const QByteArray sessionVariable = "CINDERLY_TEST_SESSION_VARIABLE";
    qputenv(sessionVariable.constData(), "seen");
    const auto unset = qScopeGuard([&] { qunsetenv(sessionVariable.constData()); });
    ToldPipe told;
    const MisbehavingDecoder decoder({QStringLiteral("--tell"), told.path()});
    PhotoDecoder decode(photo());
    EXPECT_EQ(decode.read({}).size(), QSize(64, 48));
    const QList<qint64> decoders = told.next(1);
    ASSERT_EQ(decoders.size(), 1);
    const qint64 process = decoders.first();

    EXPECT_EQ(procLine(process, "status", QStringLiteral("NoNewPrivs:")), QStringLiteral("1"));
#ifndef CINDERLY_SANITIZER_BUILD
    EXPECT_EQ(procLine(process, "status", QStringLiteral("Seccomp:")), QStringLiteral("2"));
    EXPECT_EQ(procLine(process, "status", QStringLiteral("Seccomp_filters:")), QStringLiteral("1"));
#endif

    QFile environment(QStringLiteral("/proc/%1/environ").arg(process));
    ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
    const QStringList passed{QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral("ASAN_OPTIONS"),
                             QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS")};
    for (const QByteArray &variable : environment.readAll().split('\0')) {
        if (!variable.isEmpty()) {
            EXPECT_TRUE(passed.contains(QString::fromUtf8(variable.left(variable.indexOf('='))))) << variable.toStdString();
        }
    }

    // Soft, hard and the unit.
    const QStringList data = procLine(process, "limits", QStringLiteral("Max data size")).split(u' ');
    ASSERT_EQ(data.size(), 3);
#ifndef CINDERLY_SANITIZER_BUILD
    EXPECT_NE(data[1], QStringLiteral("unlimited"));
    EXPECT_LE(data[1].toLongLong(), 512LL * 1024 * 1024);
#endif
    const QStringList descriptors = procLine(process, "limits", QStringLiteral("Max open files")).split(u' ');
    ASSERT_EQ(descriptors.size(), 3);
    EXPECT_LE(descriptors[1].toLongLong(), 16 + QThread::idealThreadCount());
    EXPECT_EQ(procLine(process, "limits", QStringLiteral("Max core file size")), QStringLiteral("0 0 bytes"));
}

// A decoder never outlives its program, also one ended by a signal that it cannot handle.
TEST(DecoderOfAnEndedProgram, EndsWithIt)
{
    ToldPipe told;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(DECODING_CHILD), {QStringLiteral("loops"), QStringLiteral(CINDERLY_MISBEHAVING_DECODER), told.path()});
    const QList<qint64> working = told.next(1);
    ASSERT_EQ(working.size(), 1);
    const int decoder = int(::syscall(SYS_pidfd_open, pid_t(working.first()), 0));
    ASSERT_GE(decoder, 0);
    child.kill();
    ASSERT_TRUE(child.waitForFinished(60'000));
    // Only a guard against a hang: the decoder ends at once.
    pollfd ended{decoder, POLLIN, 0};
    EXPECT_EQ(::poll(&ended, 1, 60'000), 1) << "the decoder outlived its program";
    ::close(decoder);
}

// No picture is decoded in the program itself: without its decoder every path finds the picture
// unreadable and the user is told the reader is missing, and the log says where it was looked for
// each time it goes missing after it was there.
TEST(MissingDecoder, LeavesEveryPictureUnreadableAndSaysSoEachTimeItGoesMissing)
{
    const QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("cinderly-decoder"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CINDERLY_MISBEHAVING_DECODER), program));
    const auto runnable = [&program](bool can) {
        ASSERT_TRUE(QFile::setPermissions(program, can ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner));
    };
    const QByteArray bytes = photo();
    const auto decoded = [&bytes] {
        PhotoDecoder decode(bytes);
        EXPECT_TRUE(decode.read({}).isNull());
        return decode.outcome();
    };
    const DecodeLog log;
    {
        // Each decode ends its decoder, so that each starts another.
        const MisbehavingDecoder restore({});
        platform::useDecoderProgram(program, {QStringLiteral("--misbehave"), QStringLiteral("faults")});
        runnable(false);
        EXPECT_EQ(decoded(), DecodeOutcome::noDecoder);
        EXPECT_FALSE(cinderly::media::decodePhotoImage(bytes));
        try {
            cinderly::media::PhotoPreparer::prepare(mediatest::encodeJPEG(mediatest::markedPicture({800, 600})), QTimeZone::utc());
            ADD_FAILURE() << "prepared";
        } catch (const cinderly::media::PhotoPreparerError &error) {
            EXPECT_EQ(error.value(), cinderly::media::PhotoPreparerError::Case::unreadable);
            EXPECT_EQ(error.message(), QStringLiteral("Cinderly's picture reader is missing. Reinstall Cinderly."));
        }
        runnable(true);
        EXPECT_EQ(decoded(), DecodeOutcome::decoderEnded);
        runnable(false);
        EXPECT_EQ(decoded(), DecodeOutcome::noDecoder);
        EXPECT_EQ(decoded(), DecodeOutcome::noDecoder);
    }
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(program)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(faultLine)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(program)) << lines[2].toStdString();
}

struct PreparedOutcomeCase
{
    std::string name;
    QByteArray bytes;
    // The decoder the row decodes with: the test build with these misbehaviours and limits, none
    // at all, or no decoder while the program quits.
    enum class Decoder { built, misbehaving, missing, quitting } decoder = Decoder::built;
    QStringList misbehaviour;
    DecoderLimits limits;
    // The refusal's case and how the decode ended, or none for a prepared photo.
    std::optional<cinderly::media::PhotoPreparerError::Case> refusal;
    std::optional<DecodeOutcome> outcome;
    QString sentence;
    bool limitsMemory = false;
};

void PrintTo(const PreparedOutcomeCase &row, std::ostream *out)
{
    *out << row.name;
}

class PreparedOutcome : public ::testing::TestWithParam<PreparedOutcomeCase>
{
};

// Every way a picked photo's decode can end, and what the user is told of it: only what is the
// photo's fault reads as the photo's, and quitting tells nothing.
TEST_P(PreparedOutcome, SaysWhatFailed)
{
    using cinderly::media::PhotoPreparerError;
    using Decoder = PreparedOutcomeCase::Decoder;
    const PreparedOutcomeCase &row = GetParam();
#ifdef CINDERLY_SANITIZER_BUILD
    if (row.limitsMemory)
        GTEST_SKIP() << "a sanitized decoder runs without its memory limit";
#endif
    const MisbehavingDecoder restore(row.misbehaviour, row.limits);
    if (row.decoder == Decoder::built)
        platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    else if (row.decoder == Decoder::missing)
        platform::useDecoderProgram(QStringLiteral("/nonexistent/libexec/cinderly/cinderly-decoder"));
    else if (row.decoder == Decoder::quitting)
        platform::endImageDecodes();
    if (row.decoder == Decoder::quitting) {
        EXPECT_THROW(cinderly::media::PhotoPreparer::prepare(row.bytes, QTimeZone::utc()), platform::CancellationError);
        return;
    }
    try {
        const cinderly::media::PreparedPhoto photo = cinderly::media::PhotoPreparer::prepare(row.bytes, QTimeZone::utc());
        EXPECT_FALSE(row.refusal) << "prepared";
        EXPECT_FALSE(photo.display.isEmpty());
    } catch (const PhotoPreparerError &error) {
        ASSERT_TRUE(row.refusal) << error.message().toStdString();
        EXPECT_EQ(error.value(), *row.refusal);
        EXPECT_EQ(error.outcome(), row.outcome);
        EXPECT_EQ(error.message(), row.sentence);
    }
}

QList<PreparedOutcomeCase> preparedOutcomeCases()
{
    using Case = cinderly::media::PhotoPreparerError::Case;
    using Decoder = PreparedOutcomeCase::Decoder;
    const QByteArray jpeg = mediatest::encodeJPEG(mediatest::markedPicture({800, 600}));
    const QByteArray png = mediatest::encodePNG(mediatest::markedPicture({800, 600}));
    const auto misbehaving = [](const char *how) { return QStringList{QStringLiteral("--misbehave"), QString::fromLatin1(how)}; };
    const QString cannotRead = QStringLiteral("Cinderly can't read that photo. Choose another.");
    const QString tooLarge = QStringLiteral("That photo is too large for this computer to read. Choose another.");
    const QString thisTime = QStringLiteral("Cinderly couldn't read that photo this time. Try again.");
    return {
        {"decoded", jpeg, Decoder::built, {}, {}, std::nullopt, std::nullopt, {}},
        {"notAPicture", QByteArray("not a picture at all"), Decoder::built, {}, {}, Case::unreadable, DecodeOutcome::notAPicture, cannotRead},
        {"pastPlan", testsupport::jpegClaimingSize(jpeg, {60000, 60000}), Decoder::built, {}, {}, Case::unreadable, DecodeOutcome::pastPlan, tooLarge},
        // Cut in its pixels, a PNG fails in libpng's reader.
        {"failed", png.first(png.size() / 2), Decoder::built, {}, {}, Case::unreadable, DecodeOutcome::failed, cannotRead},
        {"pastProcessorTime", jpeg, Decoder::misbehaving, misbehaving("loops"), {}, Case::unreadable, DecodeOutcome::pastProcessorTime, tooLarge},
        {"pastDeadline", jpeg, Decoder::misbehaving, misbehaving("hangs"), {1800ms, 2000ms, 60s}, Case::unreadable, DecodeOutcome::pastDeadline, thisTime},
        {"pastMemoryLimit", jpeg, Decoder::misbehaving, misbehaving("allocates"), {}, Case::unreadable, DecodeOutcome::pastMemoryLimit, tooLarge, true},
        {"decoderEnded", jpeg, Decoder::misbehaving, misbehaving("faults"), {}, Case::unreadable, DecodeOutcome::decoderEnded, thisTime},
        {"wrongAnswer", jpeg, Decoder::misbehaving, misbehaving("answers-another-size"), {}, Case::unreadable, DecodeOutcome::wrongAnswer, thisTime},
        {"noDecoder", jpeg, Decoder::missing, {}, {}, Case::unreadable, DecodeOutcome::noDecoder,
         QStringLiteral("Cinderly's picture reader is missing. Reinstall Cinderly.")},
        {"cancelled", jpeg, Decoder::quitting, {}, {}, std::nullopt, DecodeOutcome::cancelled, {}},
        // Cut short in its scan, as a copy or a download can leave it: never decoded half grey.
        {"damaged", jpeg.first(jpeg.size() * 2 / 3), Decoder::built, {}, {}, Case::damaged, std::nullopt,
         QStringLiteral("That photo is damaged. Choose another.")},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, PreparedOutcome, ::testing::ValuesIn(preparedOutcomeCases()),
                         [](const ::testing::TestParamInfo<PreparedOutcomeCase> &info) { return info.param.name; });

struct HandStartCase
{
    std::string name;
    QStringList arguments;
    // What stands at descriptor 3: the decoder's end of a socket pair, or nothing.
    bool socket = false;
    // Sent to it, with no descriptors; none to close the socket without a word.
    std::optional<QByteArray> message;
    int status = 0;
    // Part of what it writes to its error output (to its output for --help); empty for nothing.
    QString said;
    // A request of another form is answered in this build's.
    bool answered = false;
};

void PrintTo(const HandStartCase &row, std::ostream *out)
{
    *out << row.name;
}

class HandStartedDecoder : public ::testing::TestWithParam<HandStartCase>
{
};

QByteArray requestOfForm(quint32 mark)
{
    platform::decoderprotocol::Request request;
    request.mark = mark;
    return QByteArray(reinterpret_cast<const char *>(&request), sizeof request);
}

// The decoder started by hand, or given what no program of this build sends, says what it is and
// what broke, and ends with a status that is no success.
TEST_P(HandStartedDecoder, SaysWhatItIsAndEndsWithItsStatus)
{
    const HandStartCase &row = GetParam();
    int pair[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
    const int theirs = row.socket ? pair[1] : -1;
    QProcess decoder;
    decoder.setChildProcessModifier([theirs] {
        if (theirs >= 0)
            ::dup2(theirs, platform::decoderprotocol::socketDescriptor);
        else
            ::close(platform::decoderprotocol::socketDescriptor);
    });
    QStringList arguments = row.arguments;
    arguments.replaceInStrings(QStringLiteral("{self}"), QString::number(QCoreApplication::applicationPid()));
    decoder.start(QStringLiteral(CINDERLY_BUILT_DECODER), arguments);
    ASSERT_TRUE(decoder.waitForStarted(60'000));
    ::close(pair[1]);
    if (row.message)
        EXPECT_EQ(::send(pair[0], row.message->constData(), size_t(row.message->size()), MSG_NOSIGNAL), row.message->size());
    else
        ::shutdown(pair[0], SHUT_RDWR);
    if (row.answered) {
        platform::decoderprotocol::Answer answer;
        EXPECT_EQ(::recv(pair[0], &answer, sizeof answer, 0), ssize_t(sizeof answer));
        EXPECT_EQ(answer.mark, platform::decoderprotocol::answerMark);
    }
    ASSERT_TRUE(decoder.waitForFinished(60'000));
    ::close(pair[0]);
    EXPECT_EQ(decoder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(decoder.exitCode(), row.status);
    const QString said = QString::fromLocal8Bit(decoder.readAllStandardError() + decoder.readAllStandardOutput());
    if (row.said.isEmpty())
        EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    else
        EXPECT_TRUE(said.contains(row.said)) << said.toStdString();
    EXPECT_LE(said.count(u'\n'), 2) << said.toStdString();
}

using namespace platform::decoderprotocol;

INSTANTIATE_TEST_SUITE_P(Table, HandStartedDecoder, ::testing::Values(
    HandStartCase{"noArguments", {}, false, {}, ExitStatus::usage, QStringLiteral("usage: cinderly-decoder --parent <pid>")},
    HandStartCase{"help", {QStringLiteral("--help")}, false, {}, 0, QStringLiteral("usage: cinderly-decoder --parent <pid>")},
    HandStartCase{"anOptionOfItsOwnWithoutAValue", {QStringLiteral("--parent")}, false, {}, ExitStatus::usage, QStringLiteral("usage:")},
    HandStartCase{"aParentThatIsNoNumber", {QStringLiteral("--parent"), QStringLiteral("12x")}, false, {}, ExitStatus::usage, QStringLiteral("usage:")},
    HandStartCase{"anotherOption", {QStringLiteral("--parent"), QStringLiteral("{self}"), QStringLiteral("--misbehave"), QStringLiteral("loops")},
                  false, {}, ExitStatus::usage, QStringLiteral("usage:")},
    HandStartCase{"anotherParent", {QStringLiteral("--parent"), QStringLiteral("1")}, false, {}, ExitStatus::notStartedByItsProgram,
                  QStringLiteral("Cinderly starts it to read pictures")},
    HandStartCase{"noSocket", {QStringLiteral("--parent"), QStringLiteral("{self}")}, false, {}, ExitStatus::brokenProtocol,
                  QStringLiteral("no socket at descriptor 3")},
    HandStartCase{"theSocketClosed", {QStringLiteral("--parent"), QStringLiteral("{self}")}, true, std::nullopt, 0, {}},
    HandStartCase{"aMessageOfAnotherSize", {QStringLiteral("--parent"), QStringLiteral("{self}")}, true, QByteArray("hello"),
                  ExitStatus::brokenProtocol, QStringLiteral("a request of another size or form")},
    HandStartCase{"aRequestWithoutItsFiles", {QStringLiteral("--parent"), QStringLiteral("{self}")}, true, requestOfForm(requestMark),
                  ExitStatus::brokenProtocol, QStringLiteral("without its two memory files")},
    HandStartCase{"aRequestOfAnotherBuild", {QStringLiteral("--parent"), QStringLiteral("{self}")}, true,
                  requestOfForm(markFamily | ((form + 1) << 10) | quint32(sizeof(Request))), ExitStatus::brokenProtocol,
                  QStringLiteral("a request in another build's form"), true}),
    [](const ::testing::TestParamInfo<HandStartCase> &info) { return info.param.name; });

// A program of its own that decodes, and what it says of its descriptors.
void expectDecodingChildSucceeds(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(DECODING_CHILD), arguments);
    ASSERT_TRUE(child.waitForFinished(300'000));
    const QByteArray said = child.readAllStandardOutput();
    std::printf("%s", said.constData());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
}

// Thousands of small pictures and tens of large ones alive at once hold no more than a few
// descriptors: a desktop session's usual limit, hard as well as soft.
TEST(DecodedPictures, HoldAFewDescriptorsWhateverTheirNumber)
{
    expectDecodingChildSucceeds({QStringLiteral("many"), QStringLiteral(CINDERLY_BUILT_DECODER), QStringLiteral("3000")});
}

// A program that raised its descriptor limit starts its decoders at no more than the one it started
// with.
TEST(DecodedPictures, DecodersGetNoRaisedDescriptorLimit)
{
    expectDecodingChildSucceeds({QStringLiteral("limits"), QStringLiteral(CINDERLY_BUILT_DECODER), QStringLiteral("512")});
}

// In its build tree a program takes the decoder the build made; anywhere else it is installed and
// takes the one beside it.
TEST(DecoderProgram, IsTheBuiltOneOnlyForTheBuiltProgram)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString installed = QStringLiteral("../libexec/cinderly/cinderly-decoder");
    EXPECT_EQ(platform::decoderProgramFor(self, QStringLiteral("/build/cinderly-decoder"), installed), QStringLiteral("/build/cinderly-decoder"));
    EXPECT_EQ(platform::decoderProgramFor(QStringLiteral("/build/Cinderly/cinderly"), QStringLiteral("/build/cinderly-decoder"), installed),
              QFileInfo(self).absoluteDir().filePath(installed));
}

} // namespace
