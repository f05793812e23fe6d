#pragma once

// The request bodies and private answers of the support endpoints, as they travel; the
// development service reads them too. Every member is always written.

#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

namespace tessel::supportwire {

struct CreateTicketBody
{
    QString subject;
    QString body;
    QString operationID;
    QString deviceID;
};
BOOST_DESCRIBE_STRUCT(CreateTicketBody, (), (subject, body, operationID, deviceID))

struct MessageBody
{
    QString body;
    QList<QString> attachmentIDs;
    QString operationID;
    bool reopen = false;
};
BOOST_DESCRIBE_STRUCT(MessageBody, (), (body, attachmentIDs, operationID, reopen))

struct StateBody
{
    qint64 version = 0;
    QString operationID;
};
BOOST_DESCRIBE_STRUCT(StateBody, (), (version, operationID))

struct ReadBody
{
    qint64 sequence = 0;
};
BOOST_DESCRIBE_STRUCT(ReadBody, (), (sequence))

struct AttachmentBody
{
    QString name;
    qint64 bytes = 0;
    QString contentType;
    QString operationID;
};
BOOST_DESCRIBE_STRUCT(AttachmentBody, (), (name, bytes, contentType, operationID))

struct CompleteBody
{
};
BOOST_DESCRIBE_STRUCT(CompleteBody, (), ())

struct GuestBody
{
    QString token;
};
BOOST_DESCRIBE_STRUCT(GuestBody, (), (token))

struct ClaimBody
{
    QString operationID;
};
BOOST_DESCRIBE_STRUCT(ClaimBody, (), (operationID))

struct SubscriptionBody
{
    QString id;
    QString token;
    QString environment;
};
BOOST_DESCRIBE_STRUCT(SubscriptionBody, (), (id, token, environment))

// The short answers: an id, or the number of tickets a claim moved.
struct IdReceipt
{
    QString id;
};
BOOST_DESCRIBE_STRUCT(IdReceipt, (), (id))

struct ClaimReceipt
{
    qint64 claimed = 0;
};
BOOST_DESCRIBE_STRUCT(ClaimReceipt, (), (claimed))

// The body of a refusal; only its reason is read.
struct Refusal
{
    std::optional<QString> reason;
};
BOOST_DESCRIBE_STRUCT(Refusal, (), (reason))

} // namespace tessel::supportwire

// Compiled once, in SupportBodies.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::CreateTicketBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::MessageBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::StateBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::ReadBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::AttachmentBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::CompleteBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::GuestBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::ClaimBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::SubscriptionBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::IdReceipt);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::ClaimReceipt);
PLATFORM_JSON_EXTERN_CODERS(tessel::supportwire::Refusal);
