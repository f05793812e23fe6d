#pragma once

#include <optional>

namespace cinderly {

// An account setting held as two sides: what the account says, and what this device has sent and
// is not yet confirmed or given up. The screen shows the choice at once, keeps it while the request
// runs, and falls back to the account's value when it fails; a newer choice survives the answer or
// failure of an older request, because each side is cleared only while it still holds what the
// finishing request sent.
template<class Value>
struct SyncedSetting
{
    // From the last full load of the account or the answer to the last change; absent while no
    // account is loaded.
    std::optional<Value> account;
    // Chosen here and sent; absent when nothing is on its way.
    std::optional<Value> sending;

    // What a reader shows; none when both sides are absent, and then the setting is not shown.
    std::optional<Value> shown() const { return sending ? sending : account; }

    // A full load: with an account its value, the sending side kept; without one, both cleared.
    void load(const std::optional<Value> &accountValue)
    {
        account = accountValue;
        if (!accountValue)
            sending.reset();
    }

    // The user chose a value, which is now on its way.
    void send(const Value &value) { sending = value; }

    // The change succeeded: the account holds `answered`. The sending side is cleared when it still
    // holds what this change sent (or the answer, when this change did not send this setting).
    void confirm(const std::optional<Value> &sent, const Value &answered)
    {
        account = answered;
        if (sending && *sending == (sent ? *sent : answered))
            sending.reset();
    }

    // The change that sent `sent` failed: the sending side is cleared when it still holds it.
    void fail(const Value &sent)
    {
        if (sending && *sending == sent)
            sending.reset();
    }

    bool operator==(const SyncedSetting &) const = default;
};

} // namespace cinderly
