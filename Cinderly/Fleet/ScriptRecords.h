/*
 * Converts described records to QVariantMap objects for scripts, and script values back into typed
 * members. toScript and fromScript each pick one branch by the member's type at compile time, and
 * for a nested record they call recordToScript or recordFromScript, which call them again for each
 * public described member. Reading checks the script's type strictly and throws InputError at the
 * first misfit. The path grows on the way down, so the error names the exact member.
 */
#pragma once

// Records as script objects, for the actions' answers and the few inputs that are records (a new
// smoke's draft, phases, foods, a simulation): each member under its own name, instants as
// milliseconds since 1970, enumerations by their raw values, lists as arrays and nested records as
// objects. An empty optional is left out, so a script reads it as undefined.

#include "Cinderly/Domain/Date.h"

#include "Platform/Json/RawValues.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace cinderly::script {

// A script value that does not fit the member it is read into.
class InputError : public std::runtime_error
{
public:
    // The text given to runtime_error is fixed. The path is held apart, so a catcher can word its
    // own sentence from member() or use sentence().
    explicit InputError(QString member)
        : std::runtime_error("a script value does not fit its member"), m_member(std::move(member))
    {
    }
    // The path of the member, "phases[2].kind".
    const QString &member() const { return m_member; }
    // The sentence for whoever passed it.
    QString sentence() const { return QStringLiteral("The value of %1 can't be used.").arg(m_member); }

private:
    QString m_member;
};

// QStringList is QList<QString> in Qt 6, so it counts as a list here too. A std::map does not, and
// toScript names its one map type outright.
template<class T>
struct IsList : std::false_type
{
};
template<class T>
struct IsList<QList<T>> : std::true_type
{
};
template<class T>
struct IsList<std::vector<T>> : std::true_type
{
};

template<class T>
struct IsOptional : std::false_type
{
};
template<class T>
struct IsOptional<std::optional<T>> : std::true_type
{
};

// Declared ahead because recordToScript and toScript call each other. For a Qt or standard type,
// argument-dependent lookup would not search this namespace, so the name must be known before
// recordToScript uses it.
template<class T>
QVariant toScript(const T &value);

template<class T>
QVariantMap recordToScript(const T &record)
{
    QVariantMap object;
    // Visits the members at compile time. Only public members named in the Boost.Describe
    // description take part, so a member left out of the description never reaches the script.
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        const auto &field = record.*member.pointer;
        using Field = std::decay_t<decltype(field)>;
        if constexpr (IsOptional<Field>::value) {
            // Leaves the lambda for this one member, and the visit goes on with the next. Without
            // it the key would be present with an invalid value.
            if (!field)
                return;
        }
        object.insert(QString::fromLatin1(member.name), toScript(field));
    });
    return object;
}

template<class T>
QVariant toScript(const T &value)
{
    // bool has to be caught here, since it is also an integral type and would otherwise leave as
    // the number 1 or 0.
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, bool> || std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        // Scripts hold numbers as doubles, so integers are exact up to 2^53. 9007199254740993
        // would arrive as 9007199254740992.
        return double(value);
    } else if constexpr (std::is_same_v<T, Date>) {
        return double(millisecondsSince1970(value));
    } else if constexpr (std::is_same_v<T, QUuid>) {
        // Upper case without braces is the one written form, so scripts can compare ids as plain
        // text. Reading takes either case, with or without braces.
        return value.toString(QUuid::WithoutBraces).toUpper();
    } else if constexpr (std::is_enum_v<T>) {
        return platform::json::rawValue(value);
    } else if constexpr (IsOptional<T>::value) {
        // Reached for an optional inside a list or passed directly, as recordToScript has already
        // skipped empty members. The invalid QVariant keeps an empty element's place in its list.
        return value ? toScript(*value) : QVariant();
    } else if constexpr (IsList<T>::value) {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const auto &element : value)
            list.append(toScript(element));
        return list;
    } else if constexpr (std::is_same_v<T, std::map<double, QString>>) {
        // The numeric keys become text, 225.5 giving "225.5". QVariantMap sorts by that text, so
        // "1000" comes before "200". fromScript has no branch for this map, so a record that holds
        // one can be written but does not compile for reading.
        QVariantMap map;
        for (const auto &[key, text] : value)
            map.insert(QString::number(key), text);
        return map;
    } else {
        // Stops the build at a type with no form, rather than sending an empty object at run time.
        static_assert(boost::describe::has_describe_members<T>::value, "no script form for this member");
        return recordToScript(value);
    }
}

template<class T>
void fromScript(const QVariant &script, T &value, const QString &path);

