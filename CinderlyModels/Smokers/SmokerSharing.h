/*
 * Plain records for sharing a smoker: who has access to it, and the invitations to join.
 */
#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

namespace cinderly::models {

// An account that shares a smoker, identified by its account.
struct Member
{
    QString accountId;
    Smoker::Role role = Smoker::Role::unrecognized;
    Timestamp addedAt;
    bool isYou = false;

    // Refers to the member's own field, so the reference must not outlive the member.
    const QString &id() const { return accountId; }

    bool operator==(const Member &) const = default;
};

struct Invitation
{
    QString id;
    QString smokerId;
    QString code;
    Timestamp expiresAt;

    bool operator==(const Invitation &) const = default;
};

// Boost.Describe knows just the names listed here; a new field must be added to the list too.
BOOST_DESCRIBE_STRUCT(Member, (), (accountId, role, addedAt, isYou))
BOOST_DESCRIBE_STRUCT(Invitation, (), (id, smokerId, code, expiresAt))

} // namespace cinderly::models

// Compiled once, in SmokerSharing.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Member);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Invitation);
