#pragma once
// How the desktop answers for the rewarded video the game offers (--video):
// the player watches it to its end, closes it early, or none can be had.
#include <optional>
#include <string>

namespace host {

enum class VideoAnswer { Watched, Declined, Unavailable };

// "watched", "declined", "unavailable"; nullopt for anything else.
inline std::optional<VideoAnswer> videoAnswerNamed(const std::string& name) {
    if (name == "watched") return VideoAnswer::Watched;
    if (name == "declined") return VideoAnswer::Declined;
    if (name == "unavailable") return VideoAnswer::Unavailable;
    return std::nullopt;
}

inline const char* videoAnswerName(VideoAnswer answer) {
    switch (answer) {
        case VideoAnswer::Watched: return "watched";
        case VideoAnswer::Declined: return "declined";
        case VideoAnswer::Unavailable: break;
    }
    return "unavailable";
}

}  // namespace host
