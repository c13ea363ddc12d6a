package com.example.nightdrive;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Notes every static call that the native library makes into a stand-in host
 * class, with the exact method name and descriptor the JVM resolved, and the
 * argument values as they arrived. Answers the boolean queries from a table
 * the test fills in (false by default).
 *
 * Arguments are described in a form a test can compare as plain ASCII:
 * a string as "\"...\"" with every character outside printable ASCII (and the
 * quote and backslash) written as a UTF-16 escape, an int as "int:N", a long
 * as "long:N", a null as "null".
 */
public final class HostRecorder {
    private static final class Call {
        final String className;
        final String method;
        final String descriptor;
        final String args;

        Call(String className, String method, String descriptor, String args) {
            this.className = className;
            this.method = method;
            this.descriptor = descriptor;
            this.args = args;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final Map<String, Boolean> answers = new HashMap<>();
    private static String uuid = null;

    private HostRecorder() {}

    /** Called by a host method with its own arguments. */
    static synchronized void record(Object... args) {
        note(args);
    }

    /** Called by a boolean host method: notes the call and returns its answer (false unless set). */
    static synchronized boolean recordQuery() {
        Boolean value = answers.get(note(new Object[0]).method);
        return value != null && value;
    }

    // Frames: note, record or recordQuery, then the host method.
    private static Call note(Object[] args) {
        StackWalker.StackFrame caller =
                StackWalker.getInstance().walk(frames -> frames.skip(2).findFirst()).orElseThrow();
        StringBuilder described = new StringBuilder();
        for (int i = 0; i < args.length; i++) {
            if (i > 0) described.append(", ");
            described.append(describe(args[i]));
        }
        Call call = new Call(caller.getClassName(), caller.getMethodName(), caller.getDescriptor(),
                described.toString());
        calls.add(call);
        return call;
    }

    static synchronized String uuid() {
        return uuid;
    }

    private static String describe(Object value) {
        if (value == null) return "null";
        if (value instanceof Integer) return "int:" + value;
        if (value instanceof Long) return "long:" + value;
        String s = (String) value;
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
                out.append(c);
            } else {
                out.append(String.format("\\u%04x", (int) c));
            }
        }
        return out.append('"').toString();
    }

    // What the tests read and set.

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        uuid = null;
    }

    /** Forgets the calls, keeps the answers. */
    public static synchronized void clearCalls() {
        calls.clear();
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized String className(int i) {
        return calls.get(i).className;
    }

    public static synchronized String method(int i) {
        return calls.get(i).method;
    }

    public static synchronized String descriptor(int i) {
        return calls.get(i).descriptor;
    }

    public static synchronized String args(int i) {
        return calls.get(i).args;
    }

    public static synchronized void setAnswer(String method, boolean value) {
        answers.put(method, value);
    }

    public static synchronized void setUuid(String value) {
        uuid = value;
    }
}
