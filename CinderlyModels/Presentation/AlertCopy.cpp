/*
 * Turns an alert's kind and its loosely typed values into the title, body, urgency level and icon
 * name shown to the user. The kind is first mapped to a local enum, which the wording, the level
 * and the icon each switch on. Wording reads the alert's values through a type-checking reader and
 * mixes them with the caller's context, which supplies names and formats temperatures, times and
 * durations. Missing or mistyped values lead to fallback text rather than an error. Nothing is
 * kept between calls; the helper objects only borrow the values and the context while the text is
 * built.
 */
#include "CinderlyModels/Presentation/AlertCopy.h"

#include "CinderlyModels/Smokers/Channels.h"

#include <QtCore/qstringlist.h>

namespace cinderly::models::AlertCopy {

namespace {

// The built-in kinds, in the order of AlertKind::known.
enum class KnownAlert {
    // The position of each enumerator is its meaning: knownAlert casts an array index straight to
    // this type. Index 3 of AlertKind::known, for example, becomes grillError. Inserting or moving
    // a name here without the same change in that array gives every kind after it the wrong words,
    // level and icon.
    probeTargetReached, probeApproaching, grillOutOfRange, grillError, connectionLost, connectionRestored, streamTaken,
    grillOff, stallStarted, autoStopSoon, cookStopped, commandUnconfirmed, grillPasswordRejected, newGrillFound,
    vendorAccountAttention, smokerTransferred, smokePhaseDue, other
};

// Linear search by equality; the index of the match is the enumerator's value. A kind that is not
// in the list becomes other, so it still gets general wording, the passive level and the bell.
KnownAlert knownAlert(const AlertKind &kind)
{
    for (std::size_t i = 0; i < AlertKind::known.size(); ++i) {
        if (AlertKind::known[i] == kind)
            return KnownAlert(i);
    }
    return KnownAlert::other;
}

// The members of an alert's values object, each used only when it holds the expected type.
class AlertValues
{
public:
    explicit AlertValues(const JSONValue::Object &object) : m_object(object) {}

    // Each getter passes a JSONValue accessor to get(), which handles the absent key. An empty
    // result therefore covers both a missing key and a value of another type, and callers need
    // only one fallback.
    std::optional<QString> string(QStringView key) const { return get(key, &JSONValue::stringValue); }
    std::optional<double> number(QStringView key) const { return get(key, &JSONValue::numberValue); }
    std::optional<bool> boolean(QStringView key) const { return get(key, &JSONValue::boolValue); }
    // Truncated toward zero; a number that is not finite or lies beyond the int64 range counts
    // as absent.
    std::optional<std::int64_t> integer(QStringView key) const { return get(key, &JSONValue::intValue); }
    // Returns a borrowed pointer rather than a copy, null when the key is absent. Callers must
    // test it before iterating.
    const JSONValue::Array *array(QStringView key) const
    {
        const JSONValue *value = member(key);
        return value ? value->arrayValue() : nullptr;
    }
    // An empty optional never equals a text, so an absent or non-string member gives false and
    // callers need no separate presence test.
    bool isString(QStringView key, QStringView text) const { return string(key) == text; }

private:
    const JSONValue *member(QStringView key) const
    {
        const auto found = m_object.find(key.toString());
        return found == m_object.end() ? nullptr : &found->second;
    }
    // T is deduced from the accessor's return type, so one lookup serves strings, numbers,
    // booleans and integers.
    template<class T>
    std::optional<T> get(QStringView key, std::optional<T> (JSONValue::*read)() const) const
    {
        const JSONValue *value = member(key);
        return value ? (value->*read)() : std::nullopt;
    }

