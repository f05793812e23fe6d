#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::json {

// The two JSON forms of the system's peers.
enum class Form {
    // The Cinderly service: members in key order, "/" written as it is.
    Cinderly,
    // The Tessel service: members in declaration order, "/" written "\/", bytes as padded Base64.
    Tessel,
};

// Writes compact JSON (RFC 8259) into a byte buffer. Commas are placed by the writer itself,
// so a coder only opens, writes and closes.
class Writer
{
public:
    explicit Writer(Form form) : m_form(form) {}

    Form form() const { return m_form; }

    void writeNull() { separate(); m_out.append("null", 4); m_needsComma = true; }
    void writeBool(bool value);
    void writeInt64(std::int64_t value);
    void writeUInt64(std::uint64_t value);
    // Shortest text that reads back as the same double; throws EncodeError when not finite.
    void writeDouble(double value);
    void writeString(QStringView text);
    // The text is UTF-8.
    void writeString(std::string_view text);

    // A value already in JSON text, written as it stands: one the caller keeps as it was read.
    void writeRawValue(std::string_view json) { separate(); m_out.append(json); m_needsComma = true; }

    void beginObject() { separate(); m_out.push_back('{'); m_needsComma = false; }
    void endObject() { m_out.push_back('}'); m_needsComma = true; }
    void beginArray() { separate(); m_out.push_back('['); m_needsComma = false; }
    void endArray() { m_out.push_back(']'); m_needsComma = true; }

    // A member's key; its value follows with the next write.
    void writeKey(QStringView key);
    void writeKey(std::string_view key);
    // A key made once by keyToken() for this writer's form: the record coders precompute theirs.
    void writeKeyToken(std::string_view token) { separate(); m_out.append(token); m_needsComma = false; }
    static std::string keyToken(std::string_view key, Form form);

    const std::string &buffer() const { return m_out; }
    QByteArray toByteArray() const { return QByteArray(m_out.data(), qsizetype(m_out.size())); }

private:
    void separate()
    {
        if (m_needsComma)
            m_out.push_back(',');
    }
    void appendEscaped(QStringView text);
    void appendEscaped(std::string_view text);

    std::string m_out;
    Form m_form;
    bool m_needsComma = false;
};

} // namespace platform::json
