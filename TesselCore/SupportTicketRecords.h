#pragma once

// The records in which the support service describes a user's tickets: a ticket, the messages of
// its conversation, their files, one page of a list or of older messages, and one ticket's detail.
// Times are the service's ISO 8601 text, kept exactly as received (ServiceDate reads them).

#include "TesselCore/SupportAgentRecords.h"
#include "TesselCore/SupportStatus.h"

#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <optional>

namespace tessel {

struct SupportTicket
{
    QString id;
    QString reference;
    QString projectID;
    QString appID;
    QString subject;
    SupportStatus status = SupportStatus::unknown;
    QString createdAt;
    QString updatedAt;
    qint64 version = 0;
    qint64 lastSequence = 0;
    bool unread = false;
    std::optional<QString> accountID;
    std::optional<QString> legacyReference;
    QString assignee;

    bool operator==(const SupportTicket &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportTicket, (), (id, reference, projectID, appID, subject, status, createdAt, updatedAt,
                                          version, lastSequence, unread, accountID, legacyReference, assignee))

// A file attached to a message.
struct SupportFile
{
    QString id;
    QString name;
    qint64 bytes = 0;
    QString contentType;
    // The service's processing state; "ready" and "deleted" mean something here.
    QString state;
    QString createdAt;
    std::optional<QString> expiresAt;

    bool operator==(const SupportFile &) const = default;

    bool isReady() const;
    bool isDeleted() const;
    // The name, or "File deleted" for a deleted or nameless file.
    QString displayName() const;
};
BOOST_DESCRIBE_STRUCT(SupportFile, (), (id, name, bytes, contentType, state, createdAt, expiresAt))

struct SupportMessage
{
    QString id;
    // Higher is later.
    qint64 sequence = 0;
    // "customer", "support", or another kind the service names.
    QString author;
    QString body;
    QString createdAt;
    QList<SupportFile> attachments;

    bool operator==(const SupportMessage &) const = default;

    QString authorName() const;
};
BOOST_DESCRIBE_STRUCT(SupportMessage, (), (id, sequence, author, body, createdAt, attachments))

// One page of a ticket list; next is the cursor of the following page.
struct SupportPage
{
    QList<SupportTicket> rows;
    std::optional<QString> next;

    bool operator==(const SupportPage &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportPage, (), (rows, next))

// One page of a conversation's older messages; next is a decimal sequence number.
struct SupportMessagePage
{
    QList<SupportMessage> rows;
    std::optional<QString> next;

    bool operator==(const SupportMessagePage &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportMessagePage, (), (rows, next))

// One ticket with the messages of this answer, in the service's order.
struct SupportDetail
{
    SupportTicket ticket;
    QList<SupportMessage> messages;
    std::optional<QList<SupportNote>> notes;
    // The upper bound to ask older messages below; none when there are none.
    std::optional<qint64> olderMessagesBefore;
    std::optional<SupportAgent> agent;

    bool operator==(const SupportDetail &) const = default;

    // Highest sequence first; equal sequences keep the service's order.
    QList<SupportMessage> messagesNewestFirst() const;
    QList<SupportNote> notesReversed() const;
};
BOOST_DESCRIBE_STRUCT(SupportDetail, (), (ticket, messages, notes, olderMessagesBefore, agent))

} // namespace tessel

// Compiled once, in SupportRecords.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportTicket);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportFile);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportMessage);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportPage);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportMessagePage);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportDetail);
