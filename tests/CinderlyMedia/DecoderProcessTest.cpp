// The decoder programs as the program meets them: one that works past its limits is ended, one
// that faults or answers wrongly gives an unreadable picture while the program goes on, and at
// quit every decoder is ended and every decode ends as cancelled. A test build of the decoder
// misbehaves on request; the installed one takes no such request.

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "CinderlyMedia/PhotoPreparerError.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageHeader.h"
#include "Platform/SanitizerBuild.h"
#include "Platform/Tasks/WorkerJob.h"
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

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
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
    explicit MisbehavingDecoder(const QStringList &arguments, DecoderLimits limits = {})
    {
        platform::useDecoderProgram(QStringLiteral(CINDERLY_MISBEHAVING_DECODER), arguments, limits);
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
            QElapsedTimer elapsed;
            elapsed.start();
            PhotoDecoder decode(bytes);
            EXPECT_TRUE(decode.read({}).isNull());
            EXPECT_EQ(decode.outcome(), row.outcome);
            // Ended within the stated deadline, with room to end and reap the decoder.
            EXPECT_LT(elapsed.elapsed(), (row.limits.deadline + 5s).count());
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
    MisbehaviourCase{"hangs", "hangs", DecodeOutcome::pastDeadline, QStringLiteral("past its deadline"), {1800ms, 3000ms}},
    MisbehaviourCase{"allocates", "allocates", DecodeOutcome::decoderEnded, QStringLiteral("ended by signal 6 (SIGABRT)"), {}, true},
    MisbehaviourCase{"faults", "faults", DecodeOutcome::decoderEnded, faultLine},
    MisbehaviourCase{"answersAnotherSize", "answers-another-size", DecodeOutcome::wrongAnswer, QStringLiteral("another size than planned")},
    MisbehaviourCase{"answersAnotherFormat", "answers-another-format", DecodeOutcome::wrongAnswer, QStringLiteral("a format the picture does not decode to")},
    MisbehaviourCase{"answersAnotherTurn", "answers-another-turn", DecodeOutcome::wrongAnswer, QStringLiteral("another turn than planned")},
    MisbehaviourCase{"answersLinesPastTheBuffer", "answers-lines-past-the-buffer", DecodeOutcome::wrongAnswer, QStringLiteral("lines that do not fit the buffer")},
    MisbehaviourCase{"answersAProfilePastItsBound", "answers-a-profile-past-its-bound", DecodeOutcome::wrongAnswer, QStringLiteral("a colour profile past its bound")},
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
        {"progressiveBehindBaseline", baseline, encodeProgressiveJPEG(picture), DecodeOutcome::refused},
        {"colourBehindGrey", encodeJPEG(picture.convertToFormat(QImage::Format_Grayscale8)), baseline, DecodeOutcome::refused},
        {"largerBehindSmaller", baseline, encodeJPEG(markedPicture({1600, 1200})), DecodeOutcome::refused},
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

// A pipe the test build's decoders write their process ids to as they take a request.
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
    }
    ~ToldPipe()
    {
        ::close(m_reader);
        ::close(m_keeper);
    }
    QString path() const { return m_path; }

    // The next `count` process ids; fewer when none came for a minute, a guard against a hang.
    QList<qint64> next(int count)
    {
        QList<qint64> told;
        while (told.size() < count) {
            const qsizetype end = m_pending.indexOf('\n');
            if (end >= 0) {
                told.append(m_pending.first(end).toLongLong());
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

private:
    QTemporaryDir m_folder;
    QString m_path;
    int m_reader = -1;
    int m_keeper = -1;
    QByteArray m_pending;
};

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
    child.start(QStringLiteral(DECODING_CHILD), {QStringLiteral(CINDERLY_MISBEHAVING_DECODER), told.path()});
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
// unreadable, and the log says once where the decoder was looked for.
TEST(MissingDecoder, LeavesEveryPictureUnreadableAndSaysWhereOnce)
{
    const QString missing = QStringLiteral("/nonexistent/libexec/cinderly/cinderly-decoder");
    const QByteArray bytes = photo();
    const DecodeLog log;
    {
        const MisbehavingDecoder restore({});
        platform::useDecoderProgram(missing);
        PhotoDecoder decode(bytes);
        EXPECT_TRUE(decode.read({}).isNull());
        EXPECT_EQ(decode.outcome(), DecodeOutcome::noDecoder);
        EXPECT_FALSE(cinderly::media::decodePhotoImage(bytes));
        try {
            cinderly::media::PhotoPreparer::prepare(mediatest::encodeJPEG(mediatest::markedPicture({800, 600})), QTimeZone::utc());
            ADD_FAILURE() << "prepared";
        } catch (const cinderly::media::PhotoPreparerError &error) {
            EXPECT_EQ(error.value(), cinderly::media::PhotoPreparerError::Case::unreadable);
        }
    }
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.first().contains(missing)) << lines.first().toStdString();
}

// The misbehaviours are the test build's alone.
TEST(InstalledDecoder, TakesNoMisbehaviour)
{
    QProcess decoder;
    decoder.start(QStringLiteral(CINDERLY_BUILT_DECODER), {QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid()),
                                                          QStringLiteral("--misbehave"), QStringLiteral("loops")});
    ASSERT_TRUE(decoder.waitForFinished(60'000));
    EXPECT_EQ(decoder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(decoder.exitCode(), 2);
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
