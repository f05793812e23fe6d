/*
 * Supplies the GATT identifiers of the Mongoose RPC service and cuts a request frame into what
 * goes over the air: a 4-byte length and then the chunks.
 */
#include "CinderlySetup/MongooseGATT.h"

#include <QtCore/qbytearrayview.h>
#include <QtCore/qendian.h>

#include <algorithm>

namespace cinderly::setup::MongooseGATT {

namespace {

// The name must be exactly 16 bytes, taken in order as the UUID's bytes; any other length gives a
// null UUID.
QUuid uuidOfName(QByteArrayView name)
{
    return QUuid::fromRfc4122(name);
}

} // namespace

const QUuid &rpcService()
{
    static const QUuid uuid = uuidOfName("_mOS_RPC_SVC_ID_");
    return uuid;
}

const QUuid &data()
{
    static const QUuid uuid = uuidOfName("_mOS_RPC_data___");
    return uuid;
}

const QUuid &txCtl()
{
    static const QUuid uuid = uuidOfName("_mOS_RPC_tx_ctl_");
    return uuid;
}

const QUuid &rxCtl()
{
    static const QUuid uuid = uuidOfName("_mOS_RPC_rx_ctl_");
    return uuid;
}

const QUuid &debugService()
{
    static const QUuid uuid = uuidOfName("_mOS_DBG_SVC_ID_");
    return uuid;
}

const QUuid &debugLog()
{
    static const QUuid uuid = uuidOfName("0mOS_DBG_log___0");
    return uuid;
}

QByteArray lengthPrefix(qint64 count)
{
    // Clamped before the cast, which would otherwise wrap: -1 becomes 0 rather than 4294967295. A
    // count of 300 gives the bytes 00 00 01 2C.
    const quint32 clamped = quint32(std::clamp<qint64>(count, 0, 0xFFFFFFFFLL));
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(clamped, bytes.data());
    return bytes;
}

QList<QByteArray> chunks(const QByteArray &frame, qsizetype size)
{
    // A step of 0 would never advance the loop below.
    const qsizetype step = std::max<qsizetype>(size, 1);
    QList<QByteArray> pieces;
    // Rounds up: 45 bytes in steps of 20 reserve (45 + 19) / 20 = 3 pieces, of 20, 20 and 5 bytes.
    // An empty frame gives no pieces.
    pieces.reserve((frame.size() + step - 1) / step);
    for (qsizetype at = 0; at < frame.size(); at += step)
        pieces.append(frame.mid(at, step));
    return pieces;
}

} // namespace cinderly::setup::MongooseGATT
