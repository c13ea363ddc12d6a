/*
 * Translates the game's own identifiers (sprite frames, class names, tags, sound files, Java
 * methods) into words a player can read. The functions keep no changing state and do not depend on
 * one another's results, so they may be called in any order. Most compare whole names, and a few
 * go by a prefix or suffix where the game numbers its files. An identifier without an entry gives
 * null, false, an empty string or a generic phrase, so a resource renamed in the game loses its
 * wording here without any error.
 */
#include "host/ScreenNames.h"

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

using From = ButtonName::From;

// Numbers the furniture asks for: the skip button stands at the top left
// and the menu at the top right of every event scene.
constexpr int kSkipNumber = 8;
constexpr int kMenuNumber = 9;

// Matched by whole frame name, so a button drawn with several pictures needs a row for each, as
// the skip button's three states do. Rows are tried from the top and the first match wins.
const ButtonName kButtons[] = {
    // Answers, confirmations and dialogs: "btn_choice.png" with its text on it.
    {"btn_choice.png", "choice", From::TextOn, 0, false},
    {"btn_checkpoint.png", "checkpoint", From::TextOn, 0, false},
    // The event scenes' furniture.
    {"btn_skip_0.png", "skip", From::Table, kSkipNumber, true},
    {"btn_skip_1.png", "skip: on", From::Table, kSkipNumber, true},
    {"btn_skip_2.png", "skip: not here", From::Table, kSkipNumber, true},
    {"btn_game_menu.png", "menu", From::Table, kMenuNumber, false},
    {"btn_gallery_close.png", "back to the gallery", From::Table, kMenuNumber, false},
    // The pause menu and the lists.
    {"btn_menu_close.png", "close", From::Table, 0, false},
    {"btn_title_back.png", "back to the title", From::Table, 0, false},
    {"btn_reward_ad.png", "video: start from a checkpoint", From::Table, 0, false},
    {"btn_sounddown.png", "softer", From::Table, 0, false},
    {"btn_soundup.png", "louder", From::Table, 0, false},
    {"btn_left.png", "previous page", From::Table, 0, false},
    {"btn_right.png", "next page", From::Table, 0, false},
    // The title and its panels.
    {"btn_gamestart.png", "start", From::Table, 0, false},
    {"btn_gamestart_2.png", "start", From::Table, 0, false},
    {"btn_option.png", "options", From::Table, 0, false},
    {"btn_gallery.png", "gallery", From::Table, 0, false},
    {"btn_tutorial.png", "how to play", From::Table, 0, false},
    {"btn_speed.png", "text speed", From::Table, 0, false},
    {"btn_speed_l.png", "slower", From::Table, 0, false},
    {"btn_speed_r.png", "faster", From::Table, 0, false},
    {"btn_speed_ok.png", "OK", From::Table, 0, false},
    {"btn_review_yes.png", "yes", From::Table, 0, false},
    {"btn_review_no.png", "no", From::Table, 0, false},
    {"btn_advert_close.png", "close", From::Table, 0, false},
    {"btn_privacy.png", "privacy policy", From::Table, 0, false},
    {"btn_vosquar_app.png", "the maker's apps", From::Table, 0, false},
    {"btn_gdpr.png", "consent", From::Table, 0, false},
    {"btn_twitter.png", "Twitter", From::Table, 0, false},
    {"linebutton_40x40.png", "LINE", From::Table, 0, false},
};

// An unlocked gallery photo; a locked one shows another frame and takes
// no tap.
const ButtonName kPhoto = {"gallery_photo_", "photo", From::TextUnder, 0, false};

// Pairs a picture's frame with the text that stands for it. Several frames may share a word, as
// the two text speed titles do.
struct Word {
    const char* frame;
    const char* word;
};
const Word kWords[] = {
    {"game_menu_title.png", "MENU"},
    {"sound_title.png", "SOUND"},
    {"sound_bgm.png", "BGM"},
    {"sound_se.png", "SE"},
    {"checkpoint_title.png", "CHECKPOINT"},
    {"speed_title_0.png", "text speed"},
    {"speed_title_1.png", "text speed"},
    {"cp_save.png", "checkpoint saved"},
};

bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    // The size test has to come first: for a string shorter than the suffix, `s.size() - n` would
    // wrap round and compare would throw.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

