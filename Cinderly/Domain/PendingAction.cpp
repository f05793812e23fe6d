#include "Cinderly/Domain/PendingAction.h"

#include "Cinderly/Domain/ContainerJson.h"

namespace cinderly {

namespace {

using platform::json::DecodeError;
using platform::json::Element;
using platform::json::Writer;

// The standard 36-character form in either case; braces or any other form are refused.
QUuid readUuid(const Element &element)
{
    const QString text = containerjson::read<QString>(element);
    const QUuid id = QUuid::fromString(text);
    const bool nil = text == u"00000000-0000-0000-0000-000000000000";
    if (text.size() != 36 || (id.isNull() && !nil))
        throw DecodeError::dataCorrupted(QStringLiteral("Not a valid UUID."));
    return id;
}

PendingAction::Kind readKind(const Element &element)
{
    const containerjson::ObjectFields fields(element);
    const std::optional<Element> mark = fields.optional("mark");
    const std::optional<Element> step = fields.optional("setpointStep");
    if (mark.has_value() == step.has_value())
        throw DecodeError(DecodeError::Kind::TypeMismatch, QStringLiteral("Invalid number of keys found, expected one."));
    if (mark) {
        const containerjson::ObjectFields payload(*mark);
        PendingAction::Mark action;
        action.smokerID = containerjson::read<QString>(payload.required("smokerID"));
        action.preset = containerjson::read<MarkPreset>(payload.required("preset"));
        if (const std::optional<Element> foodItem = payload.optional("foodItemID"))
            action.foodItemID = containerjson::read<QString>(*foodItem);
        return action;
    }
    const containerjson::ObjectFields payload(*step);
    PendingAction::SetpointStep action;
    action.smokerID = containerjson::read<QString>(payload.required("smokerID"));
    action.steps = containerjson::read<std::int64_t>(payload.required("steps"));
    return action;
}

} // namespace

void jsonEncode(Writer &writer, const PendingAction &action)
{
    writer.beginObject();
    writer.writeKey("createdAt");
    containerjson::writeDate(writer, action.createdAt);
    writer.writeKey("id");
    writer.writeString(QStringView(action.id.toString(QUuid::WithoutBraces).toUpper()));
    writer.writeKey("kind");
    writer.beginObject();
    if (const auto *mark = std::get_if<PendingAction::Mark>(&action.kind)) {
        writer.writeKey("mark");
        writer.beginObject();
        if (mark->foodItemID) {
            writer.writeKey("foodItemID");
            writer.writeString(QStringView(*mark->foodItemID));
        }
        writer.writeKey("preset");
        platform::json::encodeValue(writer, mark->preset);
        writer.writeKey("smokerID");
        writer.writeString(QStringView(mark->smokerID));
        writer.endObject();
    } else {
        const auto &step = std::get<PendingAction::SetpointStep>(action.kind);
        writer.writeKey("setpointStep");
        writer.beginObject();
        writer.writeKey("smokerID");
        writer.writeString(QStringView(step.smokerID));
        writer.writeKey("steps");
        writer.writeInt64(step.steps);
        writer.endObject();
    }
    writer.endObject();
    writer.endObject();
}

void jsonDecode(const Element &element, PendingAction &action)
{
    const containerjson::ObjectFields fields(element);
    action.id = readUuid(fields.required("id"));
    action.createdAt = containerjson::readDate(fields.required("createdAt"));
    action.kind = readKind(fields.required("kind"));
}

} // namespace cinderly
