#pragma once

// Round trips through the Cinderly coder as tables: each row is read from its input and, when it
// reads, written back; the written text is compared whole, so a key left out or added shows.

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include <gtest/gtest.h>

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <string>

namespace roundtrip {

// An object of the given members, as table rows build their inputs.
inline std::string object(const QByteArray &members)
{
    return ("{" + members + "}").toStdString();
}

struct Row
{
    const char *name;
    const char *input;
    // The Cinderly form written back; nullptr when the input must fail to read.
    const char *written;
    // For a failure: the path of the first bad value.
    const char *failurePath = "";
};

template<class T>
void check(std::initializer_list<Row> rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.written) {
            try {
                (void)cinderly::models::CinderlyJSON::decode<T>(QByteArrayView(row.input));
                ADD_FAILURE() << "read although it must fail: " << row.input;
            } catch (const platform::json::DecodeError &error) {
                EXPECT_EQ(error.path().toStdString(), row.failurePath) << error.what();
            }
            continue;
        }
        try {
            const T value = cinderly::models::CinderlyJSON::decode<T>(QByteArrayView(row.input));
            EXPECT_EQ(cinderly::models::CinderlyJSON::encode(value).toStdString(), row.written);
            EXPECT_EQ(cinderly::models::CinderlyJSON::decode<T>(QByteArrayView(row.written)), value);
        } catch (const platform::json::DecodeError &error) {
            ADD_FAILURE() << "failed to read: " << error.what();
        }
    }
}

} // namespace roundtrip
