// Steps 2 to 77 of the fifth event scene: the friend's welcome, the twelve
// questions of the quiz, read from one table of blocks in the order they
// are asked, and the first page of the true story; steps 196 to 199: a
// wrong answer, the friend's mocking laugh and the way out. The taps that
// end their waits are in the lap's tap table.
#include "scene/Event/lap4/EventScene5Script.h"

namespace lap4 {

namespace {

using engine::Vec2;
using kit::QuizVariant;

constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kGhostLaugh = "Sound/voice/ghost_laugh_1.mp3";
constexpr const char* kMusic0 = "Sound/bgm_select_0.mp3";
constexpr const char* kMusic1 = "Sound/bgm_select_1.mp3";


// ---- Steps ------------------------------------------------------------------

// The friend's face laughs (her pulse, made when the step runs) and begins
// her line.
void welcomeLaugh(EventScene5& s) {
    s.runAction(kit::seq({kit::delay(1.1f), kit::quizPulse(s, quizParams(), 3, true, 11, "2 laughing face")}));
}
void mockingLaugh(EventScene5& s) {
    s.runAction(kit::seq({kit::delay(0.6f), kit::quizPulse(s, quizParams(), 3, false, 11, "196 laughing face")}));
}
// The quiz is over: its progress is saved and fast reading may go on.
void quizDone(EventScene5& s) {
    s.saveQuiz(s.quizIndex);
    s.CheckSkip();
}
void leaveAfterWrongAnswer(EventScene5& s) {
    s.leaveAfterWrongAnswer();
    s.sceneStep = EventScene5::kStepLeaving;
}

// ---- Closures that end labels -------------------------------------------------

// The ghost's laugh after the ninth answer: its face blinks three times
// while the scene quakes, then the player's thought begins.
engine::CallFunc* quizGhostQuake(EventScene5& s) {
    EventScene5* scene = &s;
    return kit::call("50 ghost quake", [scene] {
        ghostQuake(*scene, "50", {kit::fadeIn(1.8f), kit::fadeOut(0.5f), kit::fadeIn(1.8f), kit::fadeOut(0.5f),
                                  kit::fadeIn(1.8f), kit::fadeOut(1.0f), kit::delay(1.0f)});
    });
}

// ---- Labels -----------------------------------------------------------------

// The prompt of block Q (label 11, the friend), begun at once unless the
// block's own closure begins it.
LabelRow promptRow(int q, bool timed) {
    return {q, 11, 1, 0, kCommonReveal, timed ? Begin::Closure : Begin::Now};
}
// The right answer's reaction (label 11) begins the confirmation (label 12).
std::vector<LabelRow> answerRows(int q, Reveal reaction = kCommonHold, End end = End::Next,
                                 const char* closure = nullptr) {
    return {{q + 4, 11, 1, 0, reaction, Begin::Closure, end, closure},
            {q + 4, 12, 4, 1, kCommonReveal, Begin::Closure}};
}

std::vector<LabelRow> labelRows() {
    std::vector<LabelRow> rows{
        {2, 11, LabelBoySay, 0, kCommonReveal, Begin::Closure},
        {76, 11, LabelGirl2, 0, kCommonReveal, Begin::Closure},
    };
    for (int q : {4, 10, 16, 22, 28, 34, 52, 40, 58, 64}) {
        rows.push_back(promptRow(q, q >= 58));
        for (const LabelRow& r : answerRows(q)) rows.push_back(r);
    }
    rows.push_back(promptRow(46, false));
    for (const LabelRow& r : answerRows(46, kCommonHold, End::Closure, "ghost quake")) rows.push_back(r);
    rows.push_back(promptRow(70, true));
    for (const LabelRow& r : answerRows(70, kFixedHold)) rows.push_back(r);
    return rows;
}

const char* const kRight = "Ａ子「うふふ　正解」";

std::vector<kit::TextRow> texts() {
    return {
        {2, 11, "Ａ子「おめでとう、よくここまで来たわね\n      あの日を何度も何度も繰り返して\n      あなたはすべての可能性にたどり着いた\n      きっと、うまくいくわ\n      今のあなたなら、向き合えるはずよ」"},
        {4, 11, "Ａ子「止まれと叫んでいたのは誰？」"},
        {8, 11, kRight},
        {8, 12, "そう、叫んでいたのは父親だった。"},
        {10, 11, "Ａ子「止まらなかったのは誰？」"},
        {14, 11, kRight},
        {14, 12, "止まらなかったのは鈴音。\nたった一人で、怯えていた。"},
        {16, 11, "Ａ子「父親が探しているのは誰？」"},
        {20, 11, kRight},
        {20, 12, "父親が探しているのは鈴音。\nこの世にもあの世にもいなかった娘だ。"},
        {22, 11, "Ａ子「父親が願っていることは何？」"},
        {26, 11, kRight},
        {26, 12, "父親が願っているのは、\nこの世とあの世の間で苦しむ娘を\n天国へ送ってやることだ。"},
        {28, 11, "Ａ子「あなたが事故を起こしたのはいつ？」"},
        {32, 11, kRight},
        {32, 12, "事故が起きたのは三十年前。\n私も、あの事故の一部なのだ。"},
        {34, 11, "Ａ子「鈴音を殺したのは誰？」"},
        {38, 11, kRight},
        {38, 12, "鈴音を殺したのは、私。\nあの車を運転していたのは、私だった。"},
        {40, 11, "Ａ子「鈴音が成仏できないのはなぜ？」"},
        {44, 11, kRight},
        {44, 12, "悪霊がいるからだ。"},
        {46, 11, "Ａ子「悪霊になったのは誰？」"},
        {50, 11, kRight},
        {50, 12, "悪霊になったのは、私。\n諦めることも、運命を受け入れることも拒んで\n私は悪霊になったのだ。"},
        {52, 11, "Ａ子「あなたは生きている？」"},
        {56, 11, kRight},
        {56, 12, "私は、死んでいる。\n私も、あの事故で死んだのだ。"},
        {58, 11, "Ａ子「でも、あなたは死にたくないよね\n      諦めちゃだめ、まだ間に合うわ\n      この車さえ止まれば\n      あなたはきっと助かる\n      ねえ、あなたは助かるんでしょう？」"},
        {62, 11, "Ａ子「うふふ　本当にそう？」"},
        {62, 12, "いいえ、もう助からない。\n命は、たった一つしかないのだから。"},
        {64, 11, "Ａ子「大丈夫、きっとうまくいくわ\n      運命なんて、変えられるのよ\n      ねえ、運命を変えましょう？」"},
        {68, 11, "Ａ子「あはは　本当にそれでいいの？」"},
        {68, 12, "運命は、変えられない。\n起きてしまったことは\nもう、やり直すことはできないのだ。"},
        {70, 11, "Ａ子「諦めないで」"},
        {74, 11, "Ａ子「・・・そう、分かったわ」"},
        {74, 12, "Ａ子は、がっかりした顔をしている。\n本当は、私だって諦めたくない。\n変えられるものなら、\nこの運命を変えたかった。"},
        {76, 11, "三十年前、あの事故は起きた。\nあの日、私は仕事の疲れを癒やそうと\nこの山へドライブに来ていたのだ。"},
    };
}

}  // namespace

void ghostQuake(EventScene5& s, const char* prefix, std::vector<kit::Action*> blinks,
                const std::function<void()>& afterLaugh) {
    kit::loadChapterSheet("game_picture/game_picture14");
    engine::Sprite* ghost = kit::addPicture(&s, "game_picture_14.png", Vec2(160, 278), 1.8f * s.dpiScale, kGhost);
    ghost->setOpacity(0);
    kit::playSound(kGhostLaugh, Sound::Effect);
    if (afterLaugh) afterLaugh();
    blinks.push_back(kit::labelChain(&s, 12, engine::format("%s ghost chain 12", prefix)));
    blinks.push_back(kit::removeSelf());
    ghost->runAction(kit::seq(blinks));
    kit::shakeNow(&s, kit::screenShake(115));
}

const std::vector<kit::QuizBlock>& quiz() {
    static const std::vector<kit::QuizBlock> blocks = {
        {4, {"私", "Ａ子", "父親", "鈴音"}, 2, 110, kMusic0, 3, 10, QuizVariant::CountsTwice},
        {10, {"行方不明の人", "Ａ子", "母親", "鈴音"}, 3, 110, kMusic0, 3, 16},
        {16, {"私", "Ａ子", "犯人", "鈴音"}, 3, 110, kMusic0, 3, 22},
        {22, {"安らかに眠ること", "復讐"}, 0, 0, kMusic0, 2, 28},
        {28, {"今の週末", "三十年前の週末"}, 1, 0, kMusic1, 3, 34},
        {34, {"私", "Ａ子", "父親", "母親"}, 0, 110, kMusic1, 3, 52},
        {52, {"生きている", "死んでいる"}, 1, 0, kMusic1, 3, 40},
        {40, {"未練", "悪霊", "後悔"}, 1, 80, kMusic1, 3, 46},
        {46, {"私", "Ａ子", "父親", "鈴音"}, 0, 110, kMusic1, 3, 58, QuizVariant::Ghost},
        {58, {"きっと助かる", "もう助からない"}, 1, 0, kMusic1, 3, 64, QuizVariant::FaceReturn},
        {64, {"運命を変える", "運命は変えられない"}, 1, 0, kMusic1, 3, 70, QuizVariant::SlyPrompt},
        {70, {"必ず諦める", "絶対に諦めない"}, 0, 0, kMusic1, 0, 76, QuizVariant::Last},
    };
    return blocks;
}

const Segment& quizSegment() {
    static const Segment segment{
        // Steps with their own work (the blocks' steps are the quiz's).
        {
            // The welcome.
            Work(2).preloads({kLaugh}).does(welcomeLaugh),
            // The end of the quiz: the first picture of the true story, over the car.
            Work(76).loads("game_picture_5/game_picture5_1").does(quizDone).plays("Sound/effect/car.mp3")
                .shows({nullptr, "game_picture5_1.png", {160, 278}, 1.0f, 1.0f}).after(1.4f, {Act::chain(11)}),
        },
        labelRows(),
        texts(),
        {},
        // Closures that end labels.
        {
            {50, "ghost quake", quizGhostQuake},
        },
    };
    return segment;
}

const Segment& wrongAnswerSegment() {
    static const Segment segment{
        {
            // A wrong answer: fast reading ends, the friend laughs at the player.
            Work(196).first([](EventScene5& s) { s.SkipOff(); }).preloads({kLaugh}).does(mockingLaugh),
            Work(198).does(leaveAfterWrongAnswer),
        },
        {
            {196, 11, LabelBoySay, 0, kCommonReveal, Begin::Closure},
        },
        {
            {196, 11, "Ａ子「うふふ　残念」"},
        },
        {},
        {},
    };
    return segment;
}

}  // namespace lap4
