#pragma once

#include <QtCore/qstring.h>

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace platform::json {

// Why a value could not be read. The path names the first bad value ("items[3].state"), so a
// failed answer from a service can be told apart from a bug in the record that reads it.
class DecodeError : public std::runtime_error
{
public:
    enum class Kind {
        Syntax,         // the bytes are not JSON
        TypeMismatch,   // a value of another JSON type than the field reads
        MissingKey,     // a required key is absent
        DataCorrupted,  // the right JSON type, but a value the field refuses
    };

    DecodeError(Kind kind, QString description);

    Kind kind() const { return m_kind; }
    // The reason alone, without the path ("A timestamp must be finite.").
    const QString &description() const { return m_description; }
    // Where the bad value sits, from the top of the document; empty for the document itself.
    const QString &path() const { return m_path; }

    // Called while the error leaves a member or an element, innermost first.
    void prependKey(std::string_view key);
    void prependIndex(std::size_t index);

    const char *what() const noexcept override { return m_what.constData(); }

    static DecodeError typeMismatch(std::string_view expected, std::string_view found);
    static DecodeError missingKey(std::string_view key);
    static DecodeError dataCorrupted(QString description);

private:
    void refreshWhat();

    Kind m_kind;
    QString m_description;
    QString m_path;
    QByteArray m_what;
};

// A value that JSON cannot carry, such as a number that is not finite. Nothing is written.
class EncodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform::json
