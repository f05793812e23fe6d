/*
 * Appends JSON text to m_out, one value or key at a time. Each value calls separate() before its
 * text and sets m_needsComma after it, while a key clears the flag so that no comma falls between
 * the colon and its value. Strings go through one of two appendEscaped overloads, for UTF-16 and
 * for UTF-8, which share appendAsciiEscape; the form decides whether a slash is escaped.
 */
#include "Platform/Json/Writer.h"

#include "Platform/Int64Range.h"
#include "Platform/Json/Errors.h"

#include <charconv>
#include <cmath>

namespace platform::json {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Appends the escape of an ASCII character that JSON does not allow bare, or returns false.
bool appendAsciiEscape(std::string &out, char16_t c, bool escapeSlash)
{
    switch (c) {
    case u'"': out.append("\\\"", 2); return true;
    case u'\\': out.append("\\\\", 2); return true;
    case u'\b': out.append("\\b", 2); return true;
    case u'\f': out.append("\\f", 2); return true;
    case u'\n': out.append("\\n", 2); return true;
    case u'\r': out.append("\\r", 2); return true;
    case u'\t': out.append("\\t", 2); return true;
    case u'/':
        if (!escapeSlash)
            return false;
        out.append("\\/", 2);
        return true;
    default:
        if (c >= 0x20)
            return false;
        out.append("\\u00", 4);
        out.push_back(hexDigits[c >> 4]);
        out.push_back(hexDigits[c & 0xf]);
        return true;
    }
}

} // namespace

void Writer::writeBool(bool value)
{
    separate();
    if (value)
        m_out.append("true", 4);
    else
        m_out.append("false", 5);
    m_needsComma = true;
}

void Writer::writeInt64(std::int64_t value)
{
    separate();
    // The longest 64-bit value, -9223372036854775808, takes 20 characters. to_chars writes no
    // terminating zero, so the end comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
    m_needsComma = true;
}

void Writer::writeUInt64(std::uint64_t value)
{
    separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
    m_needsComma = true;
}

void Writer::writeDouble(double value)
{
    // Checked before separate(), so a refused number adds nothing to the output.
    if (!std::isfinite(value))
        throw EncodeError("JSON cannot carry a number that is not finite");
    separate();
    char buffer[32];
    // The shortest form may be plain digits, which a reader takes for an integer: outside the
    // int64 range one that no 64-bit integer holds, and at zero one without the sign.
    std::to_chars_result result;
    // 2^64 would come out as the plain digits 18446744073709551616; the scientific form gives
    // 1.8446744073709552e+19, which reads as a floating-point number.
    if (!fitsInt64(value))
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
    // Negative zero comes out as "-0" and becomes "-0.0", since an integer zero would lose the
    // sign. The sign bit alone would also match every other negative number.
    if (value == 0 && std::signbit(value))
        m_out.append(".0", 2);
    m_needsComma = true;
}

void Writer::writeString(QStringView text)
{
    separate();
    m_out.push_back('"');
    appendEscaped(text);
    m_out.push_back('"');
    m_needsComma = true;
}

void Writer::writeString(std::string_view text)
{
    separate();
    m_out.push_back('"');
    appendEscaped(text);
    m_out.push_back('"');
    m_needsComma = true;
}

void Writer::writeKey(QStringView key)
{
    writeString(key);
    m_out.push_back(':');
    m_needsComma = false;
}

void Writer::writeKey(std::string_view key)
{
    writeString(key);
    m_out.push_back(':');
    m_needsComma = false;
}

// A temporary writer of the same form applies the same quoting and escaping as writeKey, so a
// token cannot differ from a key written directly.
std::string Writer::keyToken(std::string_view key, Form form)
{
    Writer writer(form);
    writer.writeKey(key);
    return writer.m_out;
}

void Writer::appendEscaped(QStringView text)
{
    const bool escapeSlash = m_form == Form::Tessel;
    // Room for one byte per unit and two more; text beyond ASCII may need more, and the string
    // then grows as usual.
    m_out.reserve(m_out.size() + std::size_t(text.size()) + 2);
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    while (c != end) {
        const char16_t unit = *c++;
        if (unit < 0x80) {
            if (!appendAsciiEscape(m_out, unit, escapeSlash))
                m_out.push_back(char(unit));
        } else if (unit < 0x800) {
            // Two bytes: U+00E9 gives c3 a9.
            m_out.push_back(char(0xc0 | (unit >> 6)));
            m_out.push_back(char(0x80 | (unit & 0x3f)));
        } else if (unit >= 0xd800 && unit <= 0xdfff) {
            // A surrogate pair gives one four-byte character; a lone half cannot be written
            // in UTF-8 and becomes U+FFFD, as every UTF-8 conversion of Qt does.
            if (unit <= 0xdbff && c != end && *c >= 0xdc00 && *c <= 0xdfff) {
                // Consumes the low half as well. The pair d83d de00 gives 0x10000 + 0xf400 + 0x200
                // = 0x1f600, written f0 9f 98 80.
                const char32_t point = 0x10000 + ((char32_t(unit) - 0xd800) << 10) + (char32_t(*c++) - 0xdc00);
                m_out.push_back(char(0xf0 | (point >> 18)));
                m_out.push_back(char(0x80 | ((point >> 12) & 0x3f)));
                m_out.push_back(char(0x80 | ((point >> 6) & 0x3f)));
                m_out.push_back(char(0x80 | (point & 0x3f)));
            } else {
                m_out.append("\xef\xbf\xbd", 3);
            }
        } else {
            // Three bytes: U+20AC gives e2 82 ac.
            m_out.push_back(char(0xe0 | (unit >> 12)));
            m_out.push_back(char(0x80 | ((unit >> 6) & 0x3f)));
            m_out.push_back(char(0x80 | (unit & 0x3f)));
        }
    }
}

void Writer::appendEscaped(std::string_view text)
{
    const bool escapeSlash = m_form == Form::Tessel;
    for (const char c : text) {
        // Bytes from 0x80 up belong to UTF-8 sequences and are copied as they are, without a check
        // that they are well formed. They are tested first, as unsigned, because a signed char
        // would widen to a wrong char16_t.
        if (static_cast<unsigned char>(c) >= 0x80 || !appendAsciiEscape(m_out, char16_t(c), escapeSlash))
            m_out.push_back(c);
    }
}

} // namespace platform::json
