/*
 * Checks that random bytes come in the asked length, none for zero or less, and differ between
 * calls.
 */
#include "Platform/SecureRandom.h"

#include <gtest/gtest.h>

using platform::SecureRandom;

TEST(SecureRandom, givesTheAskedNumberOfFreshBytes)
{
    EXPECT_TRUE(SecureRandom::bytes(0).isEmpty());
    EXPECT_TRUE(SecureRandom::bytes(-1).isEmpty());
    const QByteArray first = SecureRandom::bytes(32);
    EXPECT_EQ(first.size(), 32);
    EXPECT_NE(first, SecureRandom::bytes(32));
}
