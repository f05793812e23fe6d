// cinderly-decoder: decodes pictures from outside for the program that started it, one request at a
// time over the socket it was given (Platform/ImageDecode/DecoderProtocol.h), until that socket
// closes. Its processor time is watched by the program, which ends it past the budget; its memory
// is limited here before each decode, by what the decode's plan may hold (not in a sanitizer build,
// whose runtime cannot start under such a limit). It installs no crash handler and leaves no core:
// a hostile file ends it and nothing more. Idle, it gives its memory back.
//   cinderly-decoder --parent <pid>
// Started any other way it says so and ends with a status of DecoderProtocol.h's; when the protocol
// breaks it writes one line and ends likewise. The test build, cinderly-decoder-misbehaving, also
// takes --misbehave <how>, --tell <pipe>, --hold <pipe>, --idle <milliseconds> and --read-another
// <file>.

#include "Platform/ImageDecode/DecoderProtocol.h"
#include "Platform/ImageDecode/MessageSocket.h"
#include "Platform/ImageDecode/Program/Confinement.h"
#include "Platform/ImageDecode/Program/PictureDecode.h"
#include "Platform/FileDescriptor.h"
#include "Platform/SanitizerBuild.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qsemaphore.h>
#include <QtCore/qthreadpool.h>
#include <QtGui/qimagereader.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace platform;
using decoderprotocol::Answer;
using decoderprotocol::Request;

// What a decode holds beyond its plan's own memory: the colour profile (libpng inflates one of up
// to 8 MB, libjpeg keeps the pieces of one of up to 4 MiB), Qt's copy of it and what Qt makes of it,
// the readers' tables and the heap's own slack.
constexpr qint64 dataMargin = 24 * 1024 * 1024;
// Qt's smooth scaling runs on the global thread pool: a few threads, all started before the first
// request's memory limit and kept, so that none is ever made at the limit (a thread that cannot be
// made leaves its part of the picture undone and the decode waiting).
constexpr int scalingThreads = 4;
constexpr size_t scalingThreadStack = 1024 * 1024;
constexpr qint64 keptHeap = 16 * 1024 * 1024;
// A test build may be told a shorter one.
std::chrono::milliseconds idleFor{10'000};
constexpr std::chrono::seconds startingFor{10};

#ifdef CINDERLY_DECODER_TEST_MODES
// How a test build misbehaves, to show what the program does with a decoder that does.
enum class Misbehaviour {
    none,
    loops,
    allocates,
    faults,
    hangs,
    answersAnotherSize,
    answersAnotherFormat,
    answersAnotherTurn,
    answersLinesPastTheBuffer,
    answersAHugeLineLength,
    answersASizeQtRefuses,
    answersAProfilePastItsBound,
    answersTwice,
    answersWithDescriptors,
    answersAsAnotherBuild,
    opensAFile,
    connectsASocket,
    startsAProgram,
    forks,
};

Misbehaviour misbehaviourNamed(const char *name)
{
    static const struct
    {
        const char *name;
        Misbehaviour value;
    } names[] = {
        {"loops", Misbehaviour::loops},
        {"allocates", Misbehaviour::allocates},
        {"faults", Misbehaviour::faults},
        {"hangs", Misbehaviour::hangs},
        {"answers-another-size", Misbehaviour::answersAnotherSize},
        {"answers-another-format", Misbehaviour::answersAnotherFormat},
        {"answers-another-turn", Misbehaviour::answersAnotherTurn},
        {"answers-lines-past-the-buffer", Misbehaviour::answersLinesPastTheBuffer},
        {"answers-a-huge-line-length", Misbehaviour::answersAHugeLineLength},
        {"answers-a-size-qt-refuses", Misbehaviour::answersASizeQtRefuses},
        {"answers-a-profile-past-its-bound", Misbehaviour::answersAProfilePastItsBound},
        {"answers-twice", Misbehaviour::answersTwice},
        {"answers-with-descriptors", Misbehaviour::answersWithDescriptors},
        {"answers-as-another-build", Misbehaviour::answersAsAnotherBuild},
        {"opens-a-file", Misbehaviour::opensAFile},
        {"connects-a-socket", Misbehaviour::connectsASocket},
        {"starts-a-program", Misbehaviour::startsAProgram},
        {"forks", Misbehaviour::forks},
    };
    for (const auto &entry : names) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.value;
    }
    std::fprintf(stderr, "cinderly-decoder: no misbehaviour %s\n", name);
    std::exit(decoderprotocol::usage);
}

