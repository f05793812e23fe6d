// cinderly-decoder: decodes pictures from outside for the program that started it, one request at a
// time over the socket it was given (Platform/ImageDecode/DecoderProtocol.h), until that socket
// closes. Its processor time is watched by the program, which ends it past the budget; its memory
// is limited here before each decode, by what the decode's plan may hold (not in a sanitizer build,
// whose runtime cannot start under such a limit). It installs no crash handler and leaves no core:
// a hostile file ends it and nothing more.
//   cinderly-decoder --parent <pid>
// The test build, cinderly-decoder-misbehaving, also takes --misbehave <how>, --tell <pipe> and
// --read-another <file>.

#include "Platform/ImageDecode/DecoderProtocol.h"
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
constexpr std::chrono::seconds idleFor{10};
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
    answersAProfilePastItsBound,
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
        {"answers-a-profile-past-its-bound", Misbehaviour::answersAProfilePastItsBound},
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
    std::exit(2);
}

Misbehaviour misbehaviour = Misbehaviour::none;

// The picture the reader is given in place of the checked one, read now, as a picture that the check
// reads otherwise than libjpeg would be.
void readAnother(const char *path)
{
    FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    struct stat status{};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0)
        std::exit(2);
    static QByteArray another;
    another = QByteArray(qsizetype(status.st_size), Qt::Uninitialized);
    if (::pread(file.get(), another.data(), size_t(another.size()), 0) != another.size())
        std::exit(2);
    readerInputInstead = &another;
}

// A pipe where the decoder writes its process id as it takes a request, for a test to wait on:
// opened at the start, before the filter.
const char *toldPipe = nullptr;
int toldPipeFile = -1;

void openToldPipe()
{
    if (toldPipe && (toldPipeFile = ::open(toldPipe, O_WRONLY | O_CLOEXEC)) < 0)
        ::_exit(3);
}

void misbehaveBeforeDecoding()
{
    if (toldPipeFile >= 0) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%d\n", int(::getpid()));
        if (::write(toldPipeFile, line, size_t(length)) != length)
            ::_exit(3);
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
    case Misbehaviour::answersAProfilePastItsBound:
        answer.profileBytes = decoderprotocol::largestProfileBytes + 1;
        break;
    default:
        break;
    }
}
#endif

// The first `count` descriptors passed with the message, or none when another number came.
bool receive(Request &request, FileDescriptor &input, FileDescriptor &output)
{
    iovec part{&request, sizeof request};
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t received = 0;
    do {
        received = ::recvmsg(decoderprotocol::socketDescriptor, &message, MSG_CMSG_CLOEXEC);
    } while (received < 0 && errno == EINTR);
    if (received <= 0)
        return false;
    const cmsghdr *header = CMSG_FIRSTHDR(&message);
    if (header && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS
        && header->cmsg_len == CMSG_LEN(2 * sizeof(int))) {
        int descriptors[2];
        std::memcpy(descriptors, CMSG_DATA(header), sizeof descriptors);
        input.reset(descriptors[0]);
        output.reset(descriptors[1]);
    }
    return received == ssize_t(sizeof request) && (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0
        && request.mark == decoderprotocol::mark && input.isOpen() && output.isOpen();
}

void send(const Answer &answer)
{
    ssize_t sent = 0;
    do {
        sent = ::send(decoderprotocol::socketDescriptor, &answer, sizeof answer, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != ssize_t(sizeof answer))
        ::_exit(0);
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

// Waits for the next request, waking every while idle; false once the socket closed.
bool awaitRequest()
{
    for (;;) {
        pollfd socket{decoderprotocol::socketDescriptor, POLLIN, 0};
        const int ready = ::poll(&socket, 1, int(std::chrono::milliseconds(idleFor).count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Qt's scaling threads, every one made now and kept.
void startScalingThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setStackSize(uint(scalingThreadStack));
    pool->setMaxThreadCount(scalingThreads);
    pool->setExpiryTimeout(-1);
    // Each start waits until all have started, so that each takes a thread of its own.
    QSemaphore started;
    QSemaphore go;
    for (int index = 0; index < scalingThreads; ++index) {
        pool->start([&started, &go] {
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

} // namespace

int main(int argc, char **argv)
{
    pid_t parent = 0;
    for (int index = 1; index + 1 < argc; index += 2) {
        if (std::strcmp(argv[index], "--parent") == 0) {
            parent = pid_t(std::atoi(argv[index + 1]));
#ifdef CINDERLY_DECODER_TEST_MODES
        } else if (std::strcmp(argv[index], "--misbehave") == 0) {
            misbehaviour = misbehaviourNamed(argv[index + 1]);
        } else if (std::strcmp(argv[index], "--tell") == 0) {
            toldPipe = argv[index + 1];
        } else if (std::strcmp(argv[index], "--read-another") == 0) {
            readAnother(argv[index + 1]);
#endif
        } else {
            std::fprintf(stderr, "usage: cinderly-decoder --parent <pid>\n");
            return 2;
        }
    }
    // Never outlive the program, also one that ended before this line.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (parent <= 0 || ::getppid() != parent)
        return 1;
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    // Memory a decode freed stays for the next one up to a bound, rather than going back to the
    // system after each and coming again a page fault at a time; larger blocks come and go whole.
    ::mallopt(M_MMAP_THRESHOLD, int(keptHeap));
    ::mallopt(M_TRIM_THRESHOLD, int(keptHeap));
    QImageReader::setAllocationLimit(int(decodeBudget / (1024 * 1024)));
    startScalingThreads();
#ifdef CINDERLY_DECODER_TEST_MODES
    openToldPipe();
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
#ifdef CINDERLY_DECODER_TEST_MODES
        misbehaveInAnswer(answer);
#endif
        send(answer);
    }
    // Nothing is left to tidy: Qt's plugins and the sanitizers' checks at exit are not waited for.
    ::_exit(0);
}
