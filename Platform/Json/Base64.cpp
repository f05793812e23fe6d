/*
 * Turns bytes into a JSON string of padded Base64 and back, checking the text's length and
 * characters itself before Qt decodes it, so that only one form is accepted.
 */
#include "Platform/Json/Base64.h"

#include "Platform/Json/Errors.h"
#include "Platform/Json/Writer.h"

#include <algorithm>

namespace platform::json::detail {

namespace {

bool isBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

void writeBase64(Writer &writer, const QByteArray &bytes)
{
    const QByteArray base64 = bytes.toBase64();
    writer.writeString(std::string_view(base64.constData(), std::size_t(base64.size())));
}

QByteArray readBase64(std::string_view text)
{
    // Qt's decoder also takes text without its padding, which this form never has.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const std::string_view body = text.substr(0, text.size() - padding);
    // With at most two trailing '=' taken off, one anywhere else fails the alphabet test: "A==="
    // leaves the body "A=". "QQ" fails on its length, while an empty text passes and gives no
    // bytes.
    if (text.size() % 4 != 0 || !std::all_of(body.begin(), body.end(), isBase64Character))
        throw DecodeError::dataCorrupted(QStringLiteral("The text is not valid Base64."));
    auto result = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw DecodeError::dataCorrupted(QStringLiteral("The text is not valid Base64."));
    return std::move(*result);
}

} // namespace platform::json::detail
