// The real platform: an SDL2 window, renderer and events, the first SDL joystick.
#pragma once

#include "platform/platform.h"
#include "platform/scaling.h"

#include <SDL2/SDL.h>

namespace platform {

class SdlPlatform : public Platform {
  public:
    SdlPlatform();
    ~SdlPlatform() override;

    uint32_t NowMs() override;
    void WaitUntil(uint32_t deadline) override;
    void CreateMainWindow(int clientWidth, int clientHeight) override;
    void DestroyMainWindow() override;
    void SetCaption(const std::string& utf8) override;
    void SetTopmost(bool on) override;
    void ShowMouseCursor(bool show) override;
    void GetOuterSize(int& width, int& height) override;
    void GetScreenSize(int& width, int& height) override;
    void GetWindowPosition(int& left, int& top) override;
    void MoveWindow(int left, int top) override;
    void SetClientSize(int width, int height) override;
    void CentreWindow() override;
    void SetNormalState() override;
    void SetFullScreenState() override;
    void Minimise() override;
    bool HasFocus() override;
    bool IsMinimised() override;
    void PumpEvents() override;
    std::vector<int> TakeMouseDowns() override;
    bool TakeCloseRequest() override;
    void DisableScreenSaver() override;
    void EnableScreenSaver() override;
    void DisableInputMethod() override;
    void OpenDisplay(DisplayMode mode) override;
    void CloseDisplay() override;
    bool DisplayOpen() override { return renderer_ != nullptr; }
    int DisplayBitsPerPixel() override { return mode_ == DisplayMode::FullScreen ? 16 : 32; }
    void Present(const Surface& frame, ColumnBand lit) override;
    int ReadKeyEvents(KeyEvent* out, int max) override { return keys_.Read(out, max); }
    void ReadKeyState(uint8_t state[256]) override;
    void FlushKeyboardBuffer() override { keys_.Flush(); }
    bool JoystickAttached() override;
    int JoystickButtonCount() override;
    bool ReadJoystick(PadRaw& out) override;
    void ShowErrorBox(const std::string& title, const std::string& message) override;

    // Tests: the SDL window, null before the window's state is first set.
    SDL_Window* WindowForTests() const { return window_; }

  private:
    void OpenFirstJoystick();
    void RealiseWindow(bool fullScreen);
    void PictureTexture(int width, int height);
    bool EnlargedTexture(int scale);
    void DoubledTexture(int width, int height);
    void PresentDoubled(const Surface& frame, ColumnBand lit, const ScalePlan& plan);
    void ClearAround(const SDL_Rect& picture);
    bool PresentToWindowSurface(const Surface& frame, ColumnBand lit);
    SDL_Rect UsableArea();

    // The window asked for; the SDL window exists once its state is first set.
    bool created_ = false;
    int clientW_ = 0, clientH_ = 0;
    std::string caption_;
    bool topmost_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr; // the picture, uploaded band by band
    int textureW_ = 0, textureH_ = 0;
    SDL_Texture* enlarged_ = nullptr; // the picture enlarged sharply, smoothed down from here
    int enlargedScale_ = 0;
    SDL_Texture* doubled_ = nullptr; // the picture at twice its size, doubled by our own loop
    int doubledW_ = 0, doubledH_ = 0;
    // SDL's software renderer draws into the window's own surface; pictures shown at their size or
    // doubled are written there directly. shownOn_ is the surface and shownRect_ the band's place
    // when all of the surface outside it was last painted black; a null shownOn_ asks for that again.
    bool softwareRenderer_ = false;
    SDL_Surface* shownOn_ = nullptr;
    SDL_Rect shownRect_{};
    // A doubled picture as last shown in full there, kept up to date where later ones differed.
    std::vector<uint32_t> previous32_;
    std::vector<uint16_t> previous16_;
    int previousW_ = 0, previousH_ = 0, previousBits_ = 0;
    SDL_Joystick* joystick_ = nullptr;
    DisplayMode mode_ = DisplayMode::Windowed;
    KeyboardBuffer keys_;
    std::vector<int> mouse_;
    std::vector<uint32_t> upload_;
    bool closeRequested_ = false;
    bool focused_ = true;
    // The usable area of the window's display as last read, and when.
    SDL_Rect usable_{};
    bool usableKnown_ = false;
    uint32_t usableReadMs_ = 0;
};

} // namespace platform
