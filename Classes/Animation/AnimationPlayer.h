#pragma once
// The animation player: a node that shows one animation of a loaded data
// set, with one part sprite per part of the animation's pack.
//
//   ss::ResourceManager::getInstance()->addData("Animation/ss_game/ss_game_scene.ssbp",
//                                               ss::ResourceManager::s_null);
//   ss::Player* road = ss::Player::create(nullptr);   // the default manager
//   road->setData("ss_game_scene");
//   road->play("ss_game_scene/normal", 0, 0);         // loop for ever from frame 0
//   scene->addChild(road, 0);
//   road->setStep(0.3f);                              // the car slows down
//   road->animePause(); road->animeResume();
//   int passes = road->getLoopCount();
//
// Every engine frame the player advances a fractional frame counter by the
// frame time x the animation's frames per second x the step, wrapping at the
// end of the play range, then evaluates that frame: each part's values are
// decoded from the frame stream, laid onto its sprite (position, rotation,
// scale, anchor, colours, vertex offsets, UVs, flips, visibility), the part
// matrices are rebuilt where something changed, nested players of instance
// parts are set to their frame and effect parts drive their renderers.
// Halted and paused players still evaluate and draw their current frame.
#include <functional>
#include <string>
#include <vector>

#include "Animation/AnimeCache.h"
#include "Animation/CustomSprite.h"
#include "Animation/ResourceManager.h"
#include "engine/graphics/Sprite.h"

namespace ss {

// One user-data item of a frame, as handed to the user-data callback.
struct UserData {
    const char* partName = nullptr;  // points into the data set
    int frameNo = 0;
    int flags = 0;  // UserDataFlag bits
    int integer = 0;
    int rect[4] = {0, 0, 0, 0};
    int point[2] = {0, 0};
    const char* str = nullptr;  // points into the data set
    int strSize = 0;
};

// Packs with more parts than this were never meant for the player; they are
// played all the same (nothing here has a fixed size), with a warning.
constexpr int kPartVisibleMax = 511;

// Instance parts nest players: no tree goes deeper than this (the top player
// counts as 1) or holds more nested players than this; the parts past either
// bound are left empty, with a log line.
constexpr int kMaxInstanceDepth = 8;
constexpr int kMaxNestedPlayers = 256;

class Player : public engine::Sprite {
public:
    using UserDataCallback = std::function<void(Player*, const UserData*)>;
    using PlayEndCallback = std::function<void(Player*)>;

    // A new player scheduled for a per-frame update; null manager = the
    // default one (retained while the player lives).
    static Player* create(ResourceManager* manager = nullptr);
    ~Player() override;
    bool init() override;

    // ---- What the event scenes call --------------------------------------
    // Chooses the data set; logs "Not found data > %s" for an unknown key.
    void setData(const std::string& dataKey);
    // Plays "pack/animation" from startFrame; loop is the number of passes
    // to play (0 = endless). Resets the step to 1.
    void play(const std::string& animeName, int loop = 0, int startFrame = 0);
    void setStep(float step) { _step = step; }
    float getStep() const { return _step; }
    void animePause() { _isPausing = true; }
    void animeResume() { _isPausing = false; }
    void stop() { _isPlaying = false; }
    // Passes completed since play.
    int getLoopCount() const { return _loopCount; }
    // Pack name of the current animation, "" when none.
    const std::string& getPlayPackName() const;
    const std::string& getPlayAnimeName() const;
    // Tint of every part, 0..255 per channel.
    void setColor(int r, int g, int b);
    using engine::Sprite::setColor;
    void setContentScaleEneble(bool enabled) { _isContentScaleFactorAuto = enabled; }

    // ---- Inside the player and between players ---------------------------
    void play(AnimeRef* animeRef, int loop, int startFrame);
    void update(float dt) override;
    void updateFrame(float dt);
    void setFrame(int frameNo, float dt = 0.0f);
    void allocParts(int count, bool useCustomShader);
    void releaseParts();
    void setPartsParentage();
    void checkUserData(int frameNo);
    int getFrameNo() const { return static_cast<int>(_playingFrame); }
    void setFrameNo(int frameNo) { _playingFrame = static_cast<float>(frameNo); }
    float getPlayingFrame() const { return _playingFrame; }
    void setAlpha(int alpha) { _alpha = alpha; }
    void set_InstanceRotation(float x, float y, float z);
    void setStartFrame(int frame) { _startFrame = frame; }
    void setEndFrame(int frame) { _endFrame = frame; }
    // Set on the player and on every child.
    void setGlobalZOrder(float z) override;

    bool isPlaying() const { return _isPlaying; }
    bool isPausing() const { return _isPausing; }
    int getFps() const { return _fps; }
    int getWrapCount() const { return _seedOffset; }
    const std::string& getDataKey() const { return _currentdataKey; }
    ResourceSet* getResourceSet() const { return _currentRs; }
    AnimeRef* getAnimeRef() const { return _currentAnimeRef; }
    // One sprite per part, in part order.
    const std::vector<CustomSprite*>& getParts() const { return _parts; }
    CustomSprite* getPart(int index) const;
    // The player whose instance part this player shows, or null.
    Player* getParentPlayer() const { return _parentPlayer; }

