#include "Platform/SecureRandom.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <sys/random.h>

namespace platform {

void SecureRandom::fill(void *data, std::size_t size)
{
    // The kernel's source, which OpenSSL itself draws from: asking it directly keeps programs that
    // need only a few random bytes (the widget's queued notes) from loading libcrypto.
    auto *bytes = static_cast<unsigned char *>(data);
    while (size > 0) {
        const ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            std::fputs("fatal: the secure random source failed\n", stderr);
            std::abort();
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

QByteArray SecureRandom::bytes(qsizetype count)
{
    QByteArray result(std::max<qsizetype>(count, 0), Qt::Uninitialized);
    fill(result.data(), static_cast<std::size_t>(result.size()));
    return result;
}

} // namespace platform