// Members are written straight into the record in the order of its description. A throw part way
// leaves the earlier ones already changed, so callers should read into a record they drop on
// failure. Keys that match no member are ignored.
template<class T>
void recordFromScript(const QVariant &script, T &record, const QString &path)
{
    // An empty path means the outermost record, which has no member name to report.
    if (script.typeId() != QMetaType::QVariantMap)
        throw InputError(path.isEmpty() ? QStringLiteral("the record") : path);
    const QVariantMap object = script.toMap();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        const QString name = QString::fromLatin1(member.name);
        const auto found = object.constFind(name);
        // Absent and undefined differ. An absent key leaves the member alone, while a key holding
        // undefined goes on to fromScript, which resets an optional and throws for other types.
        if (found == object.cend())
            return;
        // The outermost member starts the path without a dot. For "phases[2].kind", this gives
        // "phases", the list branch adds "[2]", and the nested record adds ".kind".
        fromScript(*found, record.*member.pointer, path.isEmpty() ? name : path + u'.' + name);
    });
}

// Reads the script value into the member; throws InputError naming the path when it does not fit.
// Members a record object does not name keep their values.
template<class T>
void fromScript(const QVariant &script, T &value, const QString &path)
{
    // Shared by the double, integer and date branches.
    const auto number = [&]() -> double {
        bool ok = false;
        const double read = script.toDouble(&ok);
        const bool numeric = script.typeId() == QMetaType::Double || script.typeId() == QMetaType::Int
            || script.typeId() == QMetaType::LongLong || script.typeId() == QMetaType::UInt
            || script.typeId() == QMetaType::ULongLong;
        if (!ok || !numeric || !std::isfinite(read))
            throw InputError(path);
        return read;
    };
    if constexpr (std::is_same_v<T, QString>) {
        if (script.typeId() != QMetaType::QString)
            throw InputError(path);
        value = script.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (script.typeId() != QMetaType::Bool)
            throw InputError(path);
        value = script.toBool();
    } else if constexpr (std::is_same_v<T, double>) {
        value = number();
    } else if constexpr (std::is_integral_v<T>) {
        const double read = number();
        // Whole numbers within 53 bits, as a script holds them exactly.
        if (read != std::trunc(read) || std::fabs(read) > 9'007'199'254'740'992.0)
            throw InputError(path);
        value = T(read);
    } else if constexpr (std::is_same_v<T, Date>) {
        const double read = number();
        // The bound comes before llround, so the rounded value fits 64 bits. Fractions of a
        // millisecond round to the nearest: 1.5 becomes 2.
        if (std::fabs(read) > 8.64e15)
            throw InputError(path);
        value = Date(std::chrono::milliseconds(std::llround(read)));
    } else if constexpr (std::is_same_v<T, QUuid>) {
        const QUuid read(script.toString());
        // A text that does not parse gives a null QUuid, so one check refuses both malformed text
        // and the null id itself.
        if (script.typeId() != QMetaType::QString || read.isNull())
            throw InputError(path);
        value = read;
    } else if constexpr (std::is_enum_v<T>) {
        const std::optional<T> read = script.typeId() == QMetaType::QString
            ? platform::json::fromRawValue<T>(QStringView(script.toString()))
            : std::nullopt;
        if (!read)
            throw InputError(path);
        value = *read;
    } else if constexpr (IsOptional<T>::value) {
        // Undefined and null both empty the optional. This is how a script clears a member that an
        // absent key would leave as it was.
        if (!script.isValid() || script.isNull()) {
            value.reset();
        } else {
            // Starts from a fresh value, so a record inside an optional does not keep its old
            // members where the object leaves them out. A nested record that is not optional does
            // keep them.
            typename T::value_type read{};
            fromScript(script, read, path);
            value = std::move(read);
        }
    } else if constexpr (IsList<T>::value) {
        // A list of strings can arrive as a QStringList, and toList turns it into the same
        // QVariantList.
        if (script.typeId() != QMetaType::QVariantList && script.typeId() != QMetaType::QStringList)
            throw InputError(path);
        const QVariantList list = script.toList();
        // Built aside and moved in at the end, so a misfit at any element leaves the old list
        // whole. The new list replaces the old one and never appends to it.
        T read;
        for (qsizetype index = 0; index < list.size(); ++index) {
            typename T::value_type element{};
            fromScript(list[index], element, path + QStringLiteral("[%1]").arg(index));
            read.push_back(std::move(element));
        }
        value = std::move(read);
    } else {
        static_assert(boost::describe::has_describe_members<T>::value, "no script form for this member");
        recordFromScript(script, value, path);
    }
}

} // namespace cinderly::script
