#include "Cinderly/App/CrashReportingHandler.h"

#include "Platform/SanitizerBuild.h"
#include "Platform/SecureRandom.h"
#include "Platform/SignalStack.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <mutex>
#include <typeinfo>

#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace cinderly::CrashReportingHandler {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Signals that end the process from outside: held while a report is written, then passed on.
constexpr int terminationSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int frameLimit = 128;
constexpr int moduleLimit = 512;
constexpr std::size_t pathLimit = 512;
constexpr std::size_t breadcrumbBytes = 1024;
// How long a thread that meets a report being written by another waits for it before it passes
// its own signal on: a report takes milliseconds, so only a writer that hangs runs into this.
constexpr std::int64_t writerWaitNanoseconds = 5'000'000'000;
// A fatal signal that another thread has just taken shows nowhere until its handler begins, a
// moment later: a termination signal looks for one this long before it is passed on.
constexpr std::int64_t terminationGraceNanoseconds = 50'000'000;

// A text that one thread writes under the lock while the handler may read it at any moment: an
// odd sequence number says a write is under way. The handler copies the text and keeps the copy
// only when the sequence read the same even number before and after.
template<std::size_t Capacity>
struct SharedText
{
    std::atomic<std::uint32_t> sequence{0};
    std::atomic<std::size_t> length{0};
    char bytes[Capacity];

    void store(const QByteArray &text)
    {
        sequence.fetch_add(1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        const std::size_t size = std::size_t(text.size()) <= Capacity ? std::size_t(text.size()) : 0;
        std::memcpy(bytes, text.constData(), size);
        length.store(size, std::memory_order_relaxed);
        sequence.fetch_add(1, std::memory_order_release);
    }
};

struct Module
{
    std::uintptr_t base = 0;
    std::uintptr_t size = 0;
    unsigned char buildID[64];
    std::size_t buildIDLength = 0;
    char path[pathLimit];
};

struct ModuleTable
{
    Module modules[moduleLimit];
    int count = 0;
};

// What the handler reads, all prepared before it can run.
int reportFolder = -1;
// The folder two levels up, and the names of the two levels below it: a cache cleaner may remove
// the report folder and its parent while the program runs, and the handler makes both again.
int reportBase = -1;
char reportParentName[pathLimit];
char reportFolderName[pathLimit];
char eventText[33];
char partialName[48];
char reportName[48];
SharedText<128> releaseText;
SharedText<4096> tagsText;
SharedText<1024> userText;
SharedText<breadcrumbBytes> ring[breadcrumbLimit];
std::atomic<std::uint64_t> breadcrumbCount{0};
ModuleTable moduleTables[2];
std::atomic<int> activeModules{0};
char programPath[pathLimit];
std::atomic<bool> installed{false};
// Whether a fatal signal or an uncaught exception has begun to end the process.
std::atomic<bool> crashBegun{false};
// The thread that writes the report (0 before one is claimed), whether it has opened the file,
// and whether it is done.
std::atomic<pid_t> writerThread{0};
std::atomic<bool> reportOpened{false};
std::atomic<bool> reportFinished{false};
// A termination signal that came while a fatal one waited, passed on once the report is written.
std::atomic<int> heldTermination{0};
struct sigaction previousActions[NSIG];
std::terminate_handler previousTerminate = nullptr;

std::mutex writers;

// Only the thread that claimed the report copies shared texts, so one buffer serves.
char sharedCopy[4096];

// Writes in pieces through one fixed buffer.
class ReportWriter
{
public:
    explicit ReportWriter(int descriptor) : m_descriptor(descriptor) {}
    ~ReportWriter() { flush(); }

