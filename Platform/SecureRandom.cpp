#include "Platform/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace platform {

void SecureRandom::fill(void *data, std::size_t size)
{
    auto *bytes = static_cast<unsigned char *>(data);
    while (size > 0) {
        const int chunk = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
        if (RAND_bytes(bytes, chunk) != 1) {
            std::fputs("fatal: the secure random source failed\n", stderr);
            std::abort();
        }
        bytes += chunk;
        size -= static_cast<std::size_t>(chunk);
    }
}

QByteArray SecureRandom::bytes(qsizetype count)
{
    QByteArray result(std::max<qsizetype>(count, 0), Qt::Uninitialized);
    fill(result.data(), static_cast<std::size_t>(result.size()));
    return result;
}

} // namespace platform
