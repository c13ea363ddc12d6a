#pragma once
// What the screen needs to know of the game beyond the node tree: which
// picture frames are buttons and what each does, which pictures are words
// of the interface, the text-end mark, the layers that cover the screen
// under them and the letter sounds. Everything else the screen reads off
// the tree itself (labels, positions, visibility, opacity).
#include <string>

namespace host {

struct ButtonName {
    // How a button is named: by this table, by the text standing on it (an
    // answer, a dialog button, a checkpoint row), or by the text just under
    // it (a gallery photo and its name plate).
    enum class From { Table, TextOn, TextUnder };
    const char* frame;
    const char* name;      // for From::Table; the fallback otherwise
    From from;
    // Furniture that stays for a whole scene asks for a number of its own,
    // above those of what comes and goes, so that a question's answers
    // read 1 and 2 whatever stands around them. 0: the lowest free number.
    int preferredNumber;
    // Taps reach it while it is hidden (the skip button shows itself only
    // when tapped).
    bool tappableHidden;
};

// The button a sprite of `frame` whose parent is of class `parentClass`
// is, or null.
const ButtonName* buttonForFrame(const std::string& frame, const std::string& parentClass);
// The word a picture of the interface says ("BGM" for the music caption),
// or null for a picture that is no word.
const char* wordForFrame(const std::string& frame);
// The mark a text shows when it has ended and waits for a tap.
bool isTextEndMark(const std::string& frame);
// A picture's name for the picture line: the frame or file, without
// directories.
std::string pictureName(const std::string& frameOrFile);
// The name of an animation player's picture ("road" for the road).
std::string animationName(const std::string& dataKey);

// Layers that, once in the tree, take every touch and hide what is drawn
// under them, whatever their opacity at the moment (they fade or slide in).
bool coversWhatIsUnder(const std::string& className);
// Labels whose letters appear one by one while the label itself stays
// transparent: only their letters' opacity counts.
bool isTypewriter(const std::string& className);

// The sound a story letter makes as it appears; `voice` gets who speaks
// ("girl" for Sound/text_girl.wav).
bool isLetterSound(const std::string& file, std::string& voice);

// What a picture that holds sentences says in short (a how-to page, the
// review question), shown with the text where the picture stands; null
// for other pictures.
std::string pictureNote(const std::string& frame);

// A number label that shows nothing but the number (a percentage over a
// painted sign): its text with what the sign says.
struct NumberCaption {
    const char* before;
    const char* after;
};
// The caption of the bitmap label with `tag` in a layer of class
// `parentClass`, or null.
const NumberCaption* numberCaption(const std::string& parentClass, int tag);

// A static Java call in words, for what the back key did; the method
// itself when it has none.
std::string javaCallInWords(const std::string& method);

}  // namespace host
