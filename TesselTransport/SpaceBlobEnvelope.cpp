/*
 * Turns an envelope into a byte string and back. Writing appends eight tagged items in a fixed
 * order; reading asks an ItemReader for the same items in the same order and gives up at the first
 * that does not fit. Both directions must change together, since the order alone tells which field
 * an item is. The signature is carried along and not checked here.
 */
#include "TesselTransport/SpaceBlobEnvelope.h"

#include <QtCore/qendian.h>
#include <QtCore/qstringconverter.h>

using namespace Qt::StringLiterals;

namespace tessel {

// Written first and compared on reading, so changing this text makes envelopes already stored
// unreadable.
const QString SpaceBlobEnvelope::domain = u"Talvenor shared Space blob envelope v1"_s;

namespace {

// These values are part of the stored bytes; renumbering them breaks existing envelopes.
enum Tag : char { textTag = 0x01, bytesTag = 0x02, numberTag = 0x03 };

void appendNumber(QByteArray &out, std::uint64_t value)
{
    char bytes[8];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// Tag, length, content: the text "ab" becomes 01, seven zero bytes, 02, 61 62, which is 11 bytes.
// Numbers skip the length, as their size is fixed.
void appendItem(QByteArray &out, Tag tag, QByteArrayView bytes)
{
    out.append(tag);
    appendNumber(out, std::uint64_t(bytes.size()));
    out.append(bytes);
}

// Reads the items of an envelope front to back; the first failure leaves it failed.
class ItemReader
{
public:
    explicit ItemReader(QByteArrayView bytes) : m_rest(bytes) {}

    bool atEnd() const { return m_rest.isEmpty(); }

    std::optional<std::uint64_t> number()
    {
        if (!tag(numberTag))
            return std::nullopt;
        return rawNumber();
    }

    std::optional<QByteArray> bytes()
    {
        if (!tag(bytesTag))
            return std::nullopt;
        const std::optional<QByteArrayView> view = sized();
        if (!view)
            return std::nullopt;
        // Copies, because the view points into the caller's buffer, which the envelope may
        // outlive.
        return view->toByteArray();
    }

    std::optional<QString> text()
    {
        if (!tag(textTag))
            return std::nullopt;
        const std::optional<QByteArrayView> view = sized();
        if (!view)
            return std::nullopt;
        // A leading byte-order mark is part of the text, not a marker to drop.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        // Must be a QString and not auto: decode returns a lazy object, and the conversion to
        // QString does the decoding that hasError reports on.
        QString result = decoder.decode(*view);
        if (decoder.hasError())
            return std::nullopt;
        return result;
    }

private:
    bool tag(Tag expected)
    {
        // A mismatch consumes nothing; a match steps past the tag, leaving the length or number in
        // front.
        if (m_rest.isEmpty() || m_rest.front() != expected)
            return false;
        m_rest = m_rest.sliced(1);
        return true;
    }

    std::optional<std::uint64_t> rawNumber()
    {
        if (m_rest.size() < 8)
            return std::nullopt;
        const auto value = qFromBigEndian<std::uint64_t>(m_rest.data());
        m_rest = m_rest.sliced(8);
        return value;
    }

    std::optional<QByteArrayView> sized()
    {
        const std::optional<std::uint64_t> length = rawNumber();
        // Compared as unsigned 64-bit values: a length with its top bit set never fits.
        if (!length || *length > std::uint64_t(m_rest.size()))
            return std::nullopt;
        // Narrowing to qsizetype is sound only after the comparison above, which also meets the
        // bounds that first and sliced demand.
        const QByteArrayView view = m_rest.first(qsizetype(*length));
        m_rest = m_rest.sliced(qsizetype(*length));
        return view;
    }

    QByteArrayView m_rest;
};

} // namespace

QByteArray SpaceBlobEnvelope::encoded() const
{
    const QByteArray domainBytes = domain.toUtf8();
    const QByteArray spaceBytes = spaceID.toUtf8();
    const QByteArray authorBytes = author.toUtf8();
    QByteArray out;
    // Five sized items and three numbers each cost 9 bytes beyond their content (a tag plus 8
    // bytes), 72 in all, so the appends below need no reallocation.
    out.reserve(5 * 9 + 3 * 9 + domainBytes.size() + spaceBytes.size() + authorBytes.size()
                + signature.size() + ciphertext.size());
    appendItem(out, textTag, domainBytes);
    out.append(numberTag);
    appendNumber(out, formatVersion);
    appendItem(out, textTag, spaceBytes);
    out.append(numberTag);
    appendNumber(out, keyGeneration);
    out.append(numberTag);
    appendNumber(out, baseRevision);
    appendItem(out, textTag, authorBytes);
    appendItem(out, bytesTag, signature);
    appendItem(out, bytesTag, ciphertext);
    return out;
}

std::optional<SpaceBlobEnvelope> SpaceBlobEnvelope::fromEncoded(QByteArrayView bytes)
{
    ItemReader reader(bytes);
    const std::optional<QString> header = reader.text();
    // Checked before anything else, so foreign data is turned away before its remaining items are
    // read.
    if (!header || *header != domain)
        return std::nullopt;
    const auto formatVersion = reader.number();
    if (!formatVersion)
        return std::nullopt;
    auto spaceID = reader.text();
    if (!spaceID)
        return std::nullopt;
    const auto keyGeneration = reader.number();
    if (!keyGeneration)
        return std::nullopt;
    const auto baseRevision = reader.number();
    if (!baseRevision)
        return std::nullopt;
    auto author = reader.text();
    if (!author)
        return std::nullopt;
    auto signature = reader.bytes();
    if (!signature)
        return std::nullopt;
    auto ciphertext = reader.bytes();
    // Bytes left over after the last item make the whole input invalid, so appending to an
    // envelope never yields another readable one.
    if (!ciphertext || !reader.atEnd())
        return std::nullopt;
    // The format version is handed on as read; no value is refused here.
    return SpaceBlobEnvelope{*formatVersion, std::move(*spaceID), *keyGeneration, *baseRevision,
                             std::move(*author), std::move(*signature), std::move(*ciphertext)};
}

} // namespace tessel
