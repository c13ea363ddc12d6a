// The save key setting: what NIGHTDRIVE_SAVE_KEY accepts, what it refuses,
// and that no key ever reaches the log.
#include "SaveTestSupport.h"

using SaveKey = SaveDirTest;

TEST_F(SaveKey, AcceptsOnlySixtyFiveLowercaseLettersOrDigits) {
    // With no setting the built-in key comes back; it is the fallback expected for every refused
    // value below.
    const std::string builtIn = ResolveSaveKey(nullptr);
    EXPECT_TRUE(IsValidSaveKey(builtIn));
    // 60 + 5 characters make 65, and the tail holds both ends of each allowed range: 0, 9, a and
    // z.
    const std::string good = std::string(60, 'k') + "09az5";
    struct Case {
        std::string value;
        bool accepted;
    } cases[] = {
        {good, true},
        {std::string(65, '7'), true},
        {"", false},
        {std::string(64, 'k'), false},
        {std::string(66, 'k'), false},
        {std::string(64, 'k') + "K", false},
        {std::string(64, 'k') + "-", false},
        {std::string(63, 'k') + "\xC3\xA9", false},  // 65 bytes, but not ASCII
        {std::string(64, 'k') + " ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared for each case, so an earlier refusal cannot pass for this one.
        engine::logcapture::clear();
        EXPECT_EQ(ResolveSaveKey(c.value.c_str()), c.accepted ? c.value : builtIn);
        EXPECT_EQ(logged("NIGHTDRIVE_SAVE_KEY refused"), !c.accepted);
        // Neither the key in use nor the refused text may appear in any entry.
        for (auto& e : engine::logcapture::entries()) {
            EXPECT_EQ(e.text.find(builtIn), std::string::npos);
            // An empty string is found in every text, so searching for it would always fail the
            // check.
            if (!c.value.empty()) {
                EXPECT_EQ(e.text.find(c.value), std::string::npos);
            }
        }
    }
}

TEST_F(SaveKey, FilesFollowTheKeyInTheEnvironment) {
    const Bytes data{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(data.data(), 8, path("a").c_str()));
    // The variable is read again after the first save, so the new key applies to the next file.
    // Both files hold the same data, which leaves the key as the only difference.
    setenv(kSaveKeyVariable, std::string(65, 'z').c_str(), 1);
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(data.data(), 8, path("b").c_str()));
    EXPECT_NE(readFile(path("a")), readFile(path("b")));

    // A refused value keeps the built-in key, and is said once, not at every save.
    setenv(kSaveKeyVariable, "Secret-Key", 1);
    engine::logcapture::clear();
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(data.data(), 8, path("c").c_str()));
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(data.data(), 8, path("c").c_str()));
    // Equal files also show that the stored form depends on nothing but data and key.
    EXPECT_EQ(readFile(path("a")), readFile(path("c")));
    // Counts all entries, so the two successful saves may not log anything of their own.
    EXPECT_EQ(engine::logcapture::entries().size(), 1u);
    EXPECT_FALSE(logged("Secret-Key"));
}
