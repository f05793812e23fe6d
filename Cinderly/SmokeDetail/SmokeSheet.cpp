/*
 * Turns whatever a view passes as a sheet into one map form and derives from it the string that
 * identifies the sheet. The identity runs its input through the same normalising step, so a bare
 * kind and a map holding that kind give the same result. Both functions depend only on their
 * argument.
 */
#include "Cinderly/SmokeDetail/SmokeSheet.h"

#include <QtCore/qhash.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QString text(const QVariantMap &sheet, const QString &key)
{
    return sheet.value(key).toString();
}

} // namespace

// Only the kind is checked. The payload passes through untouched, so a known kind with missing
// fields still counts as a sheet.
QVariantMap smokeSheet(const QVariant &sheet)
{
    static const QStringList kinds{u"addNote"_s,      u"note"_s,          u"startedEarlier"_s, u"setpoint"_s,
                                   u"target"_s,       u"autoStop"_s,      u"editCopy"_s,       u"timer"_s,
                                   u"grillPassword"_s, u"simulator"_s,    u"addPhotos"_s,      u"editSchedule"_s,
                                   u"smokeThisAgain"_s, u"editAbout"_s,   u"logTimes"_s,       u"addDevice"_s};
    QVariantMap map;
    if (sheet.typeId() == QMetaType::QString)
        map.insert(u"kind"_s, sheet.toString());
    else
        map = sheet.toMap();
    if (!kinds.contains(map.value(u"kind"_s).toString()))
        return {};
    return map;
}

// Only the fields used here tell two sheets of a kind apart. A changed draft or photoID leaves the
// identity as it was.
QString smokeSheetID(const QVariant &value)
{
    const QVariantMap sheet = smokeSheet(value);
    const QString kind = text(sheet, u"kind"_s);
    if (kind == u"addNote") {
        const QString preset = text(sheet, u"preset"_s);
        return u"note-"_s + (preset.isEmpty() ? u"any"_s : preset);
    }
    if (kind == u"note")
        return u"note-view-"_s + text(sheet, u"noteID"_s);
    if (kind == u"startedEarlier")
        return u"earlier-"_s + text(sheet, u"phaseID"_s);
    if (kind == u"setpoint")
        return u"setpoint-"_s + text(sheet, u"smokerID"_s);
    // One cook can have a target sheet per probe, so the number is part of the identity: cook "c1"
    // and probe 2 give "target-c1-2". A missing probe reads as 0.
    if (kind == u"target")
        return u"target-"_s + text(sheet, u"cookID"_s) + u'-' + QString::number(sheet.value(u"probe"_s).toLongLong());
    if (kind == u"autoStop")
        return u"autostop-"_s + text(sheet, u"cookID"_s);
    if (kind == u"editCopy")
        return u"copy-edit"_s;
    if (kind == u"timer")
        return u"timer-"_s + text(sheet, u"value"_s);
    if (kind == u"grillPassword")
        return u"grill-password-"_s + text(sheet, u"smokerID"_s);
    if (kind == u"simulator")
        return u"simulator-"_s + text(sheet, u"smokerID"_s);
    static const QHash<QString, QString> fixed{{u"addPhotos"_s, u"note-photos"_s}, {u"editSchedule"_s, u"schedule"_s},
                                               {u"smokeThisAgain"_s, u"again"_s},  {u"editAbout"_s, u"about"_s},
                                               {u"logTimes"_s, u"times"_s},        {u"addDevice"_s, u"device"_s}};
    // An empty kind, left by a rejected sheet, is not in the table and yields an empty string.
    return fixed.value(kind);
}

} // namespace cinderly
