#include "Cinderly/Domain/PendingAction.h"

#include "Platform/Json/Json.h"

namespace cinderly {

namespace {

using platform::json::DecodeError;

// The file's form of an action's case: an object whose one key names the case.
struct PendingActionCases
{
    std::optional<PendingAction::Mark> mark;
    std::optional<PendingAction::SetpointStep> setpointStep;
};
BOOST_DESCRIBE_STRUCT(PendingActionCases, (), (mark, setpointStep))

// An action as the file holds it; the id stays text until its form is checked.
struct StoredPendingAction
{
    QString id;
    Date createdAt;
    PendingActionCases kind;
};
BOOST_DESCRIBE_STRUCT(StoredPendingAction, (), (id, createdAt, kind))
constexpr auto jsonOptions(const StoredPendingAction *)
{
    return platform::json::Options{}.millisecondsSince1970({"createdAt"});
}

// The standard 36-character form in either case; braces or any other form are refused.
QUuid pendingActionID(const QString &text)
{
    const QUuid id = QUuid::fromString(text);
    const bool nil = text == u"00000000-0000-0000-0000-000000000000";
    if (text.size() != 36 || (id.isNull() && !nil))
        throw DecodeError::dataCorrupted(QStringLiteral("Not a valid UUID."));
    return id;
}

} // namespace

void jsonEncode(platform::json::Writer &writer, const PendingAction &action)
{
    StoredPendingAction stored{action.id.toString(QUuid::WithoutBraces).toUpper(), action.createdAt, {}};
    if (const auto *mark = std::get_if<PendingAction::Mark>(&action.kind))
        stored.kind.mark = *mark;
    else
        stored.kind.setpointStep = std::get<PendingAction::SetpointStep>(action.kind);
    platform::json::encodeValue(writer, stored);
}

void jsonDecode(const platform::json::Element &element, PendingAction &action)
{
    StoredPendingAction stored;
    platform::json::decodeValue(element, stored);
    if (stored.kind.mark.has_value() == stored.kind.setpointStep.has_value())
        throw DecodeError(DecodeError::Kind::TypeMismatch, QStringLiteral("Invalid number of keys found, expected one."));
    action.id = pendingActionID(stored.id);
    if (!isStorableDate(stored.createdAt)) {
        DecodeError error = DecodeError::dataCorrupted(QStringLiteral("A date must lie within 100,000,000 days of 1970."));
        error.prependKey("createdAt");
        throw error;
    }
    action.createdAt = stored.createdAt;
    if (stored.kind.mark)
        action.kind = std::move(*stored.kind.mark);
    else
        action.kind = std::move(*stored.kind.setpointStep);
}

} // namespace cinderly
