/*
 * Gives each case of a WebSocketError a readable text, which serves both what() and PrintTo.
 */
#include "CinderlyLive/WebSocketConnection.h"

#include <ostream>
#include <string>

namespace cinderly::live {

namespace {

std::string describeSocketError(const WebSocketError::Case &value)
{
    if (const auto *refused = std::get_if<WebSocketError::UpgradeRefused>(&value))
        return "the WebSocket upgrade was refused with status " + std::to_string(refused->status);
    if (const auto *closed = std::get_if<WebSocketError::Closed>(&value))
        return closed->code ? "the WebSocket closed with code " + std::to_string(*closed->code) : std::string("the WebSocket closed");
    // Transport is the one alternative left after the two checks; a further case added to the
    // variant would make std::get throw here.
    return "the WebSocket's connection failed (" + std::string(std::get<WebSocketError::Transport>(value).error.what()) + ")";
}

} // namespace

// The base is initialised before m_value, so the text is made while value is still intact.
WebSocketError::WebSocketError(Case value)
    : std::runtime_error(describeSocketError(value))
    , m_value(std::move(value))
{
}

void PrintTo(const WebSocketError &error, std::ostream *out)
{
    *out << error.what();
}

} // namespace cinderly::live