Misbehaviour misbehaviour = Misbehaviour::none;

// The picture the reader is given in place of the checked one, read now, as a picture that the check
// reads otherwise than libjpeg would be.
void readAnother(const char *path)
{
    FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    struct stat status{};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0)
        std::exit(decoderprotocol::usage);
    static QByteArray another;
    another = QByteArray(qsizetype(status.st_size), Qt::Uninitialized);
    if (::pread(file.get(), another.data(), size_t(another.size()), 0) != another.size())
        std::exit(decoderprotocol::usage);
    readerInputInstead = &another;
}

// A pipe where the decoder writes a line with its process id as it takes a request ("take <pid>")
// and as it goes idle ("idle <pid>"), and one it waits on before each decode until the test writes
// into it, so that a test holds it at work: both opened at the start, before the filter.
const char *toldPipe = nullptr;
const char *heldPipe = nullptr;
int toldPipeFile = -1;
int heldPipeFile = -1;

void openTestPipes()
{
    if (toldPipe && (toldPipeFile = ::open(toldPipe, O_WRONLY | O_CLOEXEC)) < 0)
        ::_exit(decoderprotocol::brokenProtocol);
    if (heldPipe && (heldPipeFile = ::open(heldPipe, O_RDONLY | O_CLOEXEC)) < 0)
        ::_exit(decoderprotocol::brokenProtocol);
}

void tell(const char *what)
{
    if (toldPipeFile < 0)
        return;
    char line[48];
    const int length = std::snprintf(line, sizeof line, "%s %d\n", what, int(::getpid()));
    if (::write(toldPipeFile, line, size_t(length)) != length)
        ::_exit(decoderprotocol::brokenProtocol);
}

void misbehaveBeforeDecoding()
{
    tell("take");
    if (heldPipeFile >= 0) {
        pollfd held{heldPipeFile, POLLIN, 0};
        if (::poll(&held, 1, -1) != 1)
            ::_exit(decoderprotocol::brokenProtocol);
    }
    switch (misbehaviour) {
    case Misbehaviour::loops: {
        volatile quint64 turns = 0;
        for (;;)
            turns = turns + 1;
    }
    case Misbehaviour::allocates: {
        std::vector<char *> held;
        for (;;) {
            char *block = new char[1024 * 1024];
            std::memset(block, 1, 1024 * 1024);
            held.push_back(block);
        }
    }
    case Misbehaviour::faults: {
        volatile int *nowhere = nullptr;
        std::printf("%d\n", *nowhere);
        break;
    }
    case Misbehaviour::hangs:
        // Waits as a decoder waits for its next request.
        for (;;)
            ::poll(nullptr, 0, -1);
    // What a library taken over by a file would do, and the filter refuses.
    case Misbehaviour::opensAFile:
        FileDescriptor(::open("/etc/passwd", O_RDONLY | O_CLOEXEC));
        break;
    case Misbehaviour::connectsASocket: {
        FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un bus{};
        bus.sun_family = AF_UNIX;
        std::strcpy(bus.sun_path, "/run/dbus/system_bus_socket");
        ::connect(socket.get(), reinterpret_cast<const sockaddr *>(&bus), sizeof bus);
        break;
    }
    case Misbehaviour::startsAProgram: {
        char *const arguments[] = {const_cast<char *>("sh"), nullptr};
        ::execv("/bin/sh", arguments);
        break;
    }
    case Misbehaviour::forks:
        if (::fork() == 0)
            ::_exit(0);
        break;
    default:
        break;
    }
}

void misbehaveInAnswer(Answer &answer)
{
    switch (misbehaviour) {
    case Misbehaviour::answersAnotherSize:
        answer.width += 1;
        break;
    case Misbehaviour::answersAnotherFormat:
        answer.format = int(QImage::Format_RGBA64);
        break;
    case Misbehaviour::answersAnotherTurn:
        answer.transformation ^= int(QImageIOHandler::TransformationMirror);
        break;
    case Misbehaviour::answersLinesPastTheBuffer:
        answer.bytesPerLine *= 4;
        break;
    case Misbehaviour::answersAHugeLineLength:
        // Times a height that is a multiple of 4, it wraps to 0.
        answer.bytesPerLine = qint64(1) << 62;
        break;
    case Misbehaviour::answersASizeQtRefuses:
        answer.width = INT_MAX;
        answer.height = INT_MAX;
        break;
    case Misbehaviour::answersAsAnotherBuild:
        answer.mark = decoderprotocol::markFamily | ((decoderprotocol::form + 1) << 10) | quint32(sizeof answer);
        break;
    case Misbehaviour::answersAProfilePastItsBound:
        answer.profileBytes = decoderprotocol::largestProfileBytes + 1;
        break;
    default:
        break;
    }
}
#endif

