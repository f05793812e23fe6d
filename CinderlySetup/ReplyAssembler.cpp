/*
 * Turns a length notification and the data pieces after it into one reply. receiveLength sets the
 * expected byte count and empties the buffer; receiveData appends pieces until that count is
 * reached, hands the reply out and goes back to idle. So each reply needs its own length first,
 * and a new valid length drops a reply that is still half gathered.
 */
#include "CinderlySetup/ReplyAssembler.h"

#include "CinderlySetup/MongooseGATT.h"

#include <QtCore/qendian.h>

using namespace Qt::StringLiterals;

namespace cinderly::setup {

ReplyAssembler::Status ReplyAssembler::receiveLength(const QByteArray &value)
{
    if (value.size() < 4)
        return Failed{u"Short length notification"_s};
    // The first four bytes, most significant first: 00 00 01 02 is 258. Bytes after them are
    // ignored.
    const quint32 length = qFromBigEndian<quint32>(value.constData());
    if (length == 0 || length > MongooseGATT::maximumReplyLength)
        return Failed{u"Implausible reply length "_s + QString::number(length)};
    m_expectedLength = length;
    m_buffer.clear();
    return NeedMore{};
}

ReplyAssembler::Status ReplyAssembler::receiveData(const QByteArray &value)
{
    if (m_expectedLength < 1)
        return Failed{u"No reply in progress"_s};
    // Length and buffer stay as they are, so a later piece that isn't empty still continues the
    // same reply.
    if (value.isEmpty())
        return Failed{u"Truncated reply: %1 of %2 bytes"_s.arg(m_buffer.size()).arg(m_expectedLength)};
    m_buffer.append(value);
    if (m_buffer.size() < m_expectedLength)
        return NeedMore{};
    // Bytes beyond the announced length are not part of the reply.
    QByteArray reply = m_buffer.left(m_expectedLength);
    // Zero marks idle again: data that comes before the next length is refused above.
    m_expectedLength = 0;
    m_buffer.clear();
    return Complete{std::move(reply)};
}

size_t qHash(const ReplyAssembler &assembler, size_t seed)
{
    return qHashMulti(seed, assembler.expectedLength(), assembler.buffer());
}

size_t qHash(const ReplyAssembler::Status &status, size_t seed)
{
    seed = qHashMulti(seed, status.index());
    if (const auto *complete = std::get_if<ReplyAssembler::Complete>(&status))
        return qHashMulti(seed, complete->reply);
    if (const auto *failed = std::get_if<ReplyAssembler::Failed>(&status))
        return qHashMulti(seed, failed->diagnostic);
    return seed;
}

} // namespace cinderly::setup
