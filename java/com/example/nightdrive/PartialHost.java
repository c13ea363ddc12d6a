package com.example.nightdrive;

/**
 * A host that lacks some methods (and has one with the wrong parameter type),
 * and one whose method throws: the bridge must skip the missing ones, answer
 * false, and carry no pending exception into its next call.
 */
public final class PartialHost {
    private PartialHost() {}

    // Present and well-formed.
    public static void openURL(String url) { HostRecorder.record(url); }
    public static void tweet(String text) { HostRecorder.record(text); }
    public static boolean gdprIsEEArea() { return HostRecorder.recordQuery(); }
    public static boolean movieRewardIsClose() { return HostRecorder.recordQuery(); }

    // Wrong parameter type: "(Z)V" where the library calls "(I)V".
    public static void bannerSetVisible(boolean visible) { HostRecorder.record(visible ? 1 : 0); }

    // Wrong result type: "()I" where the library calls "()Z".
    public static int interstitialIsClose() {
        HostRecorder.record();
        return 1;
    }

    // Throws instead of answering.
    public static boolean movieRewardIsLoaded() {
        HostRecorder.record();
        throw new IllegalStateException("advert service gone");
    }

    public static String tamvoroUUID() {
        HostRecorder.record();
        throw new IllegalStateException("no id");
    }

    // Missing: tweet(String, String), interstitialIsLoaded, lineDo, and the rest.
}