// One line about how the protocol broke, and the end.
constexpr const char *noSocket = "no socket at descriptor 3: it is started by Cinderly, which reads pictures through it";

[[noreturn]] void brokenProtocol(const char *what)
{
    std::fprintf(stderr, "cinderly-decoder: %s\n", what);
    ::_exit(decoderprotocol::brokenProtocol);
}

void send(const Answer &answer, std::span<const int> descriptors = {})
{
    const ssize_t sent = messagesocket::send(decoderprotocol::socketDescriptor, &answer, sizeof answer, descriptors);
    if (sent != ssize_t(sizeof answer))
        brokenProtocol(sent < 0 ? "cannot send its answer" : "its answer was cut short");
}

// The next request with its two memory files; false once the program closed the socket. A message
// of another size or form, or with another number of descriptors, breaks the protocol; one of
// another build's form is answered in this build's, so that the program can tell what it met.
bool receive(Request &request, FileDescriptor &input, FileDescriptor &output)
{
    FileDescriptor files[2];
    const messagesocket::Received received = messagesocket::receive(decoderprotocol::socketDescriptor, &request, sizeof request, files);
    if (received.bytes == 0)
        return false;
    if (received.bytes < 0)
        brokenProtocol(errno == ENOTSOCK || errno == EBADF ? noSocket : "cannot read from its socket");
    quint32 mark = 0;
    std::memcpy(&mark, &request, sizeof mark);
    if (received.bytes >= ssize_t(sizeof mark) && decoderprotocol::isOfTheFamily(mark) && mark != decoderprotocol::requestMark) {
        Answer answer;
        answer.mark = decoderprotocol::answerMark;
        answer.status = decoderprotocol::Status::refused;
        send(answer);
        std::fprintf(stderr, "cinderly-decoder: a request in another build's form (mark %08x); this build's is %08x\n", mark,
                     decoderprotocol::requestMark);
        ::_exit(decoderprotocol::brokenProtocol);
    }
    if (received.bytes != ssize_t(sizeof request) || mark != decoderprotocol::requestMark)
        brokenProtocol("a request of another size or form than its own");
    if (received.descriptors != 2 || received.cut)
        brokenProtocol("a request without its two memory files");
    input = std::move(files[0]);
    output = std::move(files[1]);
    return true;
}

#ifndef CINDERLY_SANITIZER_BUILD
// The process's private writable memory and stack, as RLIMIT_DATA counts the first.
qint64 dataBytes()
{
    char text[256];
    const ssize_t length = ::pread(memoryFigures(), text, sizeof text - 1, 0);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    // Size, resident, shared, text, library, data.
    const char *field = text;
    for (int skipped = 0; skipped < 5 && field; ++skipped) {
        field = std::strchr(field, ' ');
        field = field ? field + 1 : nullptr;
    }
    return field ? std::strtoll(field, nullptr, 10) * ::sysconf(_SC_PAGESIZE) : 0;
}
#endif

// A sanitized decoder cannot run under a data limit: its runtime's shadow memory counts.
void limitMemory(const Request &request)
{
#ifndef CINDERLY_SANITIZER_BUILD
    rlimit limit{};
    if (::getrlimit(RLIMIT_DATA, &limit) != 0)
        ::_exit(1);
    // The plan's own memory: its input and pixel buffer are memory files, mapped and shared.
    const rlim_t wanted = rlim_t(dataBytes() + std::clamp<qint64>(request.plan.privateBytes, 0, decodeBudget) + dataMargin);
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (::setrlimit(RLIMIT_DATA, &limit) != 0)
        ::_exit(1);
#else
    Q_UNUSED(request);
#endif
}

