#pragma once

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

namespace fixture {

// What decoding a text that must not decode as T throws; a text that decodes fails the test.
template<class T>
platform::json::DecodeError decodeFailure(const char *text)
{
    try {
        (void)platform::json::decode<T>(QByteArrayView(text));
    } catch (const platform::json::DecodeError &error) {
        return error;
    }
    ADD_FAILURE() << "decoded: " << text;
    return platform::json::DecodeError(platform::json::DecodeError::Kind::Syntax, {});
}

} // namespace fixture
