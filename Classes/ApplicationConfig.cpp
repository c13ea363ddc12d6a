/*
 * Holds the device's scales and flags, storing what the setters are given without checking or
 * deriving anything.
 */
#include "ApplicationConfig.h"

ApplicationConfig::ApplicationConfig() { Init(); }

// Leaves the hard scales and the screen size as they are; on construction their member
// initialisers have already zeroed them.
void ApplicationConfig::Init() {
    m_dpiScale = 0.0f;
    m_dpiScaleX = 0.0f;
    m_dpiScaleY = 0.0f;
    m_retinaDisplay = false;
    m_superRetinaDisplay = false;
    m_isiPhone = false;
    m_isiPad = false;
    m_isiPhoneX = false;
    for (int32_t& word : m_reserved) word = 0;
}

void ApplicationConfig::SetDpiScale(float scale, float scaleX, float scaleY) {
    m_dpiScale = scale;
    m_dpiScaleX = scaleX;
    m_dpiScaleY = scaleY;
}

void ApplicationConfig::SetDpiScaleHard(float scale, float scaleX, float scaleY) {
    m_dpiScaleHard = scale;
    m_dpiScaleHardX = scaleX;
    m_dpiScaleHardY = scaleY;
}