// A passed memory file's length, or -1.
qint64 lengthOf(const FileDescriptor &file)
{
    struct stat status{};
    return ::fstat(file.get(), &status) == 0 ? qint64(status.st_size) : -1;
}

// A shared mapping of the first `length` bytes of a passed memory file, or null.
uchar *mapped(const FileDescriptor &file, qint64 length, int protection)
{
    void *address = ::mmap(nullptr, size_t(length), protection, MAP_SHARED, file.get(), 0);
    return address == MAP_FAILED ? nullptr : static_cast<uchar *>(address);
}

// The picture's bytes, mapped: their pages are the memory file's, counted once, whatever their
// size, and they are read together rather than a fault each.
class PictureBytes
{
public:
    PictureBytes(const FileDescriptor &file, qint64 length) : m_length(length)
    {
        m_mapping = mapped(file, length, PROT_READ);
        if (!m_mapping)
            return;
        ::madvise(m_mapping, size_t(length), MADV_POPULATE_READ);
        m_bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(m_mapping), qsizetype(length));
    }
    ~PictureBytes()
    {
        if (m_mapping)
            ::munmap(m_mapping, size_t(m_length));
    }
    PictureBytes(const PictureBytes &) = delete;
    PictureBytes &operator=(const PictureBytes &) = delete;

    const QByteArray &bytes() const { return m_bytes; }

private:
    qint64 m_length;
    uchar *m_mapping = nullptr;
    QByteArray m_bytes;
};

// The program's pixel buffer, mapped for one request only: once answered, the program may hand it
// to another decode, which no other decoder may see or change.
class MappedBuffer
{
public:
    MappedBuffer(const FileDescriptor &file, qint64 length) : m_buffer{mapped(file, length, PROT_READ | PROT_WRITE), length, file.get()} {}
    ~MappedBuffer()
    {
        if (m_buffer.pixels)
            ::munmap(m_buffer.pixels, size_t(m_buffer.length));
    }
    MappedBuffer(const MappedBuffer &) = delete;
    MappedBuffer &operator=(const MappedBuffer &) = delete;

    const PixelBuffer &buffer() const { return m_buffer; }

private:
    PixelBuffer m_buffer;
};

Answer decodeOne(const Request &request, const FileDescriptor &input, const FileDescriptor &output)
{
    Answer answer;
    answer.status = decoderprotocol::Status::refused;
    const qint64 pixelBytes = std::max(decoderprotocol::plannedPixelBytes(request), request.plan.bufferBytes);
    if (request.inputBytes <= 0 || request.inputBytes > decoderprotocol::largestInputBytes || request.profileAt < pixelBytes
        || lengthOf(input) < request.inputBytes || lengthOf(output) < request.profileAt + decoderprotocol::largestProfileBytes)
        return answer;
    const PictureBytes picture(input, request.inputBytes);
    if (picture.bytes().size() != request.inputBytes)
        return answer;
    const MappedBuffer buffer(output, request.profileAt);
    if (!buffer.buffer().pixels)
        return answer;
    return decodeRequested(request, picture.bytes(), buffer.buffer());
}

// Waits for the next request. Once none came for a while it gives back the heap's free memory,
// which the thresholds keep for decodes in a row. False once the socket closed.
bool awaitRequest()
{
    bool given = false;
    for (;;) {
        pollfd socket{decoderprotocol::socketDescriptor, POLLIN, 0};
        const int ready = ::poll(&socket, 1, given ? -1 : int(idleFor.count()));
        // A message, a hang-up or no socket at all: receive() tells which.
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready == 0) {
            ::malloc_trim(0);
            given = true;
#ifdef CINDERLY_DECODER_TEST_MODES
            tell("idle");
#endif
        }
    }
}

// Qt's scaling threads, every one made now and kept.
void startScalingThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setStackSize(uint(scalingThreadStack));
    pool->setMaxThreadCount(scalingThreads);
    pool->setExpiryTimeout(-1);
    // Each start waits until all have started, so that each takes a thread of its own. A thread may
    // still be leaving go.acquire() as this returns: both outlive it.
    static QSemaphore started;
    static QSemaphore go;
    for (int index = 0; index < scalingThreads; ++index) {
        pool->start([] {
            started.release();
            go.acquire();
        });
    }
    const bool all = started.tryAcquire(scalingThreads, int(std::chrono::milliseconds(startingFor).count()));
    go.release(scalingThreads);
    if (!all) {
        std::fprintf(stderr, "cinderly-decoder: cannot start its scaling threads\n");
        ::_exit(1);
    }
}

