// Scenario runs of the nightdrive binary: a script is played against the
// host's demo game (or the game itself) and the trace, the output and the
// exit status are checked.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> trace;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

// A temporary directory per run, removed afterwards.
class Scratch {
public:
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "nightdrive-host-XXXXXX").string();
        if (mkdtemp(tmpl.data())) _dir = tmpl;
    }
    ~Scratch() {
        std::error_code ec;
        if (!_dir.empty()) fs::remove_all(_dir, ec);
    }
    const fs::path& dir() const { return _dir; }

private:
    fs::path _dir;
};

// Runs the binary with `args` ("{dir}" is the scratch directory), standard
// input from `stdinFile` (or /dev/null) and `env` added to the environment.
// Standard output goes to {dir}/stdout, or to `stdoutFile`.
HostRun spawnHost(const Scratch& scratch, const std::vector<std::string>& args, const std::string& stdinFile = "",
              const std::vector<std::string>& env = {}, const char* binary = NIGHTDRIVE_HOST_BINARY,
              const std::string& stdoutFile = "") {
    const std::string dir = scratch.dir().string();
    std::vector<std::string> argv = {binary};
    for (const std::string& a : args) argv.push_back(replaceAll(a, "{dir}", dir));
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.push_back(*e);
    for (const std::string& e : env) envs.push_back(replaceAll(e, "{dir}", dir));
    std::vector<char*> cenv;
    for (std::string& e : envs) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const std::string in = stdinFile.empty() ? "/dev/null" : replaceAll(stdinFile, "{dir}", dir);
    const std::string out = dir + "/stdout", err = dir + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    const std::string outTo = stdoutFile.empty() ? out : stdoutFile;
    posix_spawn_file_actions_addopen(&actions, 1, outTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    HostRun run;
    int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        run.err = "posix_spawn failed";
        return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(out);
    run.err = readFile(err);
    run.trace = lines(readFile(scratch.dir() / "trace.jsonl"));
    return run;
}

// `expected` appear in `actual` in this order (other lines may come between).
void expectInOrder(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                   const std::string& what) {
    size_t at = 0;
    for (const std::string& e : expected) {
        while (at < actual.size() && actual[at].find(e) == std::string::npos) ++at;
        ASSERT_LT(at, actual.size()) << what << " lacks, in order: " << e;
        ++at;
    }
}

struct Scenario {
    std::string name;
    std::string script;  // written to {dir}/play.txt
    std::vector<std::string> args;
    int status = 0;
    std::vector<std::string> trace;  // parts of trace lines, in order
    std::vector<std::string> out;    // parts of output lines, in order
    std::vector<std::string> err;    // parts of error lines, in order
    std::vector<std::string> env = {};
    bool scriptOnStdin = false;
    std::string createdDir = "";  // must exist afterwards
    const char* binary = NIGHTDRIVE_HOST_BINARY;  // the demo host, or the host on the game
    std::string rerun = "";                   // a second script, played on the same directory
    std::vector<std::string> rerunTrace = {};  // parts of its trace lines, in order
    std::vector<std::string> rerunScenes = {};  // its scene events' names, exactly
};

// The names of the scene events of a trace, in order.
std::vector<std::string> sceneNames(const std::vector<std::string>& trace) {
    const std::regex scene(R"re("ev":"scene","name":"([^"]*)")re");
    std::vector<std::string> names;
    std::smatch m;
    for (const std::string& l : trace)
        if (std::regex_search(l, m, scene)) names.push_back(m[1]);
    return names;
}

const std::string kPlay =
    "# The player waits for the title's prompt, sends the app to the background\n"
    "# for a while, comes back and starts; the road's lines appear; the back\n"
    "# key returns to the title.\n"
    "wait-scene DemoTitleScene\n"
    "wait-tag 3\n"
    "background\n"
    "wait 5          # nothing moves in the background\n"
    "foreground\n"
    "tap-tag 1\n"
    "wait-scene DemoRoadScene\n"
    "wait 2.5\n"
    "dump\n"
    "key back\n"
    "frames 1\n"
    "wait-scene DemoTitleScene\n";

const std::vector<std::string> kTraceArgs = {"--script", "{dir}/play.txt", "--save-dir", "{dir}/save", "--trace",
                                             "{dir}/trace.jsonl"};

std::vector<std::string> withTrace(std::vector<std::string> extra) {
    std::vector<std::string> a = kTraceArgs;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

const Scenario kScenarios[] = {
    {"demo play",
     kPlay,
     kTraceArgs,
     0,
     {R"({"frame":0,"t":0,"ev":"label","text":"夜の山道"})",
      R"({"frame":0,"t":0,"ev":"label","text":"ボタンを押して出発"})",
      R"({"frame":1,"t":0.0166666675,"ev":"music","op":"play","file":"Sound/demo_title.mp3","loop":true})",
      R"({"frame":1,"t":0.0166666675,"ev":"scene","name":"DemoTitleScene"})",
      R"({"frame":31,"t":0.516666694,"ev":"music","op":"pause","file":"Sound/demo_title.mp3","loop":true})",
      R"({"frame":31,"t":0.516666694,"ev":"effect","op":"pauseAll","file":null})",
      R"({"frame":31,"t":0.516666694,"ev":"music","op":"resume","file":"Sound/demo_title.mp3","loop":true})",
      // the tap on the button's centre, in the frame the prompt showed: the background stopped the clock
      R"({"frame":31,"t":0.516666694,"ev":"tap","x":160,"y":120})",
      R"({"frame":32,"t":0.533333361,"ev":"effect","op":"play","file":"Sound/decide3.mp3"})",
      // delivered in frame 32; the fade of 0.5 s ends 30 frames later
      R"({"frame":62,"t":1.03333339,"ev":"scene","name":"DemoRoadScene"})",
      // the road's lines, 1 s and 2 s after the road scene was entered
      R"({"frame":92,"t":1.53333341,"ev":"label","text":"ヘッドライトが闇を照らす。"})",
      R"({"frame":152,"t":2.53333347,"ev":"label","text":"決して車を止めてはいけない。"})",
      // the back key, delivered in frame 213, starts the fade: the title is entered at once, runs 30 frames later
      R"({"frame":213,"t":3.55000019,"ev":"music","op":"play","file":"Sound/demo_title.mp3","loop":true})",
      R"({"frame":243,"t":4.05000021,"ev":"scene","name":"DemoTitleScene"})"},
     {"Scene tag=-1 pos=(0,0) visible opacity=255", "  DemoRoadScene tag=-1 pos=(0,0) visible opacity=255",
      "    Label tag=10 pos=(160,240) visible opacity=255 text=\"決して車を止めてはいけない。\""},
     {}},
    {"script on standard input, trace on standard output",
     "frames 2\ndump\n",
     {"--script", "-", "--trace", "-", "--save-dir", "{dir}/save"},
     0,
     {},
     {R"({"frame":1,"t":0.0166666675,"ev":"scene","name":"DemoTitleScene"})", "  DemoTitleScene tag=-1",
      "    Sprite tag=-1 pos=(160,240) visible opacity=80 image=\"Default@2x.png\"",
      "    Label tag=3 pos=(160,200) hidden opacity=255 text=\"ボタンを押して出発\"",
      "    LayerColor tag=1 pos=(100,100) visible opacity=255"},
     {},
     {},
     true},
    {"assets without the game's files: the engine's reports reach the trace",
     "frames 1\n",
     withTrace({"--assets", "{dir}"}),
     0,
     {R"({"frame":0,"t":0,"ev":"log","text":"TextureCache: cannot find image file Default@2x.png"})",
      R"("ev":"scene","name":"DemoTitleScene")"},
     {},
     {}},
    {"a wait that times out",
     "wait-tag 3\n\nwait-scene Nowhere 2\nframes 1\n",
     kTraceArgs,
     1,
     {R"("ev":"scene","name":"DemoTitleScene")"},
     {},
     {"nightdrive: script line 3: wait-scene Nowhere 2: timed out after 2 s (the running scene is DemoTitleScene)"}},
    {"tap-tag with no such node",
     "frames 1\ntap-tag 42\n",
     kTraceArgs,
     1,
     {},
     {},
     {"nightdrive: script line 2: tap-tag 42: no visible node with tag 42 (the running scene is DemoTitleScene)"}},
    {"an unknown command stops the script before it runs",
     "frames 1\n# fine so far\nhonk twice\n",
     kTraceArgs,
     2,
     {},
     {},
     {"nightdrive: script {dir}/play.txt, line 3: unknown command \"honk\""}},
    {"a script that is a directory",
     "",
     {"--script", "{dir}", "--save-dir", "{dir}/save"},
     2,
     {},
     {},
     {"nightdrive: cannot read the script {dir}"}},
    {"a bad frame size", "quit\n", withTrace({"--frame", "640"}), 2, {}, {}, {"--frame wants WxH", "--help"}},
    {"an unknown option", "quit\n", withTrace({"--fast"}), 2, {}, {}, {"nightdrive: unknown option --fast"}},
    {"a missing assets directory",
     "quit\n",
     withTrace({"--assets", "{dir}/none"}),
     2,
     {},
     {},
     {"--assets {dir}/none is not a directory"}},
    {"a save directory under a file",
     "quit\n",
     {"--script", "{dir}/play.txt", "--save-dir", "{dir}/play.txt/save"},
     2,
     {},
     {},
     {"save directory: {dir}/play.txt exists and is not a directory"}},
    {"no script and no terminal", "", {"--save-dir", "{dir}/save"}, 2, {}, {}, {"not a terminal", "usage: nightdrive"}},
    {"the default save directory is made",
     "quit\n",
     {"--script", "{dir}/play.txt"},
     0,
     {},
     {},
     {},
     {"XDG_DATA_HOME={dir}/xdg"},
     false,
     "xdg/nightdrive"},
    {"the game boots through its entry and launch",
     "frames 2\n",
     kTraceArgs,
     0,
     {R"("ev":"log","text":"m_dpi_scale = 2.000000¥n")", R"({"frame":1,"t":0.0166666675,"ev":"scene","name":"LogoScene"})"},
     {},
     {},
     {},
     false,
     "",
     NIGHTDRIVE_GAME_BINARY},
    {"the front end from a fresh start, then the next start",
     "# A first start: the logo leads to the text-speed choice; the player tries\n"
     "# a faster speed and confirms it; the intro plays, the player taps at\n"
     "# its two text-end marks (tag 5), and at its end the title opens.\n"
     "wait-scene LogoScene\n"
     "wait-scene ConfigScene\n"
     "wait-tag 10\n"
     "tap-tag 8\n"
     "frames 10\n"
     "tap-tag 10\n"
     "wait-scene IntroScene\n"
     "wait-tag 5\n"
     "tap 160 200\n"
     "frames 2\n"
     "wait-tag 5\n"
     "tap 160 200\n"
     "wait-scene TitleScene\n",
     kTraceArgs,
     0,
     {R"({"frame":1,"t":0.0166666675,"ev":"scene","name":"LogoScene"})", R"("ev":"scene","name":"ConfigScene")",
      R"("ev":"effect","op":"play","file":"Sound/decide.mp3")", R"("ev":"scene","name":"IntroScene")",
      R"("ev":"music","op":"play","file":"Sound/bgm_title.mp3","loop":true)", R"("ev":"scene","name":"TitleScene")"},
     {},
     {},
     {},
     false,
     "",
     NIGHTDRIVE_GAME_BINARY,
     "# The next start: the speed is chosen and the intro seen, so the logo\n"
     "# loads the maker's page, waits for it and goes straight to the title.\n"
     "wait-scene TitleScene\n",
     {R"("ev":"web","op":"load","url":"https://example.com/app/production/horror/index.php?app_id=68")"},
     {"LogoScene", "TitleScene"}},
    {"the help", "", {"--help"}, 0, {}, {"usage: nightdrive", "--video ANSWER", "Keys in the terminal:", "Script commands"}, {}},
    {"the version and the resources found", "", {"--version"}, 0, {}, {"nightdrive " NIGHTDRIVE_PROJECT_VERSION, "resources: /"}, {}},
    {"dumping a missing save file",
     "",
     {"--dump-save", "{dir}/PlayLayer_0"},
     1,
     {},
     {},
     {"cannot dump {dir}/PlayLayer_0: no such file"}},
};

TEST(HostScenario, ScriptsTracesAndExitStatuses) {
    const std::regex traceLine(R"re(^\{"frame":\d+,"t":[-0-9.e]+,"ev":"(scene|label|music|effect|message|java|web|tap|log)".*\}$)re");
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        Scratch scratch;
        ASSERT_FALSE(scratch.dir().empty());
        const std::string dir = scratch.dir().string();
        if (!s.script.empty()) std::ofstream(scratch.dir() / "play.txt") << s.script;
        HostRun run = spawnHost(scratch, s.args, s.scriptOnStdin ? "{dir}/play.txt" : "", s.env, s.binary);
        EXPECT_EQ(run.status, s.status) << run.err;
        auto expand = [&](std::vector<std::string> v) {
            for (std::string& x : v) x = replaceAll(x, "{dir}", dir);
            return v;
        };
        expectInOrder(run.trace, s.trace, "the trace");
        expectInOrder(lines(run.out), expand(s.out), "the output");
        expectInOrder(lines(run.err), expand(s.err), "the errors");
        for (const std::string& l : run.trace) EXPECT_TRUE(std::regex_match(l, traceLine)) << l;
        if (!s.createdDir.empty()) {
            EXPECT_TRUE(fs::is_directory(scratch.dir() / s.createdDir));
        }
        if (s.status == 0) {
            EXPECT_EQ(run.err, "");
        }
        if (s.rerun.empty()) continue;
        std::ofstream(scratch.dir() / "play.txt") << s.rerun;
        HostRun again = spawnHost(scratch, s.args, "", s.env, s.binary);
        EXPECT_EQ(again.status, 0) << again.err;
        expectInOrder(again.trace, s.rerunTrace, "the second run's trace");
        EXPECT_EQ(sceneNames(again.trace), s.rerunScenes);
    }
}

TEST(HostScenario, AutotapTapsWhileLaterCommandsStepUntilItIsTurnedOff) {
    // A reading finger on the title: it taps the start button every 0.25 s
    // of game time while the script waits for the road, through frames and
    // waits, and stops at "autotap off"; a plain tap still goes through.
    Scratch scratch;
    std::ofstream(scratch.dir() / "play.txt") << "wait-scene DemoTitleScene\n"
                                                  "autotap 160 120 0.25\n"
                                                  "wait-scene DemoRoadScene\n"
                                                  "frames 30\n"
                                                  "wait 0.5\n"
                                                  "autotap off\n"
                                                  "wait 2\n"
                                                  "tap 10 10\n"
                                                  "frames 1\n";
    HostRun run = spawnHost(scratch, kTraceArgs);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> taps;
    for (const std::string& l : run.trace)
        if (l.find(R"("ev":"tap")") != std::string::npos) taps.push_back(l);
    // The first tap 0.25 s (15 frames) after the command, in frame 16; the
    // button's fade takes 0.5 s, then 30 frames and 0.5 s more: 1.75 s of
    // tapping in all, 7 taps, then the plain one.
    ASSERT_EQ(taps.size(), 8u);
    EXPECT_NE(taps[0].find(R"({"frame":16,"t":0.266666681,"ev":"tap","x":160,"y":120})"), std::string::npos) << taps[0];
    EXPECT_NE(taps[1].find(R"("frame":31,)"), std::string::npos) << taps[1];
    EXPECT_NE(taps[7].find(R"("x":10,"y":10)"), std::string::npos) << taps[7];
    expectInOrder(run.trace, {R"("ev":"effect","op":"play","file":"Sound/decide3.mp3")", R"("ev":"scene","name":"DemoRoadScene")"},
                  "the trace");
}

TEST(HostScenario, TheSameScriptAndSeedGiveTheSameTrace) {
    // Two plays of the same script with the same seed: byte-identical traces.
    std::string traces[2];
    for (std::string& trace : traces) {
        Scratch scratch;
        std::ofstream(scratch.dir() / "play.txt") << kPlay;
        HostRun run = spawnHost(scratch, withTrace({"--seed", "7"}));
        ASSERT_EQ(run.status, 0) << run.err;
        trace = readFile(scratch.dir() / "trace.jsonl");
    }
    EXPECT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace

namespace {

// A trace's log lines that say an asset was not found.
std::vector<std::string> missingAssets(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const std::string& l : trace)
        if (l.find("\"ev\":\"log\"") != std::string::npos &&
            (l.find("cannot find") != std::string::npos || l.find("not found") != std::string::npos))
            out.push_back(l);
    return out;
}

}  // namespace

// The player points --assets at the generated resources by a path relative to
// the working directory: the game finds its sheets and images there.
TEST(HostScenario, ARelativeAssetsDirectoryIsFound) {
    const fs::path resources = fs::path(NIGHTDRIVE_GAME_BINARY).parent_path().parent_path() / "resources";
    ASSERT_TRUE(fs::is_directory(resources));
    const std::string relative = fs::relative(resources, fs::current_path()).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative[0], '/');
    for (const std::string& assets : {relative, fs::absolute(resources).string()}) {
        SCOPED_TRACE(assets);
        Scratch scratch;
        std::ofstream(scratch.dir() / "play.txt") << "wait-scene ConfigScene\nwait-tag 10\nframes 5\n";
        HostRun run = spawnHost(scratch, withTrace({"--assets", assets}), "", {}, NIGHTDRIVE_GAME_BINARY);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(missingAssets(run.trace), std::vector<std::string>{});
    }
}

// Faults of the host's own input and output: a script that never ends (or
// is far too long for one), a trace or standard output that cannot be
// written whole, and a reading finger too fast to be a finger. Each is
// said once, with its exit status.
TEST(HostScenario, HostFaultsAreSaidWithTheirExitStatus) {
    // A comment line, then "frames 1": the script's last 10 bytes.
    const std::string comments((4 << 20) - 10, '#');
    struct Case {
        std::string name;
        std::string script;  // written to {dir}/play.txt
        std::vector<std::string> args;
        std::string stdinFile;
        std::string stdoutFile;
        int status;
        std::string said;  // a part of the error output
    } cases[] = {
        {"a script from a device that never ends", "", {"--script", "/dev/zero", "--save-dir", "{dir}/save"}, "", "",
         2, "nightdrive: script /dev/zero, it is longer than 4 MiB"},
        {"standard input that never ends", "", {"--script", "-", "--save-dir", "{dir}/save"}, "/dev/zero", "", 2,
         "nightdrive: script (standard input), it is longer than 4 MiB"},
        {"a script one byte over the limit", comments + "#\nframes 1\n", kTraceArgs, "", "", 2,
         "nightdrive: script {dir}/play.txt, it is longer than 4 MiB"},
        {"a script of 4 MiB, the limit", comments + "\nframes 1\n", kTraceArgs, "", "", 0, ""},
        {"a trace on a full disk", "frames 2\n", {"--script", "{dir}/play.txt", "--save-dir", "{dir}/save", "--trace", "/dev/full"},
         "", "", 1, "nightdrive: writing the trace /dev/full failed (No space left on device): the trace is cut short"},
        {"a trace on a full standard output", "frames 2\n", {"--script", "{dir}/play.txt", "--save-dir", "{dir}/save", "--trace", "-"},
         "", "/dev/full", 1, "nightdrive: writing the trace - failed (No space left on device)"},
        {"a dump on a full standard output", "frames 2\ndump\nframes 1\n", kTraceArgs, "", "/dev/full", 1,
         "nightdrive: script line 2: dump: writing standard output failed (No space left on device)"},
        {"a screen on a full standard output", "frames 2\nscreen 40x6\n", kTraceArgs, "", "/dev/full", 1,
         "nightdrive: script line 2: screen 40x6: writing standard output failed (No space left on device)"},
        {"the help on a full standard output", "", {"--help"}, "", "/dev/full", 1,
         "nightdrive: writing standard output failed (No space left on device)"},
        {"the version on a full standard output", "", {"--version"}, "", "/dev/full", 1,
         "nightdrive: writing standard output failed (No space left on device)"},
        {"a finger faster than a frame", "frames 1\nautotap 160 240 1e-12\nframes 60\n", kTraceArgs, "", "", 2,
         "nightdrive: script {dir}/play.txt, line 2: \"autotap 160 240 1e-12\": usage: autotap X Y EVERY (EVERY one "
         "frame, 0.0167 seconds, or more)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        if (!c.script.empty()) std::ofstream(scratch.dir() / "play.txt") << c.script;
        HostRun run = spawnHost(scratch, c.args, c.stdinFile, {}, NIGHTDRIVE_HOST_BINARY, c.stdoutFile);
        EXPECT_EQ(run.status, c.status) << run.err.substr(0, 300);
        if (c.said.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(replaceAll(c.said, "{dir}", scratch.dir().string())), std::string::npos) << run.err;
            long messages = 0;
            for (const std::string& l : lines(run.err)) messages += l.rfind("nightdrive: ", 0) == 0;
            EXPECT_EQ(messages, 1) << run.err.substr(0, 600);
        }
    }
}

// A script line of a megabyte that is not a command: the message names the
// line and quotes only its start.
TEST(HostScenario, ABadLongLineIsQuotedShort) {
    struct Case {
        std::string line;
        std::string said;
    } cases[] = {
        {"frames " + std::string(1 << 20, '9'), "line 2: \"frames 99999"},
        {std::string(1 << 20, 'h'), "line 2: unknown command \"hhhh"},
        {"wait-scene " + std::string(1 << 20, 'S') + " 2 3", "line 2: \"wait-scene SSSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        Scratch scratch;
        std::ofstream(scratch.dir() / "play.txt") << "frames 1\n" << c.line << "\n";
        HostRun run = spawnHost(scratch, kTraceArgs);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err.substr(0, 300);
        EXPECT_NE(run.err.find("(" + std::to_string(c.line.size()) + " bytes)"), std::string::npos);
        EXPECT_LT(run.err.size(), 400u);
    }
}

// The player starts the game in a terminal, without --video: the stand-in
// for the Java host is there (the game's first call to it finds a host, so
// no "no Java VM" line), a rewarded video would be watched; q quits.
TEST(HostScenario, InTheTerminalARewardedVideoCanBeWatchedByDefault) {
    Scratch scratch;
    const std::string dir = scratch.dir().string();
    const std::string trace = dir + "/trace.jsonl";
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm", 0);  // a terminal names its kind
        execl(NIGHTDRIVE_GAME_BINARY, NIGHTDRIVE_GAME_BINARY, "--seed", "1", "--save-dir", (dir + "/save").c_str(),
              "--trace", trace.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first start asks for a rewarded video at once; the game runs in
    // real time, so wait for the call (the terminal's output is drained
    // meanwhile, so that drawing never blocks).
    bool asked = false;
    char buf[4096];
    for (int polls = 0; polls < 3000 && !asked; ++polls) {
        pollfd p{terminal, POLLIN, 0};
        if (poll(&p, 1, 10) > 0 && read(terminal, buf, sizeof buf) <= 0) break;
        asked = readFile(trace).find(R"("ev":"java","method":"movieRewardLoad")") != std::string::npos;
    }
    EXPECT_TRUE(asked);
    ASSERT_EQ(write(terminal, "q\n", 2), 2);
    int status = 0;
    bool reaped = false;
    while (!reaped) {
        pollfd p{terminal, POLLIN, 0};
        if (poll(&p, 1, 100) > 0 && read(terminal, buf, sizeof buf) <= 0) break;
        reaped = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!reaped) waitpid(pid, &status, 0);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readFile(trace).find("no Java VM"), std::string::npos);
}