    // Nothing in the game sets these; they are called per user-data item
    // of every frame the play passes, and when the last pass ends.
    void setUserDataCallback(UserDataCallback callback) { _userDataCallback = std::move(callback); }
    void setPlayEndCallback(PlayEndCallback callback) { _playEndCallback = std::move(callback); }

protected:
    Player() = default;

private:
    // The nested player of an instance part, or null when it cannot be made
    // (unknown animation, or one that would show itself).
    Player* createInstancePlayer(const std::string& animeKey);
    void setInstanceFrame(CustomSprite& sprite, const State& state, int frameNo, float dt);

    ResourceManager* _resourceManager = nullptr;  // retained
    ResourceSet* _currentRs = nullptr;
    std::string _currentdataKey;
    std::string _currentAnimename;
    AnimeRef* _currentAnimeRef = nullptr;
    std::vector<CustomSprite*> _parts;
    SsManager* _ssManager = nullptr;
    Player* _parentPlayer = nullptr;

    float _playingFrame = 0.0f;
    float _step = 1.0f;
    int _loop = 0;
    int _loopCount = 0;
    bool _isPlaying = false;
    bool _isPausing = false;
    bool _isPlayFirstUpdate = false;
    bool _isFirstFrame = false;
    // Nested players made under this top player since its parts were last set up.
    int _nestedPlayersMade = 0;
    // The data set the parts were set up for (its serial; 0 none): the sets
    // of one file share their animations, and a part's effect renderer and
    // nested player belong to one set.
    uint64_t _partsSet = 0;
    // The player's own flips the part matrices were last built with.
    bool _builtFlipX = false;
    bool _builtFlipY = false;
    bool _isContentScaleFactorAuto = false;
    int _alpha = 255;
    float _instanceRotationX = 0.0f, _instanceRotationY = 0.0f, _instanceRotationZ = 0.0f;
    int _fps = 0;
    int _col_r = 255, _col_g = 255, _col_b = 255;
    int _startFrame = -1;
    int _endFrame = -1;
    int _seedOffset = 0;  // the wrap counter
    UserDataCallback _userDataCallback;
    UserData _userData;
    PlayEndCallback _playEndCallback;

    // What a frame evaluation reads besides the frame data: while none of it
    // changes and the frame stays the one shown, evaluating it again would
    // set every part to what it already shows.
    struct Evaluation {
        const AnimeRef* anime = nullptr;
        const ResourceSet* resources = nullptr;
        int frameNo = -1;  // -1: nothing evaluated
        bool flipX = false, flipY = false;
        bool contentScaleAuto = false;
        float contentScale = 0.0f;
        int alpha = 0;
        int r = 0, g = 0, b = 0;
        float instanceRotationX = 0.0f, instanceRotationY = 0.0f, instanceRotationZ = 0.0f;
        bool operator==(const Evaluation& o) const;
    };
    Evaluation evaluationOf(int frameNo) const;
    // Whether the update must evaluate `frameNo`: it is not the frame shown,
    // something the evaluation reads changed, or a part moves with time
    // (effects, nested players) and so changes on every frame.
    bool needsEvaluation(int frameNo) const;
    Evaluation _shown;

    // The frames of the playing animation, decoded from its file with each
    // entry's part values: kept in the data set's frame cache, which every
    // player of the file shares, each the first time a player shows it. An
    // animation too large for the cache is decoded into the scratch frame
    // every time instead.
    struct DecodedFrames {
        const FrameCache* cache = nullptr;
        const AnimeEntry* anime = nullptr;
        FrameCache::Frames* frames = nullptr;  // null: the scratch frame
        size_t parts = 0;
        // Each frame's part matrices by part, kept the first time this
        // player shows the frame: they follow from the frame's values and
        // from the player's flips and instance rotation, the ones they were
        // made with.
        std::vector<uint8_t> matricesKept;  // a frame: whether its matrices are kept
        std::vector<engine::Mat4> matrices;
        bool matricesFlipX = false;
        bool matricesFlipY = false;
        float matricesRotationX = 0.0f;
        float matricesRotationY = 0.0f;
    };
    DecodedFrames _decoded;
    // A frame's entries and values, or false when it is not a frame of the animation.
    bool decodedFrame(const AnimeEntry& anime, int frameNo, const FramePartEntry*& entries, const PartValues*& values,
                      size_t& count);
    // The part matrices kept for a decoded frame, `parts` of them, with
    // `kept` telling whether they are filled in; null when the frame's are
    // not kept (an animation decoded into the scratch frame). Kept matrices
    // made with other flips or another instance rotation are dropped.
    engine::Mat4* keptMatrices(int frameNo, bool flipX, bool flipY, bool& kept);
    void forgetDecodedFrames() { _decoded = DecodedFrames(); }

    // Scratch of the frame evaluation, kept to spare allocations.
    std::vector<FramePartEntry> _frameEntries;
    std::vector<PartValues> _frameValues;
    std::vector<UserDataItem> _userDataItems;
};

}  // namespace ss