    void text(const char *bytes, std::size_t length)
    {
        while (length > 0) {
            if (m_used == sizeof m_buffer)
                flush();
            const std::size_t part = length < sizeof m_buffer - m_used ? length : sizeof m_buffer - m_used;
            std::memcpy(m_buffer + m_used, bytes, part);
            m_used += part;
            bytes += part;
            length -= part;
        }
    }
    void text(const char *bytes) { text(bytes, std::strlen(bytes)); }
    // A line's value from outside: no line break or tab may end it early.
    void plain(const char *bytes)
    {
        for (; *bytes; ++bytes) {
            const char c = (*bytes == '\n' || *bytes == '\r' || *bytes == '\t') ? ' ' : *bytes;
            text(&c, 1);
        }
    }
    void decimal(std::uint64_t value)
    {
        char digits[24];
        int at = sizeof digits;
        do {
            digits[--at] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        text(digits + at, sizeof digits - at);
    }
    void hex(std::uintptr_t value)
    {
        char digits[2 + 2 * sizeof value];
        int at = sizeof digits;
        do {
            digits[--at] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value > 0);
        digits[--at] = 'x';
        digits[--at] = '0';
        text(digits + at, sizeof digits - at);
    }
    void hexBytes(const unsigned char *bytes, std::size_t length)
    {
        for (std::size_t index = 0; index < length; ++index) {
            const char pair[2] = {"0123456789abcdef"[bytes[index] >> 4], "0123456789abcdef"[bytes[index] & 0xf]};
            text(pair, 2);
        }
    }
    template<std::size_t Capacity>
    void shared(const char *key, const SharedText<Capacity> &value)
    {
        static_assert(Capacity <= sizeof sharedCopy);
        const std::uint32_t before = value.sequence.load(std::memory_order_acquire);
        if (before % 2 != 0)
            return;
        const std::size_t length = std::min(value.length.load(std::memory_order_relaxed), Capacity);
        std::memcpy(sharedCopy, value.bytes, length);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (value.sequence.load(std::memory_order_relaxed) != before || length == 0)
            return;
        text(key);
        text(" ");
        text(sharedCopy, length);
        text("\n");
    }
    bool failed() const { return m_failed; }

private:
    void flush()
    {
        std::size_t at = 0;
        while (at < m_used) {
            const ssize_t written = ::write(m_descriptor, m_buffer + at, m_used - at);
            if (written <= 0) {
                m_failed = true;
                break;
            }
            at += std::size_t(written);
        }
        m_used = 0;
    }

    int m_descriptor;
    char m_buffer[4096];
    std::size_t m_used = 0;
    bool m_failed = false;
};

std::uintptr_t faultingInstruction(void *context)
{
    if (!context)
        return 0;
    const auto *machine = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    return std::uintptr_t(machine->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return std::uintptr_t(machine->uc_mcontext.pc);
#else
    (void)machine;
    return 0;
#endif
}

// The uncaught exception's type and text, named before anything is claimed.
struct ExceptionText
{
    char type[256];
    char what[1024];
};

// The opened folder when it is this user's and nobody else may write it, as every store's folder
// (through a link too); else it is closed. Async-signal-safe.
int ownFolder(int folder)
{
    struct stat info {};
    if (folder >= 0
        && (::fstat(folder, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// The folder `name` in `parent`, made (0700) when missing.
int makeReportLevel(int parent, const char *name)
{
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST)
        return -1;
    return ownFolder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The report file, opened in the report folder; when a cleaner removed that folder since, in the
// two levels made again below the folder above them.
int openReportFile()
{
    const int descriptor = ::openat(reportFolder, partialName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A removed folder takes no new file.
    if (descriptor >= 0 || errno != ENOENT || reportBase < 0)
        return descriptor;
    const int parent = makeReportLevel(reportBase, reportParentName);
    if (parent < 0)
        return -1;
    const int remade = makeReportLevel(parent, reportFolderName);
    ::close(parent);
    if (remade < 0)
        return -1;
    ::close(reportFolder);
    reportFolder = remade;
    return ::openat(reportFolder, partialName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// A signal's report, or with `exception` the uncaught exception's.
void writeReport(int signal, const siginfo_t *info, void *context, const ExceptionText *exception = nullptr)
{
    if (reportFolder < 0)
        return;
    reportOpened.store(true, std::memory_order_release);
    const int descriptor = openReportFile();
    if (descriptor < 0)
        return;
    bool failed = false;
    {
        ReportWriter out(descriptor);
        out.text("cinderly-crash-report 1\nevent ");
        out.text(eventText);
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        out.text("\ntime ");
        out.decimal(std::uint64_t(now.tv_sec));
        out.text("\n");
        out.shared("release", releaseText);
        if (exception) {
            out.text("exception ");
            out.plain(exception->type);
            out.text("\t");
            out.plain(exception->what);
            out.text("\n");
        } else {
            out.text("signal ");
            out.decimal(std::uint64_t(signal));
            out.text(" ");
            out.decimal(std::uint64_t(info ? std::int64_t(info->si_code) & 0xffffffff : 0));
            out.text(" ");
            // A signal sent by another process has no fault address.
            out.hex(info && info->si_code > 0 ? std::uintptr_t(info->si_addr) : 0);
            out.text("\n");
        }

        void *frames[frameLimit];
        const int count = ::backtrace(frames, frameLimit);
        // The walk starts in this handler; the crash itself is the interrupted instruction.
        const std::uintptr_t interrupted = faultingInstruction(context);
        int first = 0;
        if (interrupted) {
            for (int index = 0; index < count; ++index) {
                if (std::uintptr_t(frames[index]) == interrupted) {
                    first = index;
                    break;
                }
            }
        }
        for (int index = first; index < count; ++index) {
            out.text("frame ");
            out.hex(std::uintptr_t(frames[index]));
            out.text("\n");
        }

        const ModuleTable &table = moduleTables[activeModules.load(std::memory_order_acquire)];
        for (int index = 0; index < table.count; ++index) {
            const Module &module = table.modules[index];
            out.text("module ");
            out.hex(module.base);
            out.text(" ");
            out.hex(module.size);
            out.text(" ");
            if (module.buildIDLength > 0)
                out.hexBytes(module.buildID, module.buildIDLength);
            else
                out.text("-");
            out.text(" ");
            out.plain(module.path);
            out.text("\n");
        }

        out.shared("tags", tagsText);
        out.shared("user", userText);
        const std::uint64_t total = breadcrumbCount.load(std::memory_order_acquire);
        for (std::uint64_t index = total > breadcrumbLimit ? total - breadcrumbLimit : 0; index < total; ++index)
            out.shared("breadcrumb", ring[index % breadcrumbLimit]);
        out.text("end\n");
        failed = out.failed();
    }
    ::fsync(descriptor);
    ::close(descriptor);
    if (!failed)
        ::renameat(reportFolder, partialName, reportFolder, reportName);
}

std::int64_t monotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Until the report is done, at most the bound.
void waitForReport()
{
    const std::int64_t deadline = monotonicNanoseconds() + writerWaitNanoseconds;
    while (!reportFinished.load(std::memory_order_acquire) && monotonicNanoseconds() < deadline) {
        const timespec pause{0, 1'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

enum class Claim { writer, sameThread, waited };

// One thread writes the report. Another that gets here meanwhile waits until it is done (at most
// the bound), so that its own signal does not end the process under the writer. The writer's own
// thread comes back here only from the uncaught exception's writer (its abort, or a fault while it
// writes; the signal handler's own fatal signals are blocked), and goes straight on.
Claim claimReport()
{
    const pid_t self = ::gettid();
    pid_t current = 0;
    if (writerThread.compare_exchange_strong(current, self))
        return Claim::writer;
    if (current == self)
        return Claim::sameThread;
    waitForReport();
    return Claim::waited;
}

bool isFault(int signal, const siginfo_t *info)
{
    return signal != SIGABRT && info && info->si_code > 0;
}

void onSignal(int signal, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    crashBegun.store(true);
    const Claim claim = claimReport();
    // The uncaught exception's writer that faults before it has a file leaves the report to this.
    if (claim == Claim::writer || (claim == Claim::sameThread && !reportOpened.load(std::memory_order_acquire))) {
        writeReport(signal, info, context);
        reportFinished.store(true, std::memory_order_release);
    }
    // The handler that was there before gets the signal as it came. A fault comes again with its
    // own address once the instruction runs again; a sent signal is raised again, and arrives
    // once this handler returns and the signal is unblocked.
    ::sigaction(signal, &previousActions[signal], nullptr);
    if (!isFault(signal, info))
        ::raise(signal);
    // Held here until this returns, so it comes after the report and ends the process should the
    // handler there before not.
    if (const int held = heldTermination.exchange(0)) {
        ::sigaction(held, &previousActions[held], nullptr);
        ::raise(held);
    }
    errno = savedErrno;
}

void copyText(char *target, std::size_t capacity, const char *text)
{
    std::size_t length = std::strlen(text);
    if (length >= capacity)
        length = capacity - 1;
    std::memcpy(target, text, length);
    target[length] = '\0';
}

// Runs the exception's own code (its name, its what()), which may fault: that fault's report is
// then the signal handler's, since nothing is claimed yet.
void nameException(ExceptionText &exception)
{
    exception.what[0] = '\0';
    const std::type_info *type = abi::__cxa_current_exception_type();
    if (!type) {
        copyText(exception.type, sizeof exception.type, "std::terminate");
        return;
    }
    int status = 0;
    char *readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    copyText(exception.type, sizeof exception.type, status == 0 && readable ? readable : type->name());
    std::free(readable);
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception &error) {
        copyText(exception.what, sizeof exception.what, error.what());
    } catch (...) {
    }
}

void holdTerminationSignalsOnThisThread()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : terminationSignals)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

[[noreturn]] void onTerminate()
{
    crashBegun.store(true);
    holdTerminationSignalsOnThisThread();
    ExceptionText exception;
    nameException(exception);
    if (claimReport() == Claim::writer) {
        writeReport(SIGABRT, nullptr, nullptr, &exception);
        reportFinished.store(true, std::memory_order_release);
    }
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

bool crashSignalPending()
{
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) != 0)
        return false;
    for (const int signal : fatalSignals) {
        if (sigismember(&pending, signal) == 1)
            return true;
    }
    return false;
}

// A termination signal that comes while a crash is being reported ends the process only once the
// report is written; any other is passed on, to the action there before.
void onTermination(int signal, siginfo_t *, void *)
{
    const int savedErrno = errno;
    const std::int64_t graceEnd = monotonicNanoseconds() + terminationGraceNanoseconds;
    for (;;) {
        if (crashBegun.load()) {
            waitForReport();
            break;
        }
        if (crashSignalPending()) {
            // Perhaps for this very thread, once this returns: its handler passes this one on.
            heldTermination.store(signal);
            errno = savedErrno;
            return;
        }
        if (monotonicNanoseconds() >= graceEnd)
            break;
        const timespec pause{0, 1'000'000};
        ::nanosleep(&pause, nullptr);
    }
    ::sigaction(signal, &previousActions[signal], nullptr);
    ::raise(signal);
    errno = savedErrno;
}

int collectModule(dl_phdr_info *info, std::size_t, void *data)
{
    auto &table = *static_cast<ModuleTable *>(data);
    if (table.count == moduleLimit)
        return 1;
    Module &module = table.modules[table.count];
    module = Module{};
    std::uintptr_t lowest = UINTPTR_MAX;
    std::uintptr_t highest = 0;
    for (int index = 0; index < info->dlpi_phnum; ++index) {
        const ElfW(Phdr) &header = info->dlpi_phdr[index];
        if (header.p_type == PT_LOAD) {
            lowest = std::min<std::uintptr_t>(lowest, header.p_vaddr);
            highest = std::max<std::uintptr_t>(highest, header.p_vaddr + header.p_memsz);
        } else if (header.p_type == PT_NOTE && module.buildIDLength == 0) {
            const auto *at = reinterpret_cast<const unsigned char *>(info->dlpi_addr + header.p_vaddr);
            const unsigned char *end = at + header.p_memsz;
            while (at + sizeof(ElfW(Nhdr)) <= end) {
                const auto *note = reinterpret_cast<const ElfW(Nhdr) *>(at);
                const unsigned char *name = at + sizeof(ElfW(Nhdr));
                const unsigned char *description = name + ((note->n_namesz + 3) & ~3u);
                const unsigned char *next = description + ((note->n_descsz + 3) & ~3u);
                if (next > end)
                    break;
                if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0
                    && note->n_descsz <= sizeof module.buildID) {
                    std::memcpy(module.buildID, description, note->n_descsz);
                    module.buildIDLength = note->n_descsz;
                    break;
                }
                at = next;
            }
        }
    }
    if (lowest == UINTPTR_MAX)
        return 0;
    module.base = info->dlpi_addr + lowest;
    module.size = highest - lowest;
    const char *name = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : (table.count == 0 ? programPath : "");
    if (!name[0])
        return 0;
    copyText(module.path, sizeof module.path, name);
    ++table.count;
    return 0;
}

} // namespace

void refreshModules()
{
    const std::lock_guard lock(writers);
    const int next = 1 - activeModules.load();
    moduleTables[next].count = 0;
    ::dl_iterate_phdr(collectModule, &moduleTables[next]);
    activeModules.store(next, std::memory_order_release);
}

bool install(const QString &folder, const QByteArray &release)
{
#if defined(CINDERLY_SANITIZER_BUILD)
    // The sanitizer's own handlers report a fault with more than this could, and must stay first.
    Q_UNUSED(folder);
    Q_UNUSED(release);
    return false;
#else
    if (installed.load())
        return true;
    // Named from the path as given: through a link, ".." would lead elsewhere.
    const QFileInfo reports(QDir::cleanPath(folder));
    const QFileInfo parent(reports.path());
    const QByteArray reportPath = QFile::encodeName(reports.filePath());
    reportFolder = ownFolder(::open(reportPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (reportFolder < 0)
        return false;
    reportBase = ::open(QFile::encodeName(parent.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    copyText(reportParentName, sizeof reportParentName, QFile::encodeName(parent.fileName()).constData());
    copyText(reportFolderName, sizeof reportFolderName, QFile::encodeName(reports.fileName()).constData());
    const QByteArray id = platform::SecureRandom::bytes(16).toHex();
    copyText(eventText, sizeof eventText, id.constData());
    copyText(partialName, sizeof partialName, (id + ".partial").constData());
    copyText(reportName, sizeof reportName, (id + ".report").constData());
    releaseText.store(release);
    const ssize_t length = ::readlink("/proc/self/exe", programPath, sizeof programPath - 1);
    programPath[length > 0 ? length : 0] = '\0';
    refreshModules();
    // The first walk loads the unwinder, which allocates; later walks in the handler do not.
    void *frames[4];
    ::backtrace(frames, 4);

    // A stack overflow leaves no stack to run the handler on.
    platform::ensureSignalStack();

    struct sigaction action{};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A second fatal signal waits until this thread's handler returns, instead of nesting in it,
    // and so does a termination signal, which would end the process before the report exists.
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : terminationSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : fatalSignals)
        ::sigaction(signal, &action, &previousActions[signal]);

    // The mask holds them on the thread that writes; another thread would take them and end the
    // process at once. A signal the process ignores stays ignored.
    struct sigaction termination{};
    termination.sa_sigaction = onTermination;
    termination.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // With the fatal signals held here, sigpending() shows one sent to the process and not yet
    // taken by another thread.
    termination.sa_mask = action.sa_mask;
    for (const int signal : terminationSignals) {
        ::sigaction(signal, nullptr, &previousActions[signal]);
        if (previousActions[signal].sa_handler != SIG_IGN)
            ::sigaction(signal, &termination, nullptr);
    }
    previousTerminate = std::set_terminate(onTerminate);
    installed.store(true);
    return true;
#endif
}

bool isInstalled()
{
    return installed.load();
}

QByteArray eventID()
{
    return installed.load() ? QByteArray(eventText) : QByteArray();
}

void setTags(const QByteArray &json)
{
    const std::lock_guard lock(writers);
    tagsText.store(json);
}

void setUser(const QByteArray &json)
{
    const std::lock_guard lock(writers);
    userText.store(json);
}

void addBreadcrumb(const QByteArray &json)
{
    const std::lock_guard lock(writers);
    const std::uint64_t index = breadcrumbCount.load();
    ring[index % breadcrumbLimit].store(json);
    breadcrumbCount.store(index + 1, std::memory_order_release);
}

QList<QByteArray> breadcrumbs()
{
    const std::lock_guard lock(writers);
    QList<QByteArray> list;
    const std::uint64_t total = breadcrumbCount.load();
    for (std::uint64_t index = total > breadcrumbLimit ? total - breadcrumbLimit : 0; index < total; ++index) {
        const auto &slot = ring[index % breadcrumbLimit];
        const std::size_t length = slot.length.load(std::memory_order_relaxed);
        if (length > 0)
            list.append(QByteArray(slot.bytes, qsizetype(length)));
    }
    return list;
}

} // namespace cinderly::CrashReportingHandler
