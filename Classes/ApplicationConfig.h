#pragma once
// Screen size and DPI scales of the device, set once by the launch. Every
// scene copies the three DPI scales when it sets itself up and sizes its
// sprites by them.
#include <cstdint>

#include "Singleton.h"

class ApplicationConfig : public Singleton<ApplicationConfig> {
public:
    ApplicationConfig();
    virtual ~ApplicationConfig() = default;

    // The DPI scales to zero, the device flags to false, the reserved words to 0.
    void Init();

    void SetDpiScale(float scale, float scaleX, float scaleY);
    float GetDpiScale() const { return m_dpiScale; }
    float GetDpiScaleX() const { return m_dpiScaleX; }
    float GetDpiScaleY() const { return m_dpiScaleY; }

    // The scales fitted to the frame; kept for diagnostics, no scene reads them.
    void SetDpiScaleHard(float scale, float scaleX, float scaleY);
    float GetDpiScaleHard() const { return m_dpiScaleHard; }
    float GetDpiScaleHardX() const { return m_dpiScaleHardX; }
    float GetDpiScaleHardY() const { return m_dpiScaleHardY; }

    void SetScreenWidth(float width) { m_screenWidth = width; }
    void SetScreenHeight(float height) { m_screenHeight = height; }
    float GetScreenWidth() const { return m_screenWidth; }
    float GetScreenHeight() const { return m_screenHeight; }

    void SetRetinaDisplay(bool value) { m_retinaDisplay = value; }
    void SetSuperRetinaDisplay(bool value) { m_superRetinaDisplay = value; }
    void SetIsiPhone(bool value) { m_isiPhone = value; }
    void SetIsiPhoneX(bool value) { m_isiPhoneX = value; }
    void SetIsiPad(bool value) { m_isiPad = value; }

private:
    float m_dpiScale = 0.0f;
    float m_dpiScaleX = 0.0f;
    float m_dpiScaleY = 0.0f;
    float m_dpiScaleHard = 0.0f;
    float m_dpiScaleHardX = 0.0f;
    float m_dpiScaleHardY = 0.0f;
    bool m_retinaDisplay = false;
    bool m_superRetinaDisplay = false;
    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
    bool m_isiPhone = false;
    bool m_isiPad = false;
    bool m_isiPhoneX = false;
    int32_t m_reserved[4] = {};
};
