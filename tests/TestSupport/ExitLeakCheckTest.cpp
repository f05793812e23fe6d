// The leak check that ends a sanitized test program, over a thread-local block the runtime could
// take for an old glibc's: one malloc placed 16 bytes into a page.

#include <QtCore/qcoreapplication.h>
#include <QtCore/qprocess.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uintptr_t pageSize = 4096;

// Run by the test below in a program of its own, whose exit is what it checks.
TEST(ExitLeakCheck, DISABLED_HoldsAThreadLocalBlockSixteenBytesIntoAPage)
{
    void *library = ::dlopen(CINDERLY_DYNAMIC_THREAD_LOCAL, RTLD_NOW);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using Lookup = void *(*)();
    const auto lookup = reinterpret_cast<Lookup>(::dlsym(library, "dynamicThreadLocal"));
    ASSERT_NE(lookup, nullptr);

    // The library's block holds one pointer. Blocks of that size are taken until one sits 16 bytes
    // into a page, and that one is given back: with no quarantine it is the next one handed out,
    // to the library's block.
    std::array<void *, 4096> taken{};
    void *spot = nullptr;
    std::size_t count = 0;
    while (!spot && count < taken.size()) {
        void *block = std::malloc(sizeof(void *));
        if (reinterpret_cast<std::uintptr_t>(block) % pageSize == 16)
            spot = block;
        else
            taken[count++] = block;
    }
    ASSERT_NE(spot, nullptr);
    std::free(spot);
    void *threadLocal = lookup();
    for (std::size_t index = 0; index < count; ++index)
        std::free(taken[index]);
    ASSERT_EQ(threadLocal, spot) << "the block landed elsewhere, so this run shows nothing";
}

TEST(ExitLeakCheck, SurvivesAThreadLocalBlockSixteenBytesIntoAPage)
{
    QProcess program;
    // Freed memory is handed out again at once, so that the program can place the block.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString options = environment.value(u"ASAN_OPTIONS"_s);
    if (!options.isEmpty())
        options += u':';
    environment.insert(u"ASAN_OPTIONS"_s, options + u"quarantine_size_mb=0:thread_local_quarantine_size_kb=0"_s);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {u"--gtest_also_run_disabled_tests"_s,
                   u"--gtest_filter=ExitLeakCheck.DISABLED_HoldsAThreadLocalBlockSixteenBytesIntoAPage"_s});
    ASSERT_TRUE(program.waitForFinished(120'000));
    const QByteArray output = program.readAll();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("LeakSanitizer has encountered a fatal error")) << output.toStdString();
}

} // namespace
