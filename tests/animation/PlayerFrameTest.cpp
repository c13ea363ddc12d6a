// Frame evaluation: the values decoded for each part and how they are laid
// onto its sprite: state, node geometry, visibility, blend functions, corner
// colours, quad geometry and UVs. The driver runs at content scale factor 2,
// as the game does, and the player's content-scale mode is off unless a case
// turns it on: a cell's rectangle is read by the sprite in points, so its
// UVs span twice the cell's pixels of the 512 x 512 image.
#include <functional>

#include "PlayerFixture.h"
#include "engine/graphics/Texture2D.h"

namespace {

using namespace playerfx;
using ss::FramePartEntry;

// Each value is both the index written into the part and its position in the pack's parts, so
// partDefaults[kBody], entry(kBody) and getPart(kBody) all mean the same part.
constexpr int kRoot = 0, kBody = 1, kArm = 2;

// The parts form a chain, root to body to arm, so a transform on the body must reach the arm. The
// body mixes and the arm adds, which gives the colour test one part of each kind.
ssbp::Pack bodyAndArm(const char* name) {
    ssbp::Pack pack;
    pack.name = name;
    pack.parts = {part("root", kRoot, -1, ss::SsPartTypeNull), part("body", kBody, kRoot),
                  part("arm", kArm, kBody, ss::SsPartTypeNormal, ss::SsBlendAdd)};
    return pack;
}

// One animation of one frame per stream given; the body defaults to cell b,
// the arm to cell a.
ssbp::Anime frames(const char* name, std::vector<std::vector<FramePartEntry>> streams) {
    // Asking for zero frames takes only the name, the frame rate and three slots of defaults from
    // still; the streams given become the frames further down. The root gets no cell here.
    ssbp::Anime a = still(name, 3, 0);
    a.partDefaults[kBody].cellIndex = 1;
    a.partDefaults[kArm].cellIndex = 0;
    a.frames = std::move(streams);
    return a;
}

class Frames : public PlayerTest {
protected:
    // Wraps the streams into animation "f" of the pack, adds the project under the key "fx" and
    // returns a player already playing it. Whatever animations the pack held are replaced. With
    // the default pack the animation is reached as "q/f", which tests use to make further players
    // of the same data.
    ss::Player* play(std::vector<std::vector<FramePartEntry>> streams, ssbp::Pack pack = bodyAndArm("q")) {
        ssbp::Project p = baseProject();
        pack.animes = {frames("f", std::move(streams))};
        const std::string name = pack.name;
        p.packs = {pack};
        EXPECT_EQ(add(p), "fx");
        ss::Player* pl = player(name + "/f");
        // Taken off the scheduler, the player changes frame only where a test calls setFrame or
        // updateFrame.
        pl->unscheduleUpdate();
        return pl;
    }
    // The fixture has one image, so the texture of cell 0 is also that of cell 1. Changing its
    // premultiplied flag therefore affects every part that has a cell, from the next frame
    // evaluation on.
    engine::Texture2D* texture() {
        return ss::ResourceManager::getInstance()->getData("fx")->cellCache->getReference(0)->texture;
    }
};

TEST_F(Frames, PartValuesAreDecodedIntoStateAndSprite) {
    // The flags name the values this frame carries. The cell index is not among them, so the body
    // must take cell 1 from the animation's defaults.
    FramePartEntry body = entry(kBody, ss::PART_FLAG_POSITION_X | ss::PART_FLAG_POSITION_Y | ss::PART_FLAG_ROTATION_Z |
                                           ss::PART_FLAG_SCALE_X | ss::PART_FLAG_SCALE_Y | ss::PART_FLAG_OPACITY |
                                           ss::PART_FLAG_PIVOT_X | ss::PART_FLAG_PIVOT_Y | ss::PART_FLAG_FLIP_H);
    body.values.positionX = 10.0f;
    body.values.positionY = -20.0f;
    body.values.rotationZ = 30.0f;
    body.values.scaleX = 2.0f;
    body.values.scaleY = 0.5f;
    body.values.opacity = 200;
    body.values.pivotX = 0.1f;
    body.values.pivotY = 0.2f;
    // Drawn in the order root, arm, body.
    ss::Player* p = play({{entry(kRoot), entry(kArm), body}});
    // The player's alpha enters when a frame is evaluated, so the frame is set again after it: 200
    // x 128 / 255 is 100.39, cut to 100.
    p->setAlpha(128);
    p->setFrame(0);

    ss::CustomSprite* s = p->getPart(kBody);
    const ss::State& st = s->getState();
    EXPECT_EQ(st.x, 10.0f);
    EXPECT_EQ(st.y, -20.0f);
    EXPECT_EQ(st.rotationZ, -30.0f);  // kept negated
    EXPECT_EQ(st.opacity, 100);       // 200 x 128 / 255
    EXPECT_TRUE(st.flipX);
    EXPECT_FALSE(st.flipY);
    EXPECT_TRUE(st.visible);
    EXPECT_EQ(st.cellIndex, 1);
    // Pivot: the part's plus the cell's (x mirrored by the flip), plus 0.5;
    // y is negated first.
    EXPECT_FLOAT_EQ(st.pivotX, 0.1f - 0.25f + 0.5f);
    EXPECT_FLOAT_EQ(st.pivotY, -0.2f - 0.125f + 0.5f);

    EXPECT_EQ(s->getPosition(), engine::Vec2(10.0f, -20.0f));
    EXPECT_EQ(s->getRotation3D(), engine::Vec3(0.0f, 0.0f, -30.0f));
    EXPECT_EQ(s->getScaleX(), 2.0f);
    EXPECT_EQ(s->getScaleY(), 0.5f);
    // The anchor takes the state's x pivot as it is, 0.1 - 0.25 + 0.5 = 0.35, but measures y from
    // the opposite edge: the state's 0.175 becomes 0.825.
    EXPECT_FLOAT_EQ(s->getAnchorPoint().x, 0.35f);
    EXPECT_FLOAT_EQ(s->getAnchorPoint().y, 1.0f - 0.175f);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_EQ(s->getOpacity(), 100);
    EXPECT_FLOAT_EQ(s->getShaderOpacity(), 100.0f / 255.0f);
    // This is cell b's rectangle. With no size flag in the frame, the content size is that of the
    // cell, and the scale of 2 by 0.5 stays on the node.
    EXPECT_EQ(s->getTextureRect().origin, engine::Vec2(64.0f, 0.0f));
    EXPECT_EQ(s->getContentSize(), engine::Size(32.0f, 32.0f));
    EXPECT_EQ(s->getTexture(), texture());
    // Stream order is drawing order.
    EXPECT_EQ(p->getPart(kRoot)->getLocalZOrder(), 0);
    // The arm lies below the body although its index is higher and the body is its parent part:
    // neither index nor parentage decides the drawing order.
    EXPECT_EQ(p->getPart(kArm)->getLocalZOrder(), 1);
    EXPECT_EQ(s->getLocalZOrder(), 2);
    EXPECT_EQ(p->getChildren().back(), s);
    // A part of type 0 without a cell is not shown; the arm takes its defaults.
    EXPECT_FALSE(p->getPart(kRoot)->isVisible());
    EXPECT_TRUE(p->getPart(kArm)->isVisible());
    // Full opacity times the player's alpha gives 128. The body's own 200 does not pass down to
    // the arm; if it did, the arm would come out near 50.
    EXPECT_EQ(p->getPart(kArm)->getOpacity(), 128);
}

// A player shows the frame it is set to, whichever frames, animations and
// files it showed before: back and forth between two frames, to another
// animation of its pack, and to another file under the same names.
TEST_F(Frames, EachFrameShowsItsOwnValuesWhateverWasShownBefore) {
    // Builds the stream of one frame in which only the body's x differs from the defaults.
    auto at = [](float x) {
        FramePartEntry body = entry(kBody, ss::PART_FLAG_POSITION_X);
        body.values.positionX = x;
        return std::vector<FramePartEntry>{entry(kRoot), body, entry(kArm)};
    };
    // Gives every frame of every file an x of its own: base 10 yields 11 and 12 in "f" and 13 in
    // "g", base 20 yields 21, 22 and 23. A value left over from another frame, animation or file
    // is thus recognised by its number.
    auto project = [&](float base) {
        ssbp::Pack pack = bodyAndArm("q");
        pack.animes = {frames("f", {at(base + 1), at(base + 2)}), frames("g", {at(base + 3)})};
        ssbp::Project p = baseProject();
        p.packs = {pack};
        return p;
    };
    ASSERT_EQ(add(project(10)), "fx");
    // Both files hold the same pack and animation names, so only the key tells them apart.
    ASSERT_EQ(add(project(20), "fx2"), "fx2");
    ss::Player* p = player("q/f");
    p->unscheduleUpdate();
    auto shown = [&](int frame) {
        p->setFrame(frame);
        return p->getPart(kBody)->getPositionX();
    };
    EXPECT_EQ(shown(0), 11.0f);
    EXPECT_EQ(shown(1), 12.0f);
    EXPECT_EQ(shown(0), 11.0f);
    p->play("q/g", 0, 0);
    EXPECT_EQ(shown(0), 13.0f);
    // After the change of file the same name "q/f" must lead to the new data. Frame 1 is asked for
    // first: 12 instead of 22 would mean that the values of the first file were still in use.
    p->setData("fx2");
    p->play("q/f", 0, 0);
    EXPECT_EQ(shown(1), 22.0f);
    EXPECT_EQ(shown(0), 21.0f);
    EXPECT_EQ(shown(5), 21.0f);  // no such frame: the last one shown stays
}

// A frame shown again carries the part matrices of its own values, also
// after the player was flipped or turned between showings: each matrix is
// the one a player that shows the frame for the first time builds.
TEST_F(Frames, PartMatricesAreThoseOfTheFrameShownWhateverWasShownBefore) {
    // Gives each part below the root a transform of its own, so the arm's matrix depends on the
    // body's as well. For x 10 and turn 30 the arm gets y 5 and x scale 1.333; for x -5 and turn
    // 100 it gets y -2.5 and x scale 2.111.
    auto at = [](float x, float turn) {
        FramePartEntry body = entry(kBody, ss::PART_FLAG_POSITION_X | ss::PART_FLAG_ROTATION_Z);
        body.values.positionX = x;
        body.values.rotationZ = turn;
        FramePartEntry arm = entry(kArm, ss::PART_FLAG_POSITION_Y | ss::PART_FLAG_SCALE_X);
        arm.values.positionY = x / 2.0f;
        arm.values.scaleX = 1.0f + turn / 90.0f;
        return std::vector<FramePartEntry>{entry(kRoot), body, arm};
    };
    ss::Player* p = play({at(10.0f, 30.0f), at(-5.0f, 100.0f)});
    // Collects copies of the matrices, parent before child, so that two players can be compared as
    // a whole.
    auto matrices = [](ss::Player* pl) {
        std::vector<engine::Mat4> out;
        for (int part : {kRoot, kBody, kArm}) out.push_back(pl->getPart(part)->getPartMatrix());
        return out;
    };
    // The same player and frames, showing `frame` for the first time.
    auto firstShowing = [&](int frame, bool flipped, float turn) {
        ss::Player* fresh = player("q/f");
        fresh->unscheduleUpdate();
        // Flip and rotation are set before setFrame because the part matrices are built from what
        // is in force when the frame is shown.
        fresh->setFlippedX(flipped);
        fresh->set_InstanceRotation(turn, 0.0f, 0.0f);
        fresh->setFrame(frame);
        // The matrices are copied out before the player leaves the scene, as it may not outlive
        // its removal.
        const std::vector<engine::Mat4> m = matrices(fresh);
        fresh->removeFromParent();
        return m;
    };
    // The second visit to each frame is the telling one: by then matrices for that frame have been
    // built once and those of the other frame lie in between.
    for (int frame : {0, 1, 0, 1}) {
        p->setFrame(frame);
        EXPECT_EQ(matrices(p), firstShowing(frame, false, 0.0f)) << "frame " << frame;
    }
    p->setFlippedX(true);
    p->setFrame(0);
    EXPECT_EQ(matrices(p), firstShowing(0, true, 0.0f));
    // Shows that the flip does change the matrices. Without this, the comparison above would also
    // hold for a player on which the flip had no effect.
    EXPECT_NE(matrices(p), firstShowing(0, false, 0.0f));
    p->set_InstanceRotation(20.0f, 0.0f, 0.0f);
    // Both frames were shown before this turn, frame 0 already flipped and frame 1 not yet
    // flipped, so neither may come back with its earlier matrices.
    for (int frame : {1, 0}) {
        p->setFrame(frame);
        EXPECT_EQ(matrices(p), firstShowing(frame, true, 20.0f)) << "frame " << frame;
    }
}

// Flipped vertically, the cell's pivot is mirrored in y (the part's own is
// not); flipped both ways, in both.
TEST_F(Frames, AVerticalFlipMirrorsTheCellPivotInY) {
    // The two flips differ only in the flags passed in; the part's pivot stays the same, so a
    // difference in the result comes from the cell's pivot alone.
    auto flipped = [](uint32_t flips) {
        FramePartEntry body = entry(kBody, ss::PART_FLAG_PIVOT_X | ss::PART_FLAG_PIVOT_Y | flips);
        body.values.pivotX = 0.1f;
        body.values.pivotY = 0.2f;
        return body;
    };
    ss::Player* p = play({{entry(kRoot), entry(kArm), flipped(ss::PART_FLAG_FLIP_V)},
                          {entry(kRoot), entry(kArm), flipped(ss::PART_FLAG_FLIP_H | ss::PART_FLAG_FLIP_V)}});
    ss::CustomSprite* s = p->getPart(kBody);
    p->setFrame(0);
    EXPECT_TRUE(s->getState().flipY);
    EXPECT_TRUE(s->isFlippedY());
    EXPECT_FALSE(s->isFlippedX());
    // Without a horizontal flip the cell's x pivot keeps its sign, giving 0.85. In y the flip
    // turns the cell's -0.125 into +0.125, giving 0.425 and an anchor of 0.575.
    EXPECT_FLOAT_EQ(s->getState().pivotX, 0.1f + 0.25f + 0.5f);
    EXPECT_FLOAT_EQ(s->getState().pivotY, -0.2f + 0.125f + 0.5f);
    EXPECT_FLOAT_EQ(s->getAnchorPoint().y, 1.0f - (-0.2f + 0.125f + 0.5f));
    p->setFrame(1);
    // The horizontal flip of the second frame brings x down to 0.35, while y stays at 0.425 as
    // before.
    EXPECT_FLOAT_EQ(s->getState().pivotX, 0.1f - 0.25f + 0.5f);
    EXPECT_FLOAT_EQ(s->getState().pivotY, -0.2f + 0.125f + 0.5f);
}

TEST_F(Frames, VisibilityFollowsTheHideFlagOpacityAndCell) {
    FramePartEntry zero = entry(kBody, ss::PART_FLAG_OPACITY);
    zero.values.opacity = 0;
    // An index of -1 in the frame overrides the default cell 1 and leaves the part with no cell.
    FramePartEntry noCell = entry(kBody, ss::PART_FLAG_CELL_INDEX);
    noCell.values.cellIndex = -1;
    ss::Player* p = play({{entry(kRoot), entry(kBody, ss::PART_FLAG_INVISIBLE), entry(kArm)},
                          {entry(kRoot), zero, entry(kArm)},
                          {entry(kRoot), noCell, entry(kArm)},
                          {entry(kRoot), entry(kBody), entry(kArm)}});
    // Keeps two results apart: whether the sprite node is visible, and whether the state counts
    // the part as visible. Opacity 0 or a missing cell switches off only the first; the hide flag
    // switches off both.
    struct Case {
        const char* what;
        bool shown;
        bool stateVisible;
    };
    const Case cases[] = {{"hidden by the frame", false, false},
                          {"opacity 0: not drawn, not hidden", false, true},
                          {"a drawn part without a cell", false, true},
                          {"shown", true, true}};
    // The cases stand in the order of the frames. The plain frame comes last, so it also shows
    // that nothing from the three unshown ones sticks to the part.
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(cases[f].what);
        p->setFrame(f);
        EXPECT_EQ(p->getPart(kBody)->isVisible(), cases[f].shown);
        EXPECT_EQ(p->getPart(kBody)->getState().visible, cases[f].stateVisible);
        // Only the transform passes from a parent part to its children.
        EXPECT_TRUE(p->getPart(kArm)->isVisible());
    }
    // The loop ended on the plain frame, so the body has its texture here. Going back to the frame
    // without a cell must take that texture away again, not just hide the sprite.
    EXPECT_EQ(p->getPart(kBody)->getTexture(), texture());
    p->setFrame(2);
    EXPECT_EQ(p->getPart(kBody)->getTexture(), nullptr);
}

