/*
 * Sets the soft RLIMIT_FSIZE and the SIGXFSZ disposition for the whole process, and puts both back
 * on destruction.
 */
#include "TestSupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>

namespace testsupport {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_saved), 0);
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = m_saved;
    lowered.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    // Restored last, once the limit is back up.
    std::signal(SIGXFSZ, m_savedHandler);
}

} // namespace testsupport
