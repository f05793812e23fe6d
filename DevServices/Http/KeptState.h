#pragma once

#include "DevServices/Http/StateFiles.h"

#include "Platform/Json/Json.h"

#include <QtCore/qurl.h>

#include <boost/describe/class.hpp>

#include <functional>
#include <stdexcept>

namespace devhttp {

// The version of a kept file, read first where it tells the file's form.
struct KeptVersion
{
    int version = 0;
};
BOOST_DESCRIBE_STRUCT(KeptVersion, (), (version))

// The name of the kept file of one item among many ("cinderly-photo-" and its id): any id makes
// one plain name, and the id is read back from the file, not from the name.
inline QString keptItemName(const QString &prefix, const QString &id)
{
    return prefix + QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral(".json");
}

// Decodes a file of kept state, one described record with a "version" member; a file of another
// version does not decode. The error names the file.
template<class State>
State decodeKept(const QString &name, const QByteArray &bytes)
{
    try {
        State state = platform::json::decode<State>(bytes);
        if (state.version != State::currentVersion)
            throw std::runtime_error("a kept state of another version");
        return state;
    } catch (const std::exception &error) {
        throw std::runtime_error(name.toStdString() + ": " + error.what());
    }
}

// A part of kept state in one file, one described record: `take` copies the state on the main
// thread, the writer encodes the copy; a file that does not decode, or that `check` throws for,
// puts nothing in place. Without its file in the kept state the part stays as it starts. With a
// `revision` (StateFile::revision) the state is copied only when that changed.
template<class State>
StatePart keptState(QString name, platform::json::Form form, std::function<State()> take, std::function<void(State)> put,
                    std::function<void(const State &)> check = {}, std::function<qint64()> revision = {})
{
    return {[name, take = std::move(take), form, revision = std::move(revision)] {
                return std::vector<StateFile>{{name, revision ? std::optional<qint64>(revision()) : std::nullopt, [take, form] {
                                                   return std::function<QByteArray()>(
                                                       [state = take(), form] { return platform::json::encode(state, form); });
                                               }}};
            },
            [name, put = std::move(put), check = std::move(check)](const StateFileSet &files) -> std::function<void()> {
                const auto file = files.find(name);
                if (file == files.end())
                    return {};
                State state = decodeKept<State>(name, file->second);
                if (check) {
                    try {
                        check(state);
                    } catch (const std::exception &error) {
                        throw std::runtime_error(name.toStdString() + ": " + error.what());
                    }
                }
                return [put, state = std::move(state)]() mutable { put(std::move(state)); };
            }};
}

} // namespace devhttp