TEST_F(Frames, BlendFunctionsFollowTheTable) {
    namespace gl = engine::gl;
    ssbp::Pack pack;
    pack.name = "blend";
    pack.parts = {part("root", 0, -1, ss::SsPartTypeNull)};
    // Part b + 1 gets blend type b. The four share one name, so they are told apart by index only.
    for (int b = 0; b < 4; ++b) pack.parts.push_back(part("p", b + 1, 0, ss::SsPartTypeNormal, b));
    // Frame 0 stays plain and frame 1 gets a colour blend on each drawn part. The entries of still
    // are in part order, so position b in the stream is part b.
    ssbp::Anime a = still("f", 5, 2);
    for (int b = 1; b <= 4; ++b) {
        a.partDefaults[size_t(b)].cellIndex = 0;
        FramePartEntry tinted = entry(b, ss::PART_FLAG_COLOR_BLEND);
        // The colour blend is of the same type on all four parts, so any difference between their
        // blend functions comes from the part's own type.
        tinted.colorBlend.blendType = ss::SsBlendMul;
        tinted.colorBlend.targetMask = ss::kColorTargetWholeQuad;
        tinted.colorBlend.corners.fill({1.0f, ss::colorFromARGB(0xff808080)});
        a.frames[1][size_t(b)] = tinted;
    }
    pack.animes = {a};
    ssbp::Project project = baseProject();
    project.packs = {pack};
    ASSERT_EQ(add(project), "fx");
    ss::Player* p = player("blend/f");
    p->unscheduleUpdate();

    using engine::BlendFunc;
    // The columns are: no colour blend on a premultiplied texture, no colour blend on a straight
    // one, and a colour blend on either.
    struct Row {
        BlendFunc premultiplied, straight, colourBlend;
    };
    // Row b belongs to blend type b. With a colour blend the functions equal the straight ones,
    // except in the second row, where they equal the premultiplied ones.
    const Row table[4] = {
        {{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}, {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}, {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}},
        {{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}, {gl::ZERO, gl::SRC_COLOR}, {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}},
        {{gl::ONE, gl::ONE}, {gl::SRC_ALPHA, gl::ONE}, {gl::SRC_ALPHA, gl::ONE}},
        {{gl::ONE_MINUS_SRC_ALPHA, gl::ONE_MINUS_SRC_COLOR}, {gl::ZERO, gl::ONE_MINUS_SRC_COLOR}, {gl::ZERO, gl::ONE_MINUS_SRC_COLOR}},
    };
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        ss::CustomSprite* s = p->getPart(b + 1);
        // The flag must be set before setFrame, since the blend function is chosen while the frame
        // is evaluated.
        texture()->setPremultipliedAlpha(true);
        p->setFrame(0);
        EXPECT_EQ(s->getBlendFunc(), table[b].premultiplied);
        EXPECT_FALSE(s->isCustomShaderProgramEnabled());
        EXPECT_EQ(s->getPartsBlendFunc(), b);
        texture()->setPremultipliedAlpha(false);
        p->setFrame(0);
        EXPECT_EQ(s->getBlendFunc(), table[b].straight);
        p->setFrame(1);
        EXPECT_EQ(s->getBlendFunc(), table[b].colourBlend);
        EXPECT_TRUE(s->isCustomShaderProgramEnabled());
        EXPECT_EQ(s->getColorBlendFunc(), ss::SsBlendMul);
        // With a colour blend the texture's flag makes no difference: the same functions are
        // expected as for the straight texture above.
        texture()->setPremultipliedAlpha(true);
        p->setFrame(1);
        EXPECT_EQ(s->getBlendFunc(), table[b].colourBlend);
        p->setFrame(0);
        // The custom shader belongs to the frame with the colour blend and must go off again when
        // a plain frame follows.
        EXPECT_FALSE(s->isCustomShaderProgramEnabled());
    }
}