    // Borrowed, not copied: the object given to the constructor must outlive this reader and any
    // array pointer taken from it.
    const JSONValue::Object &m_object;
};

// The pit channel reads "Grill" and a food channel reads "Probe " with its index, so index 2 gives
// "Probe 2". Any other channel gives no label, which leaves the fallback to the caller.
std::optional<QString> channelLabel(const QString &channel)
{
    if (channel == Channels::pit)
        return QStringLiteral("Grill");
    if (const std::optional<std::int64_t> probe = Channels::foodIndex(channel))
        return QStringLiteral("Probe ") + QString::number(*probe);
    return std::nullopt;
}

// The pieces that most wordings share.
struct AlertPieces
{
    // Both references are borrowed. words() keeps the reader on its stack and the context comes
    // from its caller, so a pieces object must not be stored beyond that call.
    const AlertValues &values;
    const Context &context;
    QString name;
    QString item;
    // Stays empty unless the values name exactly "F" or "C"; temperature() then hands the empty
    // unit to the context.
    std::optional<TemperatureUnit> unit;

    AlertPieces(const AlertValues &values, const Context &context) : values(values), context(context)
    {
        name = context.smokerName.isEmpty() ? QStringLiteral("Your smoker") : context.smokerName;
        // The item's name is chosen in order: the context's name, the alert's own "item", a label
        // made from "channel", then plain "Probe". The context wins even when the alert carries a
        // different name.
        if (context.itemName) {
            item = *context.itemName;
        } else if (const std::optional<QString> named = values.string(u"item")) {
            item = *named;
        } else {
            const std::optional<QString> channel = values.string(u"channel");
            const std::optional<QString> label = channel ? channelLabel(*channel) : std::nullopt;
            item = label.value_or(QStringLiteral("Probe"));
        }
        const std::optional<QString> unitText = values.string(u"unit");
        if (unitText == QStringView(u"F"))
            unit = TemperatureUnit::fahrenheit;
        else if (unitText == QStringView(u"C"))
            unit = TemperatureUnit::celsius;
    }

