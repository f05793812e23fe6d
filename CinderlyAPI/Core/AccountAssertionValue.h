#pragma once

#include "TesselCore/DomainError.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <exception>
#include <iosfwd>

namespace cinderly::api {

// One signed account assertion as the account side hands it out. It is a credential: the test
// printer shows the key id and the expiry only.
struct AccountAssertionValue
{
    QString kid;
    QString payload;
    QString signature;
    // Milliseconds since 1970.
    qint64 expiresAt = 0;

    bool operator==(const AccountAssertionValue &) const = default;
};

size_t qHash(const AccountAssertionValue &assertion, size_t seed = 0);
void PrintTo(const AccountAssertionValue &assertion, std::ostream *out);

// The account cannot be given an assertion for now; ask again after retryAfter.
class AssertionUnavailable : public std::exception, public tessel::SafeLoggable
{
public:
    explicit AssertionUnavailable(std::chrono::nanoseconds retryAfter) : retryAfter(retryAfter) {}

    std::chrono::nanoseconds retryAfter;

    const char *what() const noexcept override { return "account assertions are unavailable"; }
    QString safeDescription() const override;

    bool operator==(const AssertionUnavailable &other) const { return retryAfter == other.retryAfter; }
};

} // namespace cinderly::api