TEST_F(Frames, CornerColoursCarryOpacityTintAndColourBlend) {
    FramePartEntry half = entry(kBody, ss::PART_FLAG_OPACITY);
    half.values.opacity = 128;
    FramePartEntry halfArm = entry(kArm, ss::PART_FLAG_OPACITY);
    halfArm.values.opacity = 128;
    FramePartEntry corners = entry(kBody, ss::PART_FLAG_OPACITY | ss::PART_FLAG_COLOR_BLEND);
    corners.values.opacity = 128;
    corners.colorBlend.blendType = ss::SsBlendAdd;
    corners.colorBlend.targetMask = 0x6;  // top right, bottom left
    // Each corner holds a rate and a colour. The alphas in these colours, 0x80 and 0x00, differ on
    // purpose from what the rates give, so the expected values show which of the two is used.
    corners.colorBlend.corners[ss::CornerTopRight] = {0.25f, ss::colorFromARGB(0x80ff0000)};
    corners.colorBlend.corners[ss::CornerBottomLeft] = {1.0f, ss::colorFromARGB(0x0000ff00)};
    // Starting from a copy keeps the opacity and the additive type; only the mask and the four
    // corners are replaced.
    FramePartEntry whole = corners;
    whole.colorBlend.targetMask = ss::kColorTargetWholeQuad | 0x1;  // the corner bit is ignored
    whole.colorBlend.corners.fill({0.5f, ss::colorFromARGB(0xff0000ff)});
    ss::Player* p =
        play({{entry(kRoot), half, halfArm}, {entry(kRoot), corners, halfArm}, {entry(kRoot), whole, halfArm}});
    p->setColor(190, 190, 255);

    using C = engine::Color4B;
    // Lists the corners in the order of the mask bits, so bit k of a target mask belongs to
    // element k: 0x6 means elements 1 and 2.
    auto colours = [](ss::CustomSprite* s) {
        const engine::Quad& q = s->getQuad();
        return std::vector<C>{q.tl.color, q.tr.color, q.bl.color, q.br.color};
    };
    p->setFrame(0);
    // Premultiplied: the tint scaled by opacity; an additive part keeps alpha 255.
    EXPECT_EQ(colours(p->getPart(kBody)), std::vector<C>(4, C(95, 95, 128, 128)));
    // The colour is scaled by the opacity: 190 x 128 / 255 is 95.37, cut to 95, and 255 becomes
    // 128.
    EXPECT_EQ(colours(p->getPart(kArm)), std::vector<C>(4, C(95, 95, 128, 255)));
    EXPECT_EQ(p->getPart(kBody)->gethasPremultipliedAlpha(), 1);
    // With a straight texture the tint stays unscaled and the opacity goes into alpha, for the
    // additive arm too.
    texture()->setPremultipliedAlpha(false);
    p->setFrame(0);
    EXPECT_EQ(colours(p->getPart(kBody)), std::vector<C>(4, C(190, 190, 255, 128)));
    EXPECT_EQ(colours(p->getPart(kArm)), std::vector<C>(4, C(190, 190, 255, 128)));
    EXPECT_EQ(p->getPart(kBody)->gethasPremultipliedAlpha(), 0);

    // The rate takes the alpha slot of the corners the block names.
    p->setFrame(1);
    // The texture is still straight here, so corners outside the mask keep the unscaled tint with
    // the opacity as alpha. Corners inside it lose both: they take the block's colour, and their
    // alpha is the rate times 255, cut down, so 0.25 gives 63 and 1 gives 255.
    const C tint(190, 190, 255, 128);
    EXPECT_EQ(colours(p->getPart(kBody)), (std::vector<C>{tint, C(255, 0, 0, 63), C(0, 255, 0, 255), tint}));
    EXPECT_EQ(p->getPart(kBody)->getColorBlendFunc(), ss::SsBlendAdd);
    p->setFrame(2);
    // The whole-quad bit gives all four corners the block's colour; the rate 0.5 becomes 127.
    EXPECT_EQ(colours(p->getPart(kBody)), std::vector<C>(4, C(0, 0, 255, 127)));
}