[[noreturn]] void usage(FILE *to, int status)
{
    std::fprintf(to, "usage: cinderly-decoder --parent <pid>\n"
                     "Reads pictures for Cinderly, which starts it with its own process id and a socket.\n");
    std::fflush(to);
    ::_exit(status);
}

// A process id as the whole argument, or 0.
pid_t processNamed(const char *text)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value > 0 && value <= INT_MAX ? pid_t(value) : 0;
}

// What a decode could not allocate ends the decoder, which says so in its status.
void atMemoryLimit()
{
    static const char line[] = "cinderly-decoder: out of memory at the limit of its decode\n";
    (void)!::write(STDERR_FILENO, line, sizeof line - 1);
    ::_exit(decoderprotocol::atMemoryLimit);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        usage(stdout, 0);
    pid_t parent = 0;
    for (int index = 1; index < argc; index += 2) {
        if (index + 1 >= argc)
            usage(stderr, decoderprotocol::usage);
        if (std::strcmp(argv[index], "--parent") == 0 && parent == 0) {
            parent = processNamed(argv[index + 1]);
            if (parent == 0)
                usage(stderr, decoderprotocol::usage);
#ifdef CINDERLY_DECODER_TEST_MODES
        } else if (std::strcmp(argv[index], "--misbehave") == 0) {
            misbehaviour = misbehaviourNamed(argv[index + 1]);
        } else if (std::strcmp(argv[index], "--tell") == 0) {
            toldPipe = argv[index + 1];
        } else if (std::strcmp(argv[index], "--hold") == 0) {
            heldPipe = argv[index + 1];
        } else if (std::strcmp(argv[index], "--idle") == 0) {
            idleFor = std::chrono::milliseconds(std::atoi(argv[index + 1]));
        } else if (std::strcmp(argv[index], "--read-another") == 0) {
            readAnother(argv[index + 1]);
#endif
        } else {
            usage(stderr, decoderprotocol::usage);
        }
    }
    if (parent == 0)
        usage(stderr, decoderprotocol::usage);
    // Never outlive the program, also one that ended before this line.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
        std::fprintf(stderr, "cinderly-decoder: Cinderly starts it to read pictures, and process %d is not the one that started it\n",
                     int(parent));
        return decoderprotocol::notStartedByItsProgram;
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::set_new_handler(atMemoryLimit);

    // Memory a decode freed stays for the next one up to a bound, rather than going back to the
    // system after each and coming again a page fault at a time; larger blocks come and go whole.
    ::mallopt(M_MMAP_THRESHOLD, int(keptHeap));
    ::mallopt(M_TRIM_THRESHOLD, int(keptHeap));
    QImageReader::setAllocationLimit(int(decodeBudget / (1024 * 1024)));
    // Before anything opens a descriptor of its own (each scaling thread one for its wake-ups):
    // without a socket there, the first would take its number.
    struct stat socket{};
    if (::fstat(decoderprotocol::socketDescriptor, &socket) != 0 || !S_ISSOCK(socket.st_mode))
        brokenProtocol(noSocket);
    startScalingThreads();
#ifdef CINDERLY_DECODER_TEST_MODES
    openTestPipes();
#endif
    confineDecoder();

    for (;;) {
        Request request;
        FileDescriptor input;
        FileDescriptor output;
        if (!awaitRequest() || !receive(request, input, output))
            break;
        limitMemory(request);
#ifdef CINDERLY_DECODER_TEST_MODES
        misbehaveBeforeDecoding();
#endif
        Answer answer = decodeOne(request, input, output);
        answer.mark = decoderprotocol::answerMark;
        answer.bufferId = request.bufferId;
        answer.request = request.number;
#ifdef CINDERLY_DECODER_TEST_MODES
        misbehaveInAnswer(answer);
        if (misbehaviour == Misbehaviour::answersWithDescriptors) {
            const int passed = input.get();
            send(answer, {&passed, 1});
            continue;
        }
        if (misbehaviour == Misbehaviour::answersTwice)
            send(answer);
#endif
        send(answer);
    }
    // Nothing is left to tidy: Qt's plugins and the sanitizers' checks at exit are not waited for.
    ::_exit(0);
}
