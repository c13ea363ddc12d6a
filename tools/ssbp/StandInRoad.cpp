// Generates the stand-in road animation data "Animation/ss_game/ss_game_scene.ssbp":
// a night road seen through the windscreen (road, centre-line dashes, roadside
// trees, the headlight glow) in one pack per animation that the event scenes
// play, under the names they use (two of them spelled "scen_1" on purpose).
//
//   ssbp_generate <output file>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SsbpWriter.h"

namespace {

// Every pack the event scenes play, each with one animation "normal".
struct RoadAnimation {
    const char* pack;
    int frames;      // 30 fps
    float dashRuns;  // how many times a dash runs from the horizon to the car in one pass
    float sway;      // sideways swing of the road, pixels (curves)
    unsigned glow;   // headlight colour, 0xAARRGGBB
};

const RoadAnimation kRoadAnimations[] = {
    // First lap.
    {"ss_game_scene", 30, 1.0f, 0.0f, 0xffffeec0},
    {"ss_game_scene_3", 30, 2.0f, 0.0f, 0xffffeec0},   // the highway
    {"ss_game_scene_4", 60, 2.0f, 24.0f, 0xffffeec0},  // played once: the turn into the old road
    {"ss_game_scene_5", 30, 1.0f, 6.0f, 0xffffeec0},
    // Second lap.
    {"ss_game_scene_3_2time", 30, 2.0f, 0.0f, 0xffe0e8ff},
    {"ss_game_scen_1_2time", 30, 1.0f, 0.0f, 0xffe0e8ff},
    {"ss_game_scene_5_2time", 30, 1.0f, 6.0f, 0xffe0e8ff},
    // Third lap.
    {"ss_game_scene_3_3time", 30, 2.0f, 0.0f, 0xffffd8d8},
    {"ss_game_scen_1_3time", 30, 1.0f, 0.0f, 0xffffd8d8},
    {"ss_game_scene_4_3time", 60, 2.0f, 24.0f, 0xffffd8d8},  // played once
    {"ss_game_scene_5_3time", 30, 1.0f, 6.0f, 0xffffd8d8},
};

const char* const kAnimeName = "normal";
const int kFps = 30;

// Images (below the data file's directory) and the cells cut from them.
// resources/animation_images.txt lists the same images with their sizes:
// twice the cells' rectangles, because the player's sprites read a cell's
// rectangle in points and the game runs at content scale factor 2.
enum Cell { CellRoad, CellDash, CellTree, CellGlow };

ssbp::Project baseProject() {
    ssbp::Project p;
    p.images = {{"ss_game_road", "ss_game_road.png", 0, ss::SsTexWrapClamp, ss::SsTexFilterLinear},
                {"ss_game_parts", "ss_game_parts.png", 1, ss::SsTexWrapClamp, ss::SsTexFilterLinear}};
    p.cells = {{"road", 0, 0, 0, 320, 480, 0.0f, 0.0f},
               {"dash", 1, 0, 0, 16, 64, 0.0f, 0.0f},
               {"tree", 1, 32, 0, 64, 128, 0.0f, -0.5f},
               {"glow", 1, 128, 0, 128, 128, 0.0f, 0.0f}};
    return p;
}

enum Part { PartRoot, PartRoad, PartDash0, PartDash1, PartDash2, PartTreeLeft, PartTreeRight, PartGlow, PartCount };

std::vector<ss::PartEntry> roadParts() {
    auto part = [](const char* name, int index, int type, int blend) {
        ss::PartEntry e;
        e.name = name;
        e.index = int16_t(index);
        e.parentIndex = int16_t(index == 0 ? -1 : 0);
        e.type = int16_t(type);
        e.blendType = int16_t(blend);
        return e;
    };
    return {part("root", PartRoot, ss::SsPartTypeNull, ss::SsBlendMix),
            part("road", PartRoad, ss::SsPartTypeNormal, ss::SsBlendMix),
            part("dash_0", PartDash0, ss::SsPartTypeNormal, ss::SsBlendMix),
            part("dash_1", PartDash1, ss::SsPartTypeNormal, ss::SsBlendMix),
            part("dash_2", PartDash2, ss::SsPartTypeNormal, ss::SsBlendMix),
            part("tree_left", PartTreeLeft, ss::SsPartTypeNormal, ss::SsBlendMix),
            part("tree_right", PartTreeRight, ss::SsPartTypeNormal, ss::SsBlendMix),
            part("glow", PartGlow, ss::SsPartTypeNormal, ss::SsBlendAdd)};
}

std::vector<ss::PartDefaults> roadDefaults() {
    std::vector<ss::PartDefaults> d(PartCount);
    d[PartRoad].cellIndex = CellRoad;
    for (int k = PartDash0; k <= PartDash2; ++k) d[size_t(k)].cellIndex = CellDash;
    d[PartTreeLeft].cellIndex = CellTree;
    d[PartTreeRight].cellIndex = CellTree;
    d[PartGlow].cellIndex = CellGlow;
    d[PartGlow].positionY = -150.0f;
    d[PartGlow].scaleX = 2.5f;
    return d;
}

float fraction(float x) { return x - std::floor(x); }

// The horizon is at y 60, the car's bonnet at y -240 (the player stands at
// the centre of the 320x480 screen).
const float kHorizonY = 60.0f;
const float kNearY = -240.0f;

std::vector<ss::FramePartEntry> roadFrame(const RoadAnimation& a, int frame) {
    const float pass = float(frame) / float(a.frames);
    const float swing = a.sway * std::sin(pass * 6.2831853f);
    auto entry = [](int part) {
        ss::FramePartEntry e;
        e.partIndex = int16_t(part);
        return e;
    };
    std::vector<ss::FramePartEntry> out;
    out.push_back(entry(PartRoot));

    ss::FramePartEntry road = entry(PartRoad);
    if (a.sway != 0.0f) {
        road.flags = ss::PART_FLAG_POSITION_X;
        road.values.positionX = swing;
    }
    out.push_back(road);

    // Trees first, so the dashes and the glow draw over them.
    for (int side = 0; side < 2; ++side) {
        float u = fraction(pass * a.dashRuns + 0.5f * float(side));
        ss::FramePartEntry tree = entry(side == 0 ? PartTreeLeft : PartTreeRight);
        tree.flags = ss::PART_FLAG_POSITION_X | ss::PART_FLAG_POSITION_Y | ss::PART_FLAG_SCALE_X | ss::PART_FLAG_SCALE_Y;
        tree.values.positionX = swing * (1.0f - u) + (side == 0 ? -1.0f : 1.0f) * (30.0f + 200.0f * u);
        tree.values.positionY = kHorizonY + (kNearY - kHorizonY) * u;
        tree.values.scaleX = tree.values.scaleY = 0.2f + 1.8f * u;
        if (side == 1) tree.flags |= ss::PART_FLAG_FLIP_H;
        out.push_back(tree);
    }
    for (int k = 0; k < 3; ++k) {
        float u = fraction(pass * a.dashRuns + float(k) / 3.0f);
        ss::FramePartEntry dash = entry(PartDash0 + k);
        dash.flags = ss::PART_FLAG_POSITION_X | ss::PART_FLAG_POSITION_Y | ss::PART_FLAG_SCALE_X |
                     ss::PART_FLAG_SCALE_Y | ss::PART_FLAG_OPACITY;
        dash.values.positionX = swing * (1.0f - u);
        dash.values.positionY = kHorizonY + (kNearY - kHorizonY) * u;
        dash.values.scaleX = dash.values.scaleY = 0.1f + 1.4f * u;
        dash.values.opacity = uint16_t(60.0f + 195.0f * u);
        out.push_back(dash);
    }

    ss::FramePartEntry glow = entry(PartGlow);
    glow.flags = ss::PART_FLAG_OPACITY | ss::PART_FLAG_COLOR_BLEND;
    glow.values.opacity = uint16_t(170 + (frame % 2) * 10);  // a faint flicker
    glow.colorBlend.blendType = ss::SsBlendMul;
    glow.colorBlend.targetMask = ss::kColorTargetWholeQuad;
    ss::ColorBlendBlock::Corner c;
    c.rate = 1.0f;
    c.color = ss::colorFromARGB(a.glow);
    glow.colorBlend.corners.fill(c);
    out.push_back(glow);
    return out;
}

ssbp::Project standInProject() {
    ssbp::Project p = baseProject();
    for (const RoadAnimation& a : kRoadAnimations) {
        ssbp::Pack pack;
        pack.name = a.pack;
        pack.parts = roadParts();
        ssbp::Anime anime;
        anime.name = kAnimeName;
        anime.fps = kFps;
        anime.partDefaults = roadDefaults();
        for (int f = 0; f < a.frames; ++f) anime.frames.push_back(roadFrame(a, f));
        pack.animes.push_back(std::move(anime));
        p.packs.push_back(std::move(pack));
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ssbp_generate <output file>\n");
        return 2;
    }
    if (!ssbp::writeFile(argv[1], ssbp::write(standInProject()))) {
        std::fprintf(stderr, "ssbp_generate: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