TEST_F(Frames, QuadGeometryAndUVsFollowSizeOffsetsMovesScalesRotationAndFlips) {
    using ss::PartFlag;
    // Holds one coordinate, x, y, u or v, for the four corners of a quad.
    struct Corners {
        float tl, tr, bl, br;
    };
    // A case is one frame of the arm: the flags say which values count, and set fills them in. As
    // set is a plain function pointer, the lambdas below cannot capture anything.
    struct Case {
        const char* what;
        uint32_t flags;
        void (*set)(FramePartEntry&);
        bool contentScale;
        Corners x, y, u, v;
    };
    // Cell a: 64 x 32 points; u 0 .. 0.25, v 0 (top) .. 0.125 (bottom).
    const Corners x0{0, 64, 0, 64}, y0{32, 32, 0, 0}, u0{0, 0.25f, 0, 0.25f}, v0{0, 0, 0.125f, 0.125f};
    // y grows upwards and v downwards. In the last case each corner's UV offset (du, dv) from the
    // centre (0.125, 0.0625) turns into (-dv, du): the top left's (-0.125, -0.0625) becomes
    // (0.0625, -0.125), hence (0.1875, -0.0625). The turn takes place in UV units, so the spans of
    // 0.25 and 0.125 change places.
    const Case cases[] = {
        {"as the texture rectangle leaves it", 0, [](FramePartEntry&) {}, false, x0, y0, u0, v0},
        {"content-scale mode divides the UVs", 0, [](FramePartEntry&) {}, true, x0, y0, {0, 0.125f, 0, 0.125f},
         {0, 0, 0.0625f, 0.0625f}},
        {"size x 32 and y 64 about the centre", ss::PART_FLAG_SIZE_X | ss::PART_FLAG_SIZE_Y,
         [](FramePartEntry& e) {
             // The centre (32, 16) stays put: x runs from 32 - 16 to 32 + 16, y from 16 - 32 to 16
             // + 32. The UVs stay those of the cell, so the image is stretched rather than cut.
             e.values.sizeX = 32;
             e.values.sizeY = 64;
         },
         false, {16, 48, 16, 48}, {48, 48, -16, -16}, u0, v0},
        {"vertex offsets of two corners", ss::PART_FLAG_VERTEX_TRANSFORM,
         [](FramePartEntry& e) {
             // Bits 0 and 3 select the top left and bottom right corners. Their offsets are added
             // to the plain corners: (0, 32) becomes (-3, 36) and (64, 0) becomes (71, -8).
             e.vertex.mask = 0x9;
             e.vertex.corners[ss::CornerTopLeft] = {-3, 4};
             e.vertex.corners[ss::CornerBottomRight] = {7, -8};
         },
         false, {-3, 64, 0, 71}, {36, 32, 0, -8}, u0, v0},
        {"UV move then UV scale x 2 about the moved centre", ss::PART_FLAG_U_MOVE | ss::PART_FLAG_V_MOVE | ss::PART_FLAG_U_SCALE,
         [](FramePartEntry& e) {
             // The move takes u from 0 .. 0.25 to 0.5 .. 0.75 with its centre at 0.625; doubling
             // the half width of 0.125 gives 0.375 .. 0.875. v is only moved.
             e.values.uvMoveX = 0.5f;
             e.values.uvMoveY = 0.25f;
             e.values.uvScaleX = 2.0f;
         },
         false, x0, y0, {0.375f, 0.875f, 0.375f, 0.875f}, {0.25f, 0.25f, 0.375f, 0.375f}},
        {"flipped: UV scale keeps the mirror", ss::PART_FLAG_FLIP_H | ss::PART_FLAG_FLIP_V | ss::PART_FLAG_U_SCALE | ss::PART_FLAG_V_SCALE,
         [](FramePartEntry& e) {
             // The flips first swap the ends, so u runs from 0.25 to 0 and v from 0.125 to 0.
             // Scaled about 0.125, u runs from 0.375 to -0.125; scaled about 0.0625, v runs from
             // 0.09375 to 0.03125. Both still run backwards.
             e.values.uvScaleX = 2.0f;
             e.values.uvScaleY = 0.5f;
         },
         false, x0, y0, {0.375f, -0.125f, 0.375f, -0.125f}, {0.09375f, 0.09375f, 0.03125f, 0.03125f}},
        {"UV rotation by 90 degrees about the centre", ss::PART_FLAG_UV_ROTATION,
         [](FramePartEntry& e) { e.values.uvRotation = 90.0f; }, false, x0, y0,
         {0.1875f, 0.1875f, 0.0625f, 0.0625f}, {-0.0625f, 0.1875f, -0.0625f, 0.1875f}},
    };
    std::vector<std::vector<FramePartEntry>> streams;
    // All cases become frames of one animation, so frame f is case f and the same sprite goes
    // through them in turn. Values left behind by one case would spoil the next.
    for (const Case& c : cases) {
        FramePartEntry arm = entry(kArm, c.flags);
        c.set(arm);
        streams.push_back({entry(kRoot), entry(kBody), arm});
    }
    ss::Player* p = play(streams);
    for (size_t f = 0; f < streams.size(); ++f) {
        const Case& c = cases[f];
        SCOPED_TRACE(c.what);
        // Set for every frame and before it is shown, so that the mode is off again for the cases
        // after the one that uses it.
        p->setContentScaleEneble(c.contentScale);
        p->setFrame(int(f));
        const engine::Quad& q = p->getPart(kArm)->getQuad();
        // The corners are listed in the order used by the names and by the index k of the lambda
        // below, so the three must change together.
        const engine::QuadVertex* corner[4] = {&q.tl, &q.tr, &q.bl, &q.br};
        auto at = [](const Corners& c, int k) { return k == 0 ? c.tl : k == 1 ? c.tr : k == 2 ? c.bl : c.br; };
        const char* names[4] = {"top left", "top right", "bottom left", "bottom right"};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(names[k]);
            EXPECT_NEAR(corner[k]->position.x, at(c.x, k), 1e-5f);
            EXPECT_NEAR(corner[k]->position.y, at(c.y, k), 1e-5f);
            EXPECT_NEAR(corner[k]->uv.u, at(c.u, k), 1e-5f);
            EXPECT_NEAR(corner[k]->uv.v, at(c.v, k), 1e-5f);
        }
    }
}

