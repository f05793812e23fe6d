/*
 * Derives the stage of the e-mail set-up from the stored address and flags, checks what the user
 * types, and words the results for display. An address is cleaned before it is checked, and the
 * cleaned text is what comes back, in success or in a refusal. A code takes two steps: cleanCode
 * reduces the typing to digits, then codeProblem judges the length alone, so they belong in that
 * order.
 */
#include "Cinderly/Domain/EmailAlerts.h"

#include "Cinderly/Domain/TextRules.h"

#include <QtCore/qhash.h>
#include <QtCore/qstringlist.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Built once, on first use; a function-local static is safe when threads ask at once.
const QHash<QString, QString> &alertKindLabels()
{
    static const QHash<QString, QString> labels{
        {u"probe-target-reached"_s, u"Probe reached its target"_s},
        {u"probe-approaching"_s, u"Probe near its target"_s},
        {u"grill-out-of-range"_s, u"Grill running hot or cold"_s},
        {u"grill-error"_s, u"Grill reported a problem"_s},
        {u"connection-lost"_s, u"Lost contact with the grill"_s},
        {u"connection-restored"_s, u"Contact restored"_s},
        {u"stream-taken"_s, u"Another app connected"_s},
        {u"grill-off"_s, u"Grill turned off"_s},
        {u"stall-started"_s, u"Stall started"_s},
        {u"auto-stop-soon"_s, u"Recording ends in 30 minutes"_s},
        {u"cook-stopped"_s, u"Recording stopped"_s},
    };
    return labels;
}

} // namespace

QString EmailAlerts::AddressProblem::errorDescription() const
{
    // This kind carries no text, so there is nothing to quote.
    if (kind == Kind::empty)
        return u"Enter an email address."_s;
    return u'\u201c' + text
        + u"\u201d isn't an email address. It needs a name, an @, and a domain, such as name@example.com."_s;
}

EmailAlerts::Stage EmailAlerts::stage() const
{
    // An empty stored address counts as none.
    if (!address || address->isEmpty())
        return NoAddress{};
    // Tested before enabled: with verified false and enabled true the stage is still AwaitingCode,
    // so On needs a confirmed address.
    if (!verified)
        return AwaitingCode{*address};
    if (enabled)
        return On{*address};
    return Off{*address};
}

std::variant<QString, EmailAlerts::AddressProblem> EmailAlerts::validateAddress(const QString &typed)
{
    // White space goes from the middle as well as the ends, so "ann @ home" is checked as
    // "ann@home".
    const QString cleaned = removingWhiteSpace(typed);
    if (cleaned.isEmpty())
        return AddressProblem::empty();
    const QStringList pieces = cleaned.split(u'@');
    // split keeps empty pieces, so the count is one more than the number of "@" signs: none gives
    // 1 piece, two give 3. A leading "@" gives 2 pieces with the first empty, hence the second
    // test.
    if (pieces.size() != 2 || pieces[0].isEmpty())
        return AddressProblem::notAnAddress(cleaned);
    const QString &domain = pieces[1];
    const qsizetype lastDot = domain.lastIndexOf(u'.');
    // The <= 0 covers both no dot (-1) and a leading one (0). In "b.co" the dot is at 1 of 4
    // characters and passes; in "b." it is at 1, the last index, and fails.
    if (lastDot <= 0 || lastDot == domain.size() - 1)
        return AddressProblem::notAnAddress(cleaned);
    return cleaned;
}

QString EmailAlerts::cleanCode(const QString &typed)
{
    // A character that is an ASCII digit is that one code unit alone: a digit with a mark on it
    // is another character, and digits of other scripts are not ASCII.
    QString digits;
    forEachCharacter(typed, [&](QStringView character) {
        if (character.size() == 1 && character[0] >= u'0' && character[0] <= u'9')
            digits.append(character[0]);
        // False ends the walk once six digits are kept: "12-34 5678" gives "123456".
        return digits.size() < 6;
    });
    return digits;
}

std::optional<QString> EmailAlerts::codeProblem(const QString &code)
{
    const qsizetype count = characterCount(code);
    // Only the length is tested, so six letters would pass here.
    if (count == 6)
        return std::nullopt;
    if (count == 0)
        return u"Enter the 6-digit code from the email."_s;
    return u"Enter all 6 digits of the code from the email. This has "_s + QString::number(count) + u'.';
}

QString EmailAlerts::coverageText(const QList<QString> &kinds)
{
    if (kinds.isEmpty())
        return u"lost contact and stopped recordings"_s;
    QStringList labels;
    // The second argument is the fallback, so a code without a label shows as itself. Order and
    // repeats are kept.
    for (const QString &kind : kinds)
        labels << alertKindLabels().value(kind, kind);
    return labels.join(u", "_s);
}

} // namespace cinderly
