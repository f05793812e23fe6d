#include "Platform/ImageDecode/Program/Confinement.h"

#include "Platform/SanitizerBuild.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qimagewriter.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#ifndef CINDERLY_SANITIZER_BUILD
#include <seccomp.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>

#include <thread>
#endif

namespace platform {

namespace {

int statmFile = -1;
// A decoder ended at a refused call ends with the number of SIGSYS.
constexpr int refusedCallStatus = 31;

// Stops the decoder with one line, before it took a request.
[[noreturn]] void unconfined(const char *what, int error)
{
    char line[256];
    const int length = std::snprintf(line, sizeof line, "cinderly-decoder: cannot %s: %s\n", what, std::strerror(error));
    if (length > 0)
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, size_t(std::min<int>(length, sizeof line - 1)));
    ::_exit(1);
}

// A picture of each format through its reader, as a decode reads it: Qt loads the JPEG reader's
// plugin, and each reader what it keeps, at their first picture.
void loadReaders()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    for (const char *format : {"jpeg", "png"}) {
        QByteArray bytes;
        QBuffer written(&bytes);
        written.open(QIODevice::WriteOnly);
        QImageWriter(&written, format).write(picture);
        QBuffer read(&bytes);
        read.open(QIODevice::ReadOnly);
        QImageReader reader(&read, format);
        reader.setAutoDetectImageFormat(false);
        if (reader.read().isNull())
            unconfined("load its readers", EINVAL);
    }
}

#ifndef CINDERLY_SANITIZER_BUILD
// What a decode makes, found by tracing every path and format: the request and answer on the
// socket and the wait for the next, the passed files' lengths, mappings and the colour profile
// written, the memory figures read and the data limit set, memory, the scaling threads' waits, a
// reader's warning on standard error, abort() and the exits. Those with arguments to check follow.
constexpr int allowedCalls[] = {
    SCMP_SYS(recvmsg), SCMP_SYS(sendmsg), SCMP_SYS(poll), SCMP_SYS(newfstatat), SCMP_SYS(pread64), SCMP_SYS(pwrite64),
    SCMP_SYS(close), SCMP_SYS(write), SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(madvise), SCMP_SYS(brk), SCMP_SYS(futex),
    SCMP_SYS(sched_yield), SCMP_SYS(getrandom), SCMP_SYS(clock_gettime), SCMP_SYS(sched_getaffinity), SCMP_SYS(getpid),
    SCMP_SYS(gettid), SCMP_SYS(rt_sigprocmask), SCMP_SYS(exit), SCMP_SYS(exit_group),
};

// The names of the calls, made before the filter: the handler of a refused one only copies.
constexpr int namedCalls = 512;
const char *callNames[namedCalls] = {};
char lineStart[64] = {};

void append(char *line, size_t &length, size_t size, const char *text)
{
    while (*text && length + 1 < size)
        line[length++] = *text++;
}

std::atomic<bool> ending{false};

// The one signal handler of the decoder: one line, then the end, with nothing that could fail.
// Another thread refused at the same moment waits for the first one's end.
void refused(int, siginfo_t *info, void *)
{
    if (ending.exchange(true)) {
        while (ending.load()) {
        }
    }
    char line[256];
    size_t length = 0;
    append(line, length, sizeof line, lineStart);
    const int call = info->si_syscall;
    if (call >= 0 && call < namedCalls && callNames[call]) {
        append(line, length, sizeof line, callNames[call]);
    } else {
        char digits[16];
        int count = 0;
        for (unsigned value = unsigned(call); count == 0 || value > 0; value /= 10)
            digits[count++] = char('0' + value % 10);
        while (count > 0 && length + 1 < sizeof line)
            line[length++] = digits[--count];
    }
    append(line, length, sizeof line, ", which a decode does not make: it ends\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
    ::_exit(refusedCallStatus);
}

void installFilter()
{
    // glibc sets up the signal of its process-wide calls as a process starts its first thread, and
    // reads the number of processors from /sys as a thread would make the ninth heap: both now.
    std::thread([] {}).join();
    ::mallopt(M_ARENA_MAX, 8);
    for (int call = 0; call < namedCalls; ++call)
        callNames[call] = seccomp_syscall_resolve_num_arch(SCMP_ARCH_NATIVE, call);
    std::snprintf(lineStart, sizeof lineStart, "cinderly-decoder (process %d) made the system call ", int(::getpid()));

    struct sigaction action{};
    action.sa_sigaction = &refused;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGSYS, &action, nullptr) != 0)
        unconfined("handle a refused system call", errno);

    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_TRAP);
    if (!filter)
        unconfined("make its system-call filter", ENOMEM);
    // The scaling threads already run: the filter is theirs too.
    int result = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1);
    for (const int call : allowedCalls) {
        if (result == 0)
            result = seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0);
    }
    // Memory, never executable: the code a decode runs is loaded.
    if (result == 0)
        result = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1, SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    if (result == 0)
        result = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(mprotect), 1, SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    // Its own limits only (the data limit of each decode), and abort() signals the process itself.
    if (result == 0)
        result = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 1, SCMP_A0(SCMP_CMP_EQ, 0));
    if (result == 0)
        result = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1, SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(::getpid())));
    if (result == 0)
        result = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prctl), 1, SCMP_A0(SCMP_CMP_EQ, PR_SET_NAME));
    // No thread or process is made past here: the scaling threads were started before and are kept.
    if (result == 0)
        result = seccomp_load(filter);
    seccomp_release(filter);
    if (result != 0)
        unconfined("install its system-call filter", -result);
}
#endif

} // namespace

void confineDecoder()
{
    loadReaders();
    statmFile = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statmFile < 0)
        unconfined("open /proc/self/statm", errno);
#ifndef CINDERLY_SANITIZER_BUILD
    installFilter();
#endif
}

int memoryFigures()
{
    return statmFile;
}

} // namespace platform
