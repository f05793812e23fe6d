/*
 * Holds plain value records that compare member by member and are listed to Boost.Describe, which
 * lets the JSON coders walk their members. The jsonRawValues overloads tie enumerators to their
 * texts, and the jsonOptions overloads state where a record departs from the plain mapping. A new
 * member must also go into its describe list, because Boost.Describe knows only what is listed
 * there.
 */
#pragma once

// The support side's working state of a ticket that a detail may carry: notes, the fix a note
// reports, the agent's grant, its proposed reply and the review of its work. Times here are
// integers, carried as the service sends them.

#include "TesselCore/SupportStatus.h"

#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <optional>

namespace tessel {

// The text for operatorNote is "operator", which is a C++ keyword and so cannot name an
// enumerator.
enum class SupportNoteKind { operatorNote, agent, fix, unknown };
enum class SupportProposalState { pending, sent, discarded, superseded, unknown };
enum class SupportReviewVerdict { clear, concerns, blocked, unknown };
// Differs from the verdict above: it adds running for a review still under way and has none where
// the verdict has unknown.
enum class SupportReviewStatus { clear, concerns, blocked, running, none };

constexpr auto jsonRawValues(SupportNoteKind)
{
    using enum SupportNoteKind;
    // The enumerator given ahead of the list also appears in it, so it has a text of its own and
    // can be written out like the others.
    return platform::json::lenientRawValues<SupportNoteKind>(
        unknown, {{operatorNote, "operator"}, {agent, "agent"}, {fix, "fix"}, {unknown, "unknown"}});
}

constexpr auto jsonRawValues(SupportProposalState)
{
    using enum SupportProposalState;
    return platform::json::lenientRawValues<SupportProposalState>(
        unknown, {{pending, "pending"}, {sent, "sent"}, {discarded, "discarded"}, {superseded, "superseded"},
                  {unknown, "unknown"}});
}

constexpr auto jsonRawValues(SupportReviewVerdict)
{
    using enum SupportReviewVerdict;
    return platform::json::lenientRawValues<SupportReviewVerdict>(
        unknown, {{clear, "clear"}, {concerns, "concerns"}, {blocked, "blocked"}, {unknown, "unknown"}});
}

constexpr auto jsonRawValues(SupportReviewStatus)
{
    using enum SupportReviewStatus;
    return platform::json::lenientRawValues<SupportReviewStatus>(
        none, {{clear, "clear"}, {concerns, "concerns"}, {blocked, "blocked"}, {running, "running"}, {none, "none"}});
}

// The optional members keep "not given" apart from empty text, and equality sees the two as
// different.
struct SupportFix
{
    QString rootCause;
    std::optional<QString> commit;
    QString branch;
    std::optional<QString> expectedVersion;
    QString fingerprint;

    bool operator==(const SupportFix &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportFix, (), (rootCause, commit, branch, expectedVersion, fingerprint))

struct SupportNote
{
    QString id;
    QString body;
    QString author;
    // Text here, while the grant, proposal and review below hold their times as integers.
    QString createdAt;
    std::optional<QString> authorLabel;
    // Has three outcomes: no kind at all, a known kind, or unknown. isFromAgent answers false for
    // the first and the last.
    std::optional<SupportNoteKind> kind;
    // Nothing here ties this to the kind: a note of kind fix may come without it, and isFromAgent
    // does not look at it.
    std::optional<SupportFix> fix;

    bool operator==(const SupportNote &) const = default;

    bool isFromAgent() const;
};
BOOST_DESCRIBE_STRUCT(SupportNote, (), (id, body, author, createdAt, authorLabel, kind, fix))

struct SupportGrant
{
    QString id;
    QString ticketID;
    QString projectID;
    QString createdBy;
    qint64 createdAt = 0;
    qint64 expiresAt = 0;
    // None is distinct from 0, so a grant without a revocation time cannot be mistaken for one
    // revoked at time zero.
    std::optional<qint64> revokedAt;

    bool operator==(const SupportGrant &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportGrant, (), (id, ticketID, projectID, createdBy, createdAt, expiresAt, revokedAt))

struct SupportProposal
{
    QString id;
    QString ticketID;
    QString grantID;
    QString body;
    // The ticket status to set when the reply is sent.
    SupportStatus statusAfter = SupportStatus::unknown;
    qint64 createdAt = 0;
    // Starts as unknown, so a proposal built without a state does not pass for a pending one.
    SupportProposalState state = SupportProposalState::unknown;

    bool operator==(const SupportProposal &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportProposal, (), (id, ticketID, grantID, body, statusAfter, createdAt, state))

struct SupportReview
{
    // Needs a describe entry and coder lines of its own, because listing findings in the review
    // does not describe the element type.
    struct Finding
    {
        QString location;
        QString reason;
        std::optional<QString> quote;

        bool operator==(const Finding &) const = default;
    };

    QString id;
    QString ticketID;
    QString grantID;
    // Starts as unknown, so a review that was never filled in does not read as clear.
    SupportReviewVerdict verdict = SupportReviewVerdict::unknown;
    QString summary;
    QList<Finding> findings;
    QString fingerprint;
    QString baseRevision;
    std::optional<QString> proposalID;
    qint64 createdAt = 0;

    bool operator==(const SupportReview &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportReview::Finding, (), (location, reason, quote))
BOOST_DESCRIBE_STRUCT(SupportReview, (), (id, ticketID, grantID, verdict, summary, findings, fingerprint, baseRevision,
                                          proposalID, createdAt))

constexpr auto jsonOptions(const SupportReview::Finding *)
{
    // The member location is coded under the key "where". The pointer parameter is never read; its
    // type alone selects this overload.
    return platform::json::Options{}.rename("location", "where");
}

// Every key may be missing or null; the review status then reads as none.
struct SupportAgent
{
    std::optional<SupportGrant> grant;
    std::optional<QString> link;
    std::optional<SupportProposal> proposal;
    std::optional<SupportReview> review;
    SupportReviewStatus reviewStatus = SupportReviewStatus::none;

    bool operator==(const SupportAgent &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportAgent, (), (grant, link, proposal, review, reviewStatus))

constexpr auto jsonOptions(const SupportAgent *)
{
    // The other four members are optional and can hold an absence themselves. reviewStatus is a
    // plain enum, so it needs this option to accept a missing or null key and stay at none.
    return platform::json::Options{}.lenient({"reviewStatus"});
}

} // namespace tessel

// Compiled once, in SupportRecords.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportFix);
// Each of these lines pairs with an instantiation in SupportRecords.cpp, so a record added here
// needs its line there too.
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportNote);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportGrant);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportProposal);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportReview::Finding);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportReview);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportAgent);
