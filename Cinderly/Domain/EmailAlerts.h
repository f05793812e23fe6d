#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>
#include <variant>

namespace cinderly {

// The e-mail alert settings of the account: the one address alerts go to once confirmed with a
// mailed code, and which alert kinds e-mail covers.
struct EmailAlerts
{
    // Where the set-up stands, derived from the record; the first three carry the address.
    struct AwaitingCode { QString address; bool operator==(const AwaitingCode &) const = default; };
    struct On { QString address; bool operator==(const On &) const = default; };
    struct Off { QString address; bool operator==(const Off &) const = default; };
    struct NoAddress { bool operator==(const NoAddress &) const = default; };
    using Stage = std::variant<AwaitingCode, On, Off, NoAddress>;

    // Why a typed address was refused.
    struct AddressProblem
    {
        enum class Kind { notAnAddress, empty };

        Kind kind = Kind::empty;
        // The text checked, without its white space; empty for `empty`.
        QString text;

        static AddressProblem notAnAddress(QString text) { return {Kind::notAnAddress, std::move(text)}; }
        static AddressProblem empty() { return {Kind::empty, {}}; }

        // The sentence the section shows.
        QString errorDescription() const;

        bool operator==(const AddressProblem &) const = default;
    };

    std::optional<QString> address;
    bool verified = false;
    bool enabled = false;
    // Alert kind codes; empty stands for the default coverage.
    QList<QString> kinds;

    Stage stage() const;

    // The typed text without any white space, when it has one "@" with a name before it and a
    // domain after it whose last "." is neither its first nor its last character.
    static std::variant<QString, AddressProblem> validateAddress(const QString &typed);
    // At most six ASCII digits, in order; everything else is dropped.
    static QString cleanCode(const QString &typed);
    // What keeps the code from being sent, or none when it has six characters.
    static std::optional<QString> codeProblem(const QString &code);
    // What follows "Email covers: ": the kinds' labels joined by ", ", unknown codes as they are.
    static QString coverageText(const QList<QString> &kinds);

    bool operator==(const EmailAlerts &) const = default;
};

} // namespace cinderly