    // A missing number is passed on as an empty optional, so the context decides how an unknown
    // temperature reads and the sentences here need no special case.
    QString temperature(QStringView key) const { return context.temperature(values.number(key), unit); }
    // The smoker's name alone, or the name and the smoke's title with a middle dot between them,
    // so an untitled smoke leaves no dangling separator.
    QString place() const { return context.smokeTitle.isEmpty() ? name : name + QStringLiteral(" \u00b7 ") + context.smokeTitle; }
};

QString savedWithSmoke()
{
    return QStringLiteral("The recording is saved with the smoke.");
}

QString grillErrorBody(const AlertPieces &p)
{
    QStringList codes;
    // "codes" takes precedence over "code". Once an array is found the single code is not
    // consulted, even if the array is empty or holds no strings; elements that are not strings are
    // skipped one by one.
    if (const JSONValue::Array *list = p.values.array(u"codes")) {
        for (const JSONValue &element : *list) {
            if (const std::optional<QString> code = element.stringValue())
                codes << *code;
        }
    } else if (const std::optional<QString> code = p.values.string(u"code")) {
        codes << *code;
    }
    QStringList errors;
    for (const QString &code : codes)
        errors << p.context.grillError(code);
    // With no usable code the body is "An error. Check the grill."; with two, their texts are
    // joined by a comma before the same ending.
    return (errors.isEmpty() ? QStringLiteral("An error") : errors.join(u", ")) + QStringLiteral(". Check the grill.");
}

QString connectionRestoredBody(const AlertPieces &p, Timestamp firedAt)
{
    // The time the alert fired stands in for a missing "resumedAt", so the sentence always has a
    // clock time. The length of the gap is mentioned only when "gapMs" is a usable integer.
    const std::optional<std::int64_t> resumedAt = p.values.integer(u"resumedAt");
    const QString clock = p.context.clock(resumedAt ? Timestamp{*resumedAt} : firedAt);
    if (const std::optional<std::int64_t> gap = p.values.integer(u"gapMs"))
        return QStringLiteral("Readings resumed at ") + clock + QStringLiteral(" after ") + p.context.duration(*gap) + QStringLiteral(" without data.");
    return QStringLiteral("Readings resumed at ") + clock + u'.';
}

QString autoStopSoonBody(const AlertPieces &p, Timestamp firedAt)
{
    // The last resort, matching the "Recording ends in 30 minutes" title: an alert fired at 14:00
    // with no other stop time gives 14:30. A stop time in the context replaces it, and
    // "autoStopAt" from the values is read only when the context has none.
    Timestamp stop = firedAt.advanced(std::chrono::minutes(30));
    if (p.context.autoStopAt)
        stop = *p.context.autoStopAt;
    else if (const std::optional<std::int64_t> at = p.values.integer(u"autoStopAt"))
        stop = Timestamp{*at};
    QString body = p.name + QStringLiteral(" stops recording");
    if (!p.context.smokeTitle.isEmpty())
        body += u' ' + p.context.smokeTitle;
    body += QStringLiteral(" at ") + p.context.clock(stop);
    // Comparing the optional with false is deliberate: it holds only when "canExtend" is present
    // and false. An absent flag gives the offer to extend, whereas negating value_or(false) would
    // report the limit instead.
    body += p.values.boolean(u"canExtend") == false ? QStringLiteral(". It's at the 72-hour limit.") : QStringLiteral(". Extend to keep recording.");
    return body;
}

QString cookStoppedBody(const AlertPieces &p)
{
    // The reason selects the sentence, and an absent or unknown reason leaves only the note that
    // the recording is saved. With "auto-stop" and hours 24 the body says the smoker reached the
    // 24-hour auto-stop; without hours the figure is dropped.
    const std::optional<QString> reason = p.values.string(u"reason");
    if (reason == QStringView(u"auto-stop")) {
        if (const std::optional<std::int64_t> hours = p.values.integer(u"hours"))
            return p.name + QStringLiteral(" reached the ") + QString::number(*hours) + QStringLiteral("-hour auto-stop. ") + savedWithSmoke();
        return p.name + QStringLiteral(" reached its auto-stop. ") + savedWithSmoke();
    }
    if (reason == QStringView(u"smart-stop")) {
        // Only "silence" gets the no-reading wording. Any other "smartStop" value, or none, is
        // told as the grill having turned off.
        if (p.values.isString(u"smartStop", u"silence"))
            return QStringLiteral("No reading from ") + p.name + QStringLiteral(" for 3 hours. ") + savedWithSmoke();
        return p.name + QStringLiteral(" turned off and stayed quiet for 30 minutes. ") + savedWithSmoke();
    }
    if (reason == QStringView(u"person")) {
        const QString who = p.values.string(u"stoppedByName").value_or(QStringLiteral("Someone"));
        if (const std::optional<QString> device = p.values.string(u"deviceName"))
            return who + QStringLiteral(" stopped it on ") + *device + QStringLiteral(". ") + savedWithSmoke();
        return who + QStringLiteral(" stopped it. ") + savedWithSmoke();
    }
    if (reason == QStringView(u"smoker-removed"))
        return QStringLiteral("Stopped when the smoker was removed. ") + savedWithSmoke();
    return savedWithSmoke();
}

// The result is the start of a title that commandUnconfirmed ends with " not confirmed". An empty
// or unknown command therefore gives "Change not confirmed".
QString commandLabel(const QString &command)
{
    if (command == QStringView(u"set-setpoint"))
        return QStringLiteral("Setpoint");
    if (command == QStringView(u"set-probe-target"))
        return QStringLiteral("Probe target");
    if (command == QStringView(u"power-off"))
        return QStringLiteral("Power off");
    if (command == QStringView(u"set-light"))
        return QStringLiteral("Light");
    // Commands name this kind "set-unit"; "set-units" is kept for any sender that spells it so.
    if (command == QStringView(u"set-unit") || command == QStringView(u"set-units"))
        return QStringLiteral("Grill units");
    return QStringLiteral("Change");
}

Words commandUnconfirmed(const AlertPieces &p)
{
    const QString command = p.values.string(u"command").value_or(QString());
    QString body;
    // The sentence comparing two temperatures needs both numbers, so both are checked before
    // either is formatted. If one is missing, or the command is another one, the general wording
    // is used.
    if (command == QStringView(u"set-setpoint") && p.values.number(u"setpoint") && p.values.number(u"requested"))
        body = p.name + QStringLiteral(" still reports ") + p.temperature(u"setpoint") + QStringLiteral(", 90 seconds after you asked for ")
               + p.temperature(u"requested") + QStringLiteral(". Check the grill.");
    else
        body = p.name + QStringLiteral(" hasn't shown the change 90 seconds after you sent it. Check the grill.");
    return {commandLabel(command) + QStringLiteral(" not confirmed"), body, {}, {}};
}

Words smokePhaseDue(const AlertPieces &p)
{
    const AlertValues &v = p.values;
    // The context's title is used only when "title" is absent or not a string. A "title" that is
    // present but empty does not fall back to it; it goes on to "Your smoke" below.
    QString smoke = v.string(u"title").value_or(p.context.smokeTitle);
    if (smoke.isEmpty())
        smoke = QStringLiteral("Your smoke");
    const QString food = v.string(u"food").value_or(QStringLiteral("food"));
    const QString phaseName = v.string(u"phaseName").value_or(QStringLiteral("the next phase"));
    const std::optional<std::int64_t> plannedMs = v.integer(u"plannedMs");
    const QString planned = plannedMs ? p.context.duration(*plannedMs) : QStringLiteral("a while");
    const std::optional<std::int64_t> serveAt = v.integer(u"serveAt");
    // The serve sentence carries its own leading space and full stop, so it can be appended to any
    // body below and vanishes entirely when no serve time is known.
    const QString serve = serveAt ? QStringLiteral(" Serve at ") + p.context.clock(Timestamp{*serveAt}) + u'.' : QString();
    // A reminder without a phase is the serve reminder, whatever kind it names.
    const std::optional<QString> kind = v.string(u"phaseId") ? v.string(u"phaseKind") : std::optional<QString>(QStringLiteral("serve"));

    // A reminder with a phase but no "phaseKind" leaves kind empty. That matches none of these
    // tests and reaches the general wording at the end.
    if (kind == QStringView(u"serve"))
        return {QStringLiteral("Time to serve"), smoke + QStringLiteral(" is planned to be served now."), {}, {}};
    if (kind == QStringView(u"preheat"))
        return {QStringLiteral("Time to preheat the smoker"), smoke + QStringLiteral(": preheat for ") + planned + u'.' + serve, {}, {}};
    if (kind == QStringView(u"smoke"))
        return {QStringLiteral("Time to put the ") + food + QStringLiteral(" on"), smoke + QStringLiteral(": smoke for ") + planned + u'.' + serve, {}, {}};
    if (kind == QStringView(u"tenderize"))
        return {QStringLiteral("Time to wrap the ") + food, smoke + QStringLiteral(": ") + planned + QStringLiteral(" until the rest.") + serve, {}, {}};
    if (kind == QStringView(u"rest"))
        return {QStringLiteral("Time to rest the ") + food, smoke + QStringLiteral(": rest for ") + planned + u'.' + serve, {}, {}};
    // Covers unknown kinds by the phase's own name. With phaseName "Glaze" and no planned time the
    // title is "Time to start Glaze" and the body, after the smoke's title, says "Glaze for a
    // while."
    return {QStringLiteral("Time to start ") + phaseName, smoke + QStringLiteral(": ") + phaseName + QStringLiteral(" for ") + planned + u'.' + serve, {}, {}};
}

// Fills in only the title and body. The empty braces leave the other members at their defaults,
// and words() assigns the level and symbol after this returns.
Words titleAndBody(KnownAlert kind, const AlertPieces &p, Timestamp firedAt)
{
    const AlertValues &v = p.values;
    switch (kind) {
    case KnownAlert::probeTargetReached:
        return {p.item + QStringLiteral(" reached ") + p.temperature(u"target"), p.place() + QStringLiteral(". ") + p.item + QStringLiteral(" is at ") + p.temperature(u"temperature") + u'.', {}, {}};
    case KnownAlert::probeApproaching:
        return {p.item + QStringLiteral(" is close to its target"),
                p.item + QStringLiteral(" is at ") + p.temperature(u"temperature") + QStringLiteral(", target ") + p.temperature(u"target") + u'.', {}, {}};
    case KnownAlert::grillOutOfRange:
        // Only "cold" is tested, so a missing or unexpected direction reads as hot.
        return {p.name + QStringLiteral(" is running ") + (v.isString(u"direction", u"cold") ? QStringLiteral("cold") : QStringLiteral("hot")),
                QStringLiteral("Grill ") + p.temperature(u"temperature") + QStringLiteral(", set to ") + p.temperature(u"setpoint") + u'.', {}, {}};
    case KnownAlert::grillError:
        return {p.name + QStringLiteral(" reported a problem"), grillErrorBody(p), {}, {}};
    case KnownAlert::connectionLost:
        return {QStringLiteral("Lost contact with ") + p.name, QStringLiteral("No reading for 10 minutes. Cinderly keeps listening."), {}, {}};
    case KnownAlert::connectionRestored:
        return {QStringLiteral("Contact restored with ") + p.name, connectionRestoredBody(p, firedAt), {}, {}};
    case KnownAlert::streamTaken:
        return {QStringLiteral("Another app is connected to ") + p.name,
                QStringLiteral("The grill sends readings to one app at a time. Close the other app so Cinderly doesn't miss readings."), {}, {}};
    case KnownAlert::grillOff:
        return {p.name + QStringLiteral(" turned off"),
                QStringLiteral("The grill reports it's off. If the smoke is done, finish it. Otherwise Cinderly stops recording after 30 quiet minutes."),
                {}, {}};
    case KnownAlert::stallStarted:
        return {p.item + QStringLiteral(" stalled at ") + p.temperature(u"temperature"),
                p.item + QStringLiteral(" has stayed near ") + p.temperature(u"temperature") + QStringLiteral(" for 30 minutes."), {}, {}};
    case KnownAlert::autoStopSoon:
        return {QStringLiteral("Recording ends in 30 minutes"), autoStopSoonBody(p, firedAt), {}, {}};
    case KnownAlert::cookStopped:
        return {p.context.smokeTitle.isEmpty() ? p.name + QStringLiteral(" stopped recording") : p.name + QStringLiteral(" stopped recording ") + p.context.smokeTitle,
                cookStoppedBody(p), {}, {}};
    case KnownAlert::commandUnconfirmed:
        return commandUnconfirmed(p);
    case KnownAlert::grillPasswordRejected:
        return {p.name + QStringLiteral(" needs its grill password"),
                QStringLiteral("The grill didn't accept the saved password. Recording continues. Update it to change settings from Cinderly."), {}, {}};
    case KnownAlert::newGrillFound:
        return {QStringLiteral("New grill on your Pit Boss account"),
                v.string(u"model").value_or(QStringLiteral("A grill")) + QStringLiteral(" was added to your Pit Boss account. Add it to Cinderly?"), {}, {}};
    case KnownAlert::vendorAccountAttention:
        // Only a rejected password asks for a new one; every other reason, or none, gets the
        // general sign-in wording.
        if (v.isString(u"reason", u"password-rejected"))
            return {QStringLiteral("Update your Pit Boss password"),
                    QStringLiteral("Pit Boss didn't accept the saved password. Your smokers keep recording. Enter the new password to keep your grill list current."),
                    {}, {}};
        return {QStringLiteral("Pit Boss sign-in needs attention"),
                QStringLiteral("Cinderly can't sign in to your Pit Boss account right now. Your smokers keep recording. New grills won't appear until it can."),
                {}, {}};
    case KnownAlert::smokerTransferred:
        return {p.name + QStringLiteral(" moved to another account"),
                QStringLiteral("Someone proved ownership of this grill with another Cinderly account. Your past smokes stay in Cinderly."), {}, {}};
    case KnownAlert::smokePhaseDue:
        return smokePhaseDue(p);
    case KnownAlert::other:
        // Leaves the switch for the general alert text below. With no default label, a compiler
        // that warns about unhandled enumerators can point out a new kind that has no wording
        // here.
        break;
    }
    return {QStringLiteral("Alert from ") + p.name, p.context.smokeTitle, {}, {}};
}

} // namespace

// The level and symbol are set last because titleAndBody returns a whole new result. Both are
// worked out from the same kind as the wording, so the three parts agree.
Words words(const AlertKind &kind, const JSONValue::Object &values, Timestamp firedAt, const Context &context)
{
    const AlertValues reader(values);
    const AlertPieces pieces(reader, context);
    Words result = titleAndBody(knownAlert(kind), pieces, firedAt);
    result.level = level(kind, values);
    result.symbol = symbol(kind);
    return result;
}

// Needs only the kind and values, so the urgency can be found without a context or any wording.
// The values matter for two kinds alone: cookStopped and smokePhaseDue.
Level level(const AlertKind &kind, const JSONValue::Object &values)
{
    const AlertValues v(values);
    switch (knownAlert(kind)) {
    case KnownAlert::probeTargetReached:
    case KnownAlert::grillOutOfRange:
    case KnownAlert::grillError:
    case KnownAlert::connectionLost:
    case KnownAlert::grillOff:
        return Level::timeSensitive;
    case KnownAlert::probeApproaching:
    case KnownAlert::streamTaken:
    case KnownAlert::autoStopSoon:
    case KnownAlert::commandUnconfirmed:
    case KnownAlert::smokerTransferred:
        return Level::active;
    case KnownAlert::cookStopped:
        // A stop made by a person is passive; an automatic stop, or one whose reason is missing,
        // is active.
        return v.isString(u"reason", u"person") ? Level::passive : Level::active;
    case KnownAlert::smokePhaseDue:
        // Only the first phase, index 0, is time-sensitive. A missing index is an empty optional,
        // which does not equal 0, so it gives active; later phases do too.
        return v.integer(u"phaseIndex") == 0 ? Level::timeSensitive : Level::active;
    // Takes in restored contact, a stall, a rejected grill password, a new grill, account
    // attention and other. A kind added to the enum also lands here silently until it is given a
    // case.
    default:
        return Level::passive;
    }
}

// Depends on the kind alone, so alerts of one kind share an icon whatever their values say.
QString symbol(const AlertKind &kind)
{
    switch (knownAlert(kind)) {
    case KnownAlert::probeTargetReached:
    case KnownAlert::probeApproaching:
        return QStringLiteral("target");
    case KnownAlert::grillOutOfRange:
        return QStringLiteral("flame");
    case KnownAlert::grillError:
        return QStringLiteral("exclamationmark.triangle.fill");
    case KnownAlert::connectionLost:
        return QStringLiteral("wifi.slash");
    case KnownAlert::connectionRestored:
        return QStringLiteral("wifi");
    case KnownAlert::streamTaken:
        return QStringLiteral("app.connected.to.app.below.fill");
    case KnownAlert::grillOff:
        return QStringLiteral("power");
    case KnownAlert::stallStarted:
        return QStringLiteral("pause.circle");
    case KnownAlert::autoStopSoon:
        return QStringLiteral("alarm");
    case KnownAlert::cookStopped:
        return QStringLiteral("stop.circle");
    case KnownAlert::commandUnconfirmed:
        return QStringLiteral("exclamationmark.circle");
    case KnownAlert::grillPasswordRejected:
        return QStringLiteral("key");
    case KnownAlert::newGrillFound:
        return QStringLiteral("plus.circle");
    case KnownAlert::vendorAccountAttention:
        return QStringLiteral("person.crop.circle.badge.exclamationmark");
    case KnownAlert::smokerTransferred:
        return QStringLiteral("arrow.right.circle");
    // The bell serves smokePhaseDue as well as other, since neither has a case above.
    default:
        return QStringLiteral("bell");
    }
}

} // namespace cinderly::models::AlertCopy
