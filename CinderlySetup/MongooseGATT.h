#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/quuid.h>

namespace cinderly::setup {

// Mongoose OS RPC over GATT as the Pit Boss controllers speak it: one service, a data
// characteristic both ways, and two control characteristics on which each side announces the byte
// length of what it is about to send. Each identifier is the 16 ASCII bytes of a name.
namespace MongooseGATT {

const QUuid &rpcService();  // "_mOS_RPC_SVC_ID_"
const QUuid &data();        // "_mOS_RPC_data___": request chunks in, reply pieces out
const QUuid &txCtl();       // "_mOS_RPC_tx_ctl_": the request's length, before its chunks
const QUuid &rxCtl();       // "_mOS_RPC_rx_ctl_": the grill notifies the reply's length here
const QUuid &debugService(); // "_mOS_DBG_SVC_ID_"
const QUuid &debugLog();     // "0mOS_DBG_log___0"

// Chunk sizes the link writes, whatever the connection claims.
inline constexpr qsizetype minimumWriteLength = 20;
inline constexpr qsizetype maximumWriteLength = 512;
// The largest reply accepted; a larger announcement is refused before anything is buffered.
inline constexpr qint64 maximumReplyLength = 65536;

// The count as 4 bytes, unsigned big-endian, held within 0 to 2^32 - 1.
QByteArray lengthPrefix(qint64 count);
// Consecutive pieces of `size` bytes, the last shorter; a size below 1 counts as 1.
QList<QByteArray> chunks(const QByteArray &frame, qsizetype size);

} // namespace MongooseGATT

} // namespace cinderly::setup
