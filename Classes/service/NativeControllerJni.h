#pragma once
// The game's only way to ask the Java host activity for a platform service:
// each function calls the host class's static method of the same name.
//
// Every call is written to the platform trace as a "java" event with its
// method name and argument values, whether or not a JVM is there. When the
// JVM, the host class or the method is missing, the call does nothing, a
// query answers false and tamvoroUUID the empty string. Strings are UTF-8.
#include <string>

class NativeControllerJni {
public:
    // The host activity class, in JNI form (slashes). A placeholder under a
    // reserved example domain until the shipped host's name is settled.
    static constexpr const char* kDefaultHostClassName = "com/example/nightdrive/AppActivity";
    static void setHostClassName(const std::string& className);
    static const std::string& hostClassName();

    static void openURL(const char* url);
    static void lineDo(const char* text);
    static void lineDoImage(const char* imagePath);
    static void tweet(const char* text);
    static void tweet(const char* text, const char* imagePath);
    static std::string tamvoroUUID();
    static void firebaseEventContentSelect(const char* contentType, const char* itemId);
    static void firebaseEventLevel(long level, const char* character);
    static void firebaseEventTutorialBegin();
    static void firebaseEventTutorialComplete();
    static void firebaseEventSpendCurrency(const char* itemName, const char* currencyName, long value);
    static void bannerLoad();
    static void bannerSetVisible(int visible);
    static void interstitialLoad();
    static bool interstitialIsLoaded();
    static bool interstitialIsLoading();
    static void interstitialDisplay();
    static bool interstitialIsClose();
    static void movieRewardLoad();
    static bool movieRewardIsLoaded();
    static bool movieRewardIsLoading();
    static void movieRewardDisplay();
    static bool movieRewardIsClose();
    static bool movieRewardIsReward();
    static void exitAdDisplay();
    static void showConsentForm();
    static bool gdprIsEEArea();
};