TEST_F(Frames, AnUpdateShowsANewFrameAndWhatChangedOnTheFrameShown) {
    // The body moves 10 points a frame at 30 fps. Updates of no time stay on
    // the frame shown, yet must show every change of the player's own tint,
    // alpha and flips; an update that reaches the next frame shows it.
    std::vector<std::vector<FramePartEntry>> streams;
    for (int f = 0; f < 3; ++f) {
        FramePartEntry body = entry(kBody, ss::PART_FLAG_POSITION_X);
        body.values.positionX = 10.0f * static_cast<float>(f);
        streams.push_back({entry(kRoot), entry(kArm), body});
    }
    ss::Player* p = play(streams);
    ss::CustomSprite* body = p->getPart(kBody);
    // At 30 fps this is half a frame, so two such updates make one step.
    const float sixtieth = 1.0f / 60.0f;

    p->updateFrame(sixtieth);  // half-way to frame 1
    EXPECT_EQ(p->getFrameNo(), 0);
    EXPECT_EQ(body->getPositionX(), 0.0f);

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    };
    // The changes add up from case to case. By the time the tint is set the alpha is already 128
    // and scales the red, so the check asks only for some red and no green. The root has no
    // transform of its own, so its first matrix element shows the player's mirroring directly.
    const Case cases[] = {
        {"alpha", [&] { p->setAlpha(128); }, [&] { return body->getState().opacity == 128; }},
        {"tint", [&] { p->setColor(255, 0, 0); },
         [&] { return body->getAttributeRef().tl.color.g == 0 && body->getAttributeRef().tl.color.r > 0; }},
        {"flip", [&] { p->setFlippedX(true); }, [&] { return p->getPart(kRoot)->getPartMatrix().m[0] == -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        p->updateFrame(0.0f);
        EXPECT_EQ(p->getFrameNo(), 0);
        EXPECT_TRUE(c.shown());
    }

    // The half frame gained by the first update must have survived the three updates of no time;
    // together with this one it makes a whole frame.
    p->updateFrame(sixtieth);
    EXPECT_EQ(p->getFrameNo(), 1);
    EXPECT_EQ(body->getPositionX(), 10.0f);
    p->updateFrame(sixtieth);  // half-way to frame 2: frame 1 stays
    EXPECT_EQ(body->getPositionX(), 10.0f);
    p->updateFrame(sixtieth);
    EXPECT_EQ(body->getPositionX(), 20.0f);
    // A whole frame beyond the last one leads back to the start, because the player was started
    // with loop 0 and plays on without end.
    p->updateFrame(1.0f / 30.0f);  // wraps to frame 0
    EXPECT_EQ(p->getFrameNo(), 0);
    EXPECT_EQ(body->getPositionX(), 0.0f);
}

}  // namespace
