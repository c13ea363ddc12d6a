// Steps 60 to 77 of the fourth event scene: Suzune's monologue over the
// grave box, and the fade to black before ending 30.
#include "scene/Event/lap3/EventScene4Script.h"

namespace lap3 {

namespace {


kit::Listed<StepRow> steps() {
    return {
        Work(60).removes({kFace}).unloads({"game/gamecommon"}).plays("Sound/bgm_end_1.mp3")
            .shows({"game/game3", "game_3_jibako.png", {160, 228}, 2.2f, 1.0f})
            .after(1.1f, {Act::chain(20)}),
        Work(74).playsOnce("Sound/bgm_horror_badend.mp3"),
    };
}

// After her last line the screen goes black; 1 s later ending 30 begins.
// The black stays under the caption.
engine::CallFunc* fadeToBlack(EventScene4& s) {
    EventScene4* scene = &s;
    return kit::call("74 fade to black", [scene] {
        engine::LayerColor* black = kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), TagCover);
        black->runAction(kit::seq({kit::fadeTo(1.0f, 255), kit::delay(1.0f),
                                   kit::stepSetter(scene->sceneStep, EventScene4::kStepEnding, "74 to 78")}));
    });
}

}  // namespace

const Segment& suzuneSegment() {
    static const Segment segment{
        // Steps with their own work.
        steps(),
        // Labels.
        {
            {60, 20, LabelBoy, 0, kLingering, Begin::Closure},
            {64, 20, LabelBoy, 0, kLingering},
            {66, 20, LabelBoy, 0, kLingering},
            {68, 20, LabelBoy, 0, kLingering},
            {70, 20, LabelBoy, 0, kLingering},
            {72, 20, LabelBoy, 0, kLingering},
            {74, 20, LabelBoy, 0, rv(0.12f, 0.9f, 0.9f, 0.5f, false), Begin::Now, End::Closure, "fade to black"},
        },
        // Texts.
        {
            {60, 20, "パパ、ママ、ごめんなさい。\n全部、鈴音のせいなの。\n鈴音が、悪い子だったから。\nパパもママも、悪くないの。\nごめんなさい。"},
            {64, 20, "鈴音ね、全部知ってたよ。\n病院のことも、お薬のことも。\nお金が、いつも足りないことも。\nパパとママの笑顔が、\nだんだん消えていったことも。"},
            {66, 20, "悪いものを遠くへやる、おまじない。\n鈴音がいなくなれば、きっと治るの。\nだからあの日、山へ飛んでいったの。\nママに、手を振って。\nばいばいって。"},
            {68, 20, "でも、うまくできなかった。\n山は暗くて、怖くて、\nとっても寂しかった。\n一人ぼっちで、寒かった。\nだから、パパの声に走っちゃったの。"},
            {70, 20, "鈴音がいなければ、\nパパもママも、また笑えたのに。\n鈴音は、みんなを不幸にしちゃった。\nパパも、ママも、\nみんな、いなくなっちゃった。"},
            {72, 20, "生きていても、死んでいても、\n鈴音はいつも、みんなのお荷物。\n悪い子なの。\nごめんなさい。\nごめんなさい。"},
            {74, 20, "もう三十年も、\nこの世とあの世の間をさまよってるの。\nパパを探して、ずっと、ずっと。\nお願い、誰か。\n鈴音を、助けて。"},
        },
        // Taps.
        {
            TapRow(61, {20}, 0.4f).to(64),
            {65, {20}, 0.4f},
            {67, {20}, 0.4f},
            {69, {20}, 0.4f},
            {71, {20}, 0.4f},
            TapRow(73, {20}, 0.4f).doesAfterSound(endMusicTap),
        },
        // Closures that end labels.
        {
            {74, "fade to black", fadeToBlack},
        },
    };
    return segment;
}

}  // namespace lap3
