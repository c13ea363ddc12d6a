/*
 * Hands the text or the image path unchanged to its static JNI bridge function.
 */
#include "service/LineInterface_Android.h"

#include "service/NativeControllerJni.h"

void LineInterface_Android::Do(const char* text) { NativeControllerJni::lineDo(text); }
void LineInterface_Android::DoImage(const char* imagePath) { NativeControllerJni::lineDoImage(imagePath); }
