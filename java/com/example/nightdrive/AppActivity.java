package com.example.nightdrive;

/**
 * Stand-in for the host activity: every static method the native library may
 * call, each noting its call with HostRecorder and answering queries from it.
 */
public final class AppActivity {
    private AppActivity() {}

    public static void openURL(String url) { HostRecorder.record(url); }
    public static void lineDo(String text) { HostRecorder.record(text); }
    public static void lineDoImage(String imagePath) { HostRecorder.record(imagePath); }
    public static void tweet(String text) { HostRecorder.record(text); }
    public static void tweet(String text, String imagePath) { HostRecorder.record(text, imagePath); }

    public static String tamvoroUUID() {
        HostRecorder.record();
        return HostRecorder.uuid();
    }

    public static void firebaseEventContentSelect(String contentType, String itemId) {
        HostRecorder.record(contentType, itemId);
    }
    public static void firebaseEventLevel(long level, String character) { HostRecorder.record(level, character); }
    public static void firebaseEventTutorialBegin() { HostRecorder.record(); }
    public static void firebaseEventTutorialComplete() { HostRecorder.record(); }
    public static void firebaseEventSpendCurrency(String itemName, String currencyName, long value) {
        HostRecorder.record(itemName, currencyName, value);
    }

    public static void bannerLoad() { HostRecorder.record(); }
    public static void bannerSetVisible(int visible) { HostRecorder.record(visible); }

    public static void interstitialLoad() { HostRecorder.record(); }
    public static boolean interstitialIsLoaded() { return HostRecorder.recordQuery(); }
    public static boolean interstitialIsLoading() { return HostRecorder.recordQuery(); }
    public static void interstitialDisplay() { HostRecorder.record(); }
    public static boolean interstitialIsClose() { return HostRecorder.recordQuery(); }

    public static void movieRewardLoad() { HostRecorder.record(); }
    public static boolean movieRewardIsLoaded() { return HostRecorder.recordQuery(); }
    public static boolean movieRewardIsLoading() { return HostRecorder.recordQuery(); }
    public static void movieRewardDisplay() { HostRecorder.record(); }
    public static boolean movieRewardIsClose() { return HostRecorder.recordQuery(); }
    public static boolean movieRewardIsReward() { return HostRecorder.recordQuery(); }

    public static void exitAdDisplay() { HostRecorder.record(); }
    public static void showConsentForm() { HostRecorder.record(); }
    public static boolean gdprIsEEArea() { return HostRecorder.recordQuery(); }
}
