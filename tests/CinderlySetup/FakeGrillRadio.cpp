/*
 * Simulates a Bluetooth radio and the grills behind it for the setup tests. Calls from the central
 * change the fake's state at once, while their outcomes reach the delegate later through report,
 * as queued calls on the event loop. A request arrives as a length on txCtl followed by pieces on
 * data; once complete it is parsed, recorded and answered by the test's own handler or by
 * standardAnswer. Replies go back the same way, with a length on rxCtl and then pieces handed out
 * by read. Tests steer failures through the flags on each FakeGrill.
 */
#include "FakeGrillRadio.h"

#include "CinderlySetup/GrillPasswordCodec.h"
#include "CinderlySetup/MongooseGATT.h"

#include <QtCore/qendian.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>

using namespace Qt::StringLiterals;
using cinderly::setup::Advertisement;
using cinderly::setup::BluetoothAvailability;
using cinderly::setup::BluetoothRadioDelegate;
namespace MongooseGATT = cinderly::setup::MongooseGATT;

namespace setuptest {

namespace {

QByteArray replyJSON(qint64 id, const QJsonObject &members)
{
    QJsonObject reply = members;
    // Inserted last, so the request's id replaces any id already among the members.
    reply.insert(u"id"_s, id);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

QStringList FakeGrill::methods() const
{
    QStringList names;
    for (const GrillRequest &request : requests)
        names.append(request.method);
    return names;
}

// Plays a healthy grill for the methods handled here and answers 404 to others. The second member
// of GrillAnswer stays empty, so the announced length is the true one.
GrillAnswer FakeGrill::standardAnswer(const GrillRequest &request)
{
    const auto result = [&](const QJsonValue &value) { return GrillAnswer{{replyJSON(request.id, {{u"result"_s, value}})}, {}}; };
    const auto error = [&](int code, const QString &message) {
        return GrillAnswer{{replyJSON(request.id, {{u"error"_s, QJsonObject{{u"code"_s, code}, {u"message"_s, message}}}})}, {}};
    };
    if (request.method == u"Sys.GetInfo"_s)
        return result(QJsonObject{{u"app"_s, u"pitboss"_s}, {u"wifi"_s, QJsonObject{{u"status"_s, u"got ip"_s}, {u"sta_ip"_s, u"192.168.1.20"_s}}}});
    if (request.method == u"PB.GetFirmwareVersion"_s)
        return result(QJsonObject{{u"firmwareVersion"_s, u"0.5.7"_s}});
    if (request.method == u"PB.GetTime"_s)
        return result(QJsonObject{{u"time"_s, clock}});
    if (request.method == u"PB.SetVirtualData"_s) {
        if (password) {
            // The grill reads the password for its clock as the write arrives.
            const auto psw = request.params.find(u"psw"_s);
            // A missing psw and one that does not decode to the password at clock + 1 are refused
            // alike. Returning here, before the loop, leaves virtualData untouched by a refused
            // write.
            if (psw == request.params.end() ||
                cinderly::setup::GrillPasswordCodec::decode(psw->second, clock + 1) != *password)
                return error(401, u"Unauthorized"_s);
        }
        for (const auto &[key, value] : request.params) {
            // The password only authorises the write; it is neither stored nor reported as grill
            // data.
            if (key == u"psw"_s)
                continue;
            virtualData[key] = value;
            // Runs while the request is still being answered, so the test sees the new value
            // before the reply is announced.
            if (reportsVirtualData)
                reportsVirtualData(key, value);
        }
        return result(QJsonValue::Null);
    }
    return error(404, u"No handler for "_s + request.method);
}

FakeGrill &FakeGrillRadio::addGrill(const QString &name)
{
    auto grill = std::make_unique<FakeGrill>();
    grill->id = QUuid::createUuid();
    grill->name = name;
    grill->characteristics = {MongooseGATT::txCtl(), MongooseGATT::rxCtl(), MongooseGATT::data()};
    // The reference is taken before the pointer is moved into the map. It stays valid as more
    // grills are added, because the map holds pointers and the grill itself does not move.
    FakeGrill &added = *grill;
    m_grills.emplace(added.id, std::move(grill));
    return added;
}

void FakeGrillRadio::report(std::function<void(BluetoothRadioDelegate &delegate)> call)
{
    // Nobody listens before the central made its radio.
    if (!m_delegate)
        return;
    // Counts reports that are queued but not yet run. It is lowered before the call, so a report
    // queued from inside that call is counted on its own.
    ++m_pending;
    // Queuing lets the radio method return before the delegate hears of it, and keeps reports in
    // the order they were made.
    QMetaObject::invokeMethod(&m_context, [this, call = std::move(call)] {
        --m_pending;
        call(*m_delegate);
    }, Qt::QueuedConnection);
}

void FakeGrillRadio::setState(BluetoothAvailability state)
{
    // The state changes now and the delegate learns of it later; any state but poweredOn also ends
    // the scan.
    m_state = state;
    if (state != BluetoothAvailability::poweredOn)
        m_scanning = false;
    report([](BluetoothRadioDelegate &delegate) { delegate.radioStateChanged(); });
}

void FakeGrillRadio::advertise(const Advertisement &advertisement)
{
    report([this, advertisement](BluetoothRadioDelegate &delegate) {
        // Checked on delivery, not when advertise is called, so an advertisement still queued when
        // scanning ends is dropped.
        if (m_scanning)
            delegate.discovered(advertisement);
    });
}

void FakeGrillRadio::advertise(const FakeGrill &grill, int rssi, std::optional<bool> connectable)
{
    advertise(Advertisement{grill.id, grill.name, std::nullopt, rssi, connectable});
}

void FakeGrillRadio::dropConnection(const QUuid &peripheral)
{
    // Only the current connection is cleared, but the disconnect is reported for whichever
    // peripheral was named.
    if (m_connected == peripheral)
        m_connected = QUuid();
    report([peripheral](BluetoothRadioDelegate &delegate) { delegate.disconnected(peripheral); });
}

// Sends a reply that no request asked for. It replaces the replies still waiting, and the one
// being read as well.
void FakeGrillRadio::sendReply(FakeGrill &grill, const QByteArray &reply)
{
    grill.m_replies = {reply};
    sendNextReply(grill);
}

void FakeGrillRadio::startScan()
{
    m_scanning = true;
    ++m_scanStarts;
}

// There are three outcomes: an unknown or refusing grill reports a failure, one with
// answersConnect off stays silent as if out of reach, and otherwise the connection is recorded at
// once and reported later.
void FakeGrillRadio::connectPeripheral(const QUuid &peripheral)
{
    const auto found = m_grills.find(peripheral);
    if (found == m_grills.end() || !found->second->connects) {
        report([peripheral](BluetoothRadioDelegate &delegate) { delegate.failedToConnect(peripheral); });
        return;
    }
    if (!found->second->answersConnect)
        return;
    m_connected = peripheral;
    report([peripheral](BluetoothRadioDelegate &delegate) { delegate.connected(peripheral); });
}

void FakeGrillRadio::cancelConnection(const QUuid &peripheral)
{
    // Recorded even if the peripheral was not connected, so tests can count the attempts to
    // cancel. No disconnect is reported.
    m_cancelled.append(peripheral);
    if (m_connected == peripheral)
        m_connected = QUuid();
}

void FakeGrillRadio::discoverServices(const QUuid &peripheral, const QUuid &service)
{
    const bool offered = grill(peripheral).offersRPC;
    report([peripheral, service, offered](BluetoothRadioDelegate &delegate) {
        // The requested service comes second, after a random one, so a caller that just takes the
        // first entry fails. A grill without it reports an empty list, not an error.
        delegate.servicesDiscovered(peripheral, false, offered ? QList<QUuid>{QUuid::createUuid(), service} : QList<QUuid>{});
    });
}

// The list of wanted characteristics is ignored and the grill's whole set is reported, so a test
// can take one out of that set.
void FakeGrillRadio::discoverCharacteristics(const QUuid &peripheral, const QUuid &service, const QList<QUuid> &)
{
    const QList<QUuid> characteristics = grill(peripheral).characteristics;
    report([peripheral, service, characteristics](BluetoothRadioDelegate &delegate) {
        delegate.characteristicsDiscovered(peripheral, service, false, characteristics);
    });
}

void FakeGrillRadio::setNotify(const QUuid &peripheral, const QUuid &characteristic, bool)
{
    const bool accepted = grill(peripheral).acceptsNotifications;
    report([peripheral, characteristic, accepted](BluetoothRadioDelegate &delegate) {
        delegate.notificationStateUpdated(peripheral, characteristic, !accepted);
    });
}

// Hands out the next piece of the current reply. With a readSize of 20, a reply of 45 bytes takes
// three reads of 20, 20 and 5. Reading with nothing left reports an empty value.
void FakeGrillRadio::read(const QUuid &peripheral, const QUuid &characteristic)
{
    FakeGrill &target = grill(peripheral);
    const QByteArray piece = target.m_serving.left(target.readSize);
    target.m_serving.remove(0, piece.size());
    report([peripheral, characteristic, piece](BluetoothRadioDelegate &delegate) {
        delegate.valueUpdated(peripheral, characteristic, piece, false);
    });
    // The next reply is announced only after the last piece of this one has been queued, so its
    // length cannot overtake the data.
    if (target.m_serving.isEmpty() && !target.m_replies.isEmpty())
        sendNextReply(target);
}

void FakeGrillRadio::write(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value)
{
    FakeGrill &target = grill(peripheral);
    // Failed writes are recorded too, but they return below before they add anything to the
    // request.
    target.writes.append({characteristic, value});
    const bool failed = target.failsWrites;
    // Queued before the request is handled, so the delegate hears that the write went through
    // before the reply's length arrives.
    report([peripheral, characteristic, failed](BluetoothRadioDelegate &delegate) { delegate.wrote(peripheral, characteristic, failed); });
    if (failed)
        return;
    if (characteristic == MongooseGATT::txCtl()) {
        // The length is four bytes, high byte first: 00 00 00 2D announces 45 bytes. It also
        // discards any half-received request.
        target.m_requestLength = qFromBigEndian<quint32>(value.constData());
        target.m_request.clear();
    } else if (characteristic == MongooseGATT::data() && target.m_requestLength >= 0) {
        target.m_request.append(value);
        if (target.m_request.size() >= target.m_requestLength) {
            // Back to -1, which means no request is expected, so data written before the next
            // length is not collected. The buffer is emptied as it is handed over, leaving both
            // ready before the answer is made.
            target.m_requestLength = -1;
            received(target, std::exchange(target.m_request, {}));
        }
    }
}

// A frame that is not a JSON object parses as an empty one, giving id 0 and an empty method, which
// standardAnswer meets with a 404. Parameters that are not strings become empty strings.
void FakeGrillRadio::received(FakeGrill &grill, const QByteArray &frame)
{
    const QJsonObject object = QJsonDocument::fromJson(frame).object();
    GrillRequest request;
    request.id = object.value(u"id"_s).toInteger();
    request.method = object.value(u"method"_s).toString();
    const QJsonObject params = object.value(u"params"_s).toObject();
    for (auto it = params.begin(); it != params.end(); ++it)
        request.params[it.key()] = it.value().toString();
    grill.requests.append(request);

    // The test's handler goes first, and returning nothing leaves the request to standardAnswer.
    // An answer with an empty list of replies is different: the grill then stays silent.
    std::optional<GrillAnswer> answer = grill.answer ? grill.answer(request) : std::nullopt;
    if (!answer)
        answer = grill.standardAnswer(request);
    grill.m_replies = answer->replies;
    if (!grill.m_replies.isEmpty())
        sendNextReply(grill, answer->announcedLength);
}

// Needs at least one waiting reply. The announced length may differ from the real size, to imitate
// a faulty grill; it applies to the first reply of an answer, and later ones announce their true
// size.
void FakeGrillRadio::sendNextReply(FakeGrill &grill, std::optional<quint32> announced)
{
    grill.m_serving = grill.m_replies.takeFirst();
    const QByteArray length = MongooseGATT::lengthPrefix(announced.value_or(quint32(grill.m_serving.size())));
    const QUuid peripheral = grill.id;
    report([peripheral, length](BluetoothRadioDelegate &delegate) {
        delegate.valueUpdated(peripheral, MongooseGATT::rxCtl(), length, false);
    });
}

qsizetype FakeGrillRadio::maximumWriteLength(const QUuid &peripheral) const
{
    return m_grills.at(peripheral)->maximumWriteLength;
}

} // namespace setuptest
