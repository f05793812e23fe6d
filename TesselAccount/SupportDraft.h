#pragma once

// The support model's unsent work, as it is stored between launches: the composer draft, its files
// waiting to be uploaded, and the send that began. The JSON form is a stored format.

#include "TesselCore/SupportTicketRecords.h"
#include "TesselCore/SupportUpload.h"

#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <optional>
#include <variant>

namespace tessel {

struct SupportPendingFile
{
    // Also the name of the folder that holds the copy.
    QString id;
    QString name;
    qint64 bytes = 0;
    QString contentType;
    // Owner key, id and name joined by "/", below the drafts folder. Read back from storage, so
    // never trusted as a path: SupportDraftFiles rebuilds it from checked parts.
    QString localPath;
    QString operationID;
    std::optional<SupportUpload> upload;
    std::optional<SupportFile> ready;
    std::optional<QString> failure;

    bool operator==(const SupportPendingFile &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportPendingFile, (),
                      (id, name, bytes, contentType, localPath, operationID, upload, ready, failure))

struct SupportSubmission
{
    struct Ticket
    {
        QString subject;
        QString body;

        bool operator==(const Ticket &) const = default;
    };
    struct Reply
    {
        QString body;
        QList<QString> attachmentIDs;
        // No member initialisers here: GCC would take the variant's alternatives as incomplete.
        bool reopen;

        bool operator==(const Reply &) const = default;
    };
    // Coded as an object with exactly one key, "ticket" or "reply".
    using Request = std::variant<Ticket, Reply>;

    Request request;
    // A lower-case UUID that makes the write repeatable on the service.
    QString operationID;

    bool operator==(const SupportSubmission &) const = default;

    // With a new operation id.
    explicit SupportSubmission(Request request = Ticket{});
    SupportSubmission(Request request, QString operationID);
};
BOOST_DESCRIBE_STRUCT(SupportSubmission::Ticket, (), (subject, body))
BOOST_DESCRIBE_STRUCT(SupportSubmission::Reply, (), (body, attachmentIDs, reopen))
BOOST_DESCRIBE_STRUCT(SupportSubmission, (), (request, operationID))

void jsonEncode(platform::json::Writer &writer, const SupportSubmission::Request &request);
// Each case alone is a plain record; without these it would convert to a Request and recurse.
void jsonEncode(platform::json::Writer &writer, const SupportSubmission::Ticket &ticket) = delete;
void jsonEncode(platform::json::Writer &writer, const SupportSubmission::Reply &reply) = delete;
void jsonDecode(const platform::json::Element &element, SupportSubmission::Request &request);

struct SupportDraft
{
    QString subject;
    QString body;
    std::optional<QString> createdTicketID;
    QList<SupportPendingFile> files;
    // True when absent.
    bool includeDiagnostics = true;
    std::optional<SupportSubmission> submission;

    bool operator==(const SupportDraft &) const = default;
};
BOOST_DESCRIBE_STRUCT(SupportDraft, (), (subject, body, createdTicketID, files, includeDiagnostics, submission))

constexpr auto jsonOptions(const SupportDraft *)
{
    return platform::json::Options{}.lenient({"includeDiagnostics"});
}

// The stored form of a draft, and back; none when the text is no draft.
QByteArray encodeSupportDraft(const SupportDraft &draft);
std::optional<SupportDraft> decodeSupportDraft(const QByteArray &json);

// A new random UUID as lower-case text, the form of every operation id.
QString newOperationID();

} // namespace tessel

// Compiled once, in SupportDraft.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportPendingFile);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportSubmission);
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportDraft);
