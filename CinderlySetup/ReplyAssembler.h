#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <variant>

namespace cinderly::setup {

// Gathers one reply from the grill: the length it announces on rx_ctl, then the pieces read from
// data until that many bytes have come.
class ReplyAssembler
{
public:
    struct Complete
    {
        QByteArray reply;
        bool operator==(const Complete &) const = default;
    };
    // The text is a diagnostic, never shown.
    struct Failed
    {
        QString diagnostic;
        bool operator==(const Failed &) const = default;
    };
    struct NeedMore
    {
        bool operator==(const NeedMore &) const = default;
    };
    using Status = std::variant<Complete, Failed, NeedMore>;

    // A failed answer leaves the assembler as it was.
    Status receiveLength(const QByteArray &value);
    Status receiveData(const QByteArray &value);

    // 0 while no reply is in progress.
    qint64 expectedLength() const { return m_expectedLength; }
    const QByteArray &buffer() const { return m_buffer; }

    bool operator==(const ReplyAssembler &) const = default;

private:
    qint64 m_expectedLength = 0;
    QByteArray m_buffer;
};

size_t qHash(const ReplyAssembler &assembler, size_t seed = 0);
size_t qHash(const ReplyAssembler::Status &status, size_t seed = 0);

} // namespace cinderly::setup