// The returned pointer refers to a constant table, so it stays valid and must not be freed. The
// photo entry holds only a prefix, so it is tested apart from the table: "gallery_photo_3.png"
// matches under a GalleryScene parent and gives null under another.
const ButtonName* buttonForFrame(const std::string& frame, const std::string& parentClass) {
    for (const ButtonName& b : kButtons)
        if (frame == b.frame) return &b;
    // The staff roll shows the same photos as pictures.
    if (parentClass == "GalleryScene" && startsWith(frame, kPhoto.frame)) return &kPhoto;
    return nullptr;
}

const char* wordForFrame(const std::string& frame) {
    for (const Word& w : kWords)
        if (frame == w.frame) return w.word;
    return nullptr;
}

bool isTextEndMark(const std::string& frame) { return frame == "btn_next_0.png"; }

// "Image/bg.png" becomes "bg.png". The extension stays, and a name without a slash comes back
// unchanged.
std::string pictureName(const std::string& frameOrFile) {
    const size_t slash = frameOrFile.rfind('/');
    return slash == std::string::npos ? frameOrFile : frameOrFile.substr(slash + 1);
}

// Every key with the prefix gives the same word, whatever follows it. Other keys are shown as they
// are, so "abc" gives "animation abc", and an empty key avoids a trailing space.
std::string animationName(const std::string& dataKey) {
    if (startsWith(dataKey, "ss_game_scen")) return "road";
    return dataKey.empty() ? std::string("animation") : "animation " + dataKey;
}

// The names carry no namespace, which is the form host::className returns; a qualified name would
// not match.
bool coversWhatIsUnder(const std::string& className) {
    for (const char* c : {"PauseLayer", "PauseGalleryLayer", "CheckPointLayer", "SpeedLayer", "OptionLayer"})
        if (className == c) return true;
    return false;
}

bool isTypewriter(const std::string& className) { return className == "RPGLabel"; }

// `voice` is written only when the result is true, so callers must not read it after a false.
bool isLetterSound(const std::string& file, std::string& voice) {
    const char* prefix = "Sound/text_";
    if (!startsWith(file, prefix) || !endsWith(file, ".wav")) return false;
    // The 4 is the length of ".wav". "Sound/text_girl.wav" has 19 characters, less 11 and 4 leaves
    // 4: "girl". Prefix and suffix cannot overlap, so the count does not go below zero;
    // "Sound/text_.wav" gives an empty voice.
    voice = file.substr(std::strlen(prefix), file.size() - std::strlen(prefix) - 4);
    return true;
}

std::string pictureNote(const std::string& frame) {
    if (startsWith(frame, "tutorial_") && endsWith(frame, ".png")) {
        // 9 is the length of "tutorial_" and 13 adds the ".png". "tutorial_0.png" leaves "0",
        // shown as page 1, since the files count from 0 and the player from 1.
        const std::string page = frame.substr(9, frame.size() - 13);
        return "(how to play, page " + std::to_string(std::atoi(page.c_str()) + 1) +
               ", in pictures: tap to turn the page)";
    }
    if (frame == "bg_review.png") return "(the game asks for a review in the store)";
    if (frame == "new_game.png") return "(a new chapter is open: tap to go on)";
    if (frame == "bg_vosquar_app_advert.png") return "(the maker's other apps)";
    return std::string();
}

// Tags are matched together with the parent's class, because a tag alone does not tell the numbers
// of different screens apart.
const NumberCaption* numberCaption(const std::string& parentClass, int tag) {
    struct Entry {
        const char* layer;
        int tag;
        NumberCaption caption;
    };
    // Static, so that the pointer to a caption stays good after the return.
    static const Entry kEntries[] = {
        {"TitleScene", 16, {"", " % complete"}},
        {"GalleryScene", 1, {"", " % complete"}},
        {"GalleryScene", 2, {"page ", ""}},
    };
    for (const Entry& e : kEntries)
        if (parentClass == e.layer && tag == e.tag) return &e.caption;
    return nullptr;
}

// A method without wording of its own is still reported, under its Java name.
std::string javaCallInWords(const std::string& method) {
    if (method == "exitAdDisplay") return "asked the phone for its exit advert (the desktop has none)";
    return "called the phone's " + method;
}

}  // namespace host
