/*
 * Builds the message of a failed decode as the error travels outwards. It starts as a bare
 * description, then each enclosing level puts its key or index in front of the path. The UTF-8
 * text behind what() is rebuilt after every change, so it matches path and description.
 */
#include "Platform/Json/Errors.h"

namespace platform::json {

DecodeError::DecodeError(Kind kind, QString description)
    : std::runtime_error("JSON decoding failed")
    , m_kind(kind)
    , m_description(std::move(description))
{
    refreshWhat();
}

void DecodeError::prependKey(std::string_view key)
{
    const QString segment = QString::fromUtf8(key.data(), qsizetype(key.size()));
    // An index attaches without a dot, a key needs one: "state" becomes "[3].state" by index 3,
    // then "items[3].state" by key "items".
    if (m_path.isEmpty() || m_path.startsWith(u'['))
        m_path.prepend(segment);
    else
        m_path.prepend(segment + u'.');
    refreshWhat();
}

void DecodeError::prependIndex(std::size_t index)
{
    const QString segment = u'[' + QString::number(index) + u']';
    if (m_path.isEmpty() || m_path.startsWith(u'['))
        m_path.prepend(segment);
    else
        m_path.prepend(segment + u'.');
    refreshWhat();
}

void DecodeError::refreshWhat()
{
    // Replaces the buffer what() points into, so a pointer taken before a prepend must not be
    // kept.
    m_what = (m_path.isEmpty() ? m_description : m_path + QStringLiteral(": ") + m_description).toUtf8();
}

DecodeError DecodeError::typeMismatch(std::string_view expected, std::string_view found)
{
    // Both arguments go into one arg() call, so a "%2" inside the first is not substituted again.
    return DecodeError(Kind::TypeMismatch,
                       QStringLiteral("Expected %1 but found %2.")
                           .arg(QString::fromLatin1(expected.data(), qsizetype(expected.size())),
                                QString::fromLatin1(found.data(), qsizetype(found.size()))));
}

DecodeError DecodeError::missingKey(std::string_view key)
{
    return DecodeError(Kind::MissingKey,
                       QStringLiteral("No value for the required key \"%1\".")
                           .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
}

DecodeError DecodeError::dataCorrupted(QString description)
{
    return DecodeError(Kind::DataCorrupted, std::move(description));
}

} // namespace platform::json
