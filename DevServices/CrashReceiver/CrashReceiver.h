#pragma once

#include "DevServices/Http/LoopbackHttpServer.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace devservices {

// Takes what a reporting client posts to a project's envelope route (POST /api/<project>/envelope/
// with an X-Sentry-Auth key), keeps every envelope in memory and prints a line about each event.
class CrashReceiver : public devhttp::LoopbackHttpServer
{
    Q_OBJECT

public:
    struct Item
    {
        QByteArray header;
        QByteArray payload;
    };
    struct Envelope
    {
        QByteArray header;
        QList<Item> items;
        // The payload of the first "event" item; empty when there is none.
        QByteArray event() const;
    };

    explicit CrashReceiver(quint16 port = 0, QObject *parent = nullptr);

    // The DSN a client reports to it with: http://development@127.0.0.1:<port>/1.
    QString dsn() const;
    const QList<Envelope> &received() const { return m_received; }
    // Answers each envelope with this status and keeps nothing, until set back to 0.
    void setRefusal(int status) { m_refusal = status; }
    void setPrints(bool prints) { m_prints = prints; }

    // "crash SIGSEGV: Segmentation fault at 0x0 (3 breadcrumbs, tags distribution=direct)".
    static QString summary(const QByteArray &event);

Q_SIGNALS:
    // After each envelope, kept or refused, with the status it was answered.
    void answered(int status);

protected:
    devhttp::Response answer(const QHttpServerRequest &request) override;

private:
    QList<Envelope> m_received;
    int m_refusal = 0;
    bool m_prints = false;
};

} // namespace devservices
