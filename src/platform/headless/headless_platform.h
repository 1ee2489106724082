// The in-memory platform for tests, benchmarks and tools: a virtual clock that waiting advances,
// scripted key, mouse and pad input, and captured frames.
#pragma once

#include "platform/platform.h"

#include <deque>
#include <functional>

namespace platform {

class HeadlessPlatform : public Platform {
  public:
    // --- What a test scripts.
    uint32_t Clock = 0;            // the virtual millisecond clock
    uint32_t ClockStepPerRead = 0; // added after every NowMs(), to model a clock that moves
    int ScreenWidth = 1920, ScreenHeight = 1080;
    int FrameWidth = 8, FrameHeight = 31; // window frame and caption around a shown window's client area
    bool Focus = true;
    bool PadAttached = false;
    int PadButtons = 0;
    bool PadAnswers = true;
    PadRaw Pad;
    // Called before each frame's events are pumped: the number of pumps so far.
    std::function<void(HeadlessPlatform&, int)> OnPump;
    // Called after each presented frame (LastFrame holds it when CaptureFrames is set).
    std::function<void(HeadlessPlatform&)> OnPresent;

    void PressKey(uint8_t code) { PushKey(code, true); }
    void ReleaseKey(uint8_t code) { PushKey(code, false); }
    void PushKey(uint8_t code, bool down);
    void Click(int button) { mouse_.push_back(button); }
    void RequestClose() { closeRequested_ = true; }

    // --- What a test reads back.
    struct WindowState {
        bool Created = false;
        bool Shown = false; // by SetNormalState or SetFullScreenState
        int ClientWidth = 0, ClientHeight = 0;
        int X = 0, Y = 0;
        std::string Caption;
        bool Topmost = false;
        bool CursorShown = true;
        bool FullScreen = false;
        bool Minimised = false;
    } Window;
    bool ScreenSaverDisabled = false;
    bool InputMethodDisabled = false;
    int PumpCount = 0;
    int PresentCount = 0;
    Surface LastFrame; // as shown: black outside the lit columns
    ColumnBand LastLit;
    bool CaptureFrames = true;
    std::vector<std::string> ErrorBoxes;
    // Every platform call that matters for ordering, by name.
    std::vector<std::string> Calls;

    // --- Platform.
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
    bool HasFocus() override { return Focus; }
    bool IsMinimised() override { return Window.Minimised; }
    void PumpEvents() override;
    std::vector<int> TakeMouseDowns() override;
    bool TakeCloseRequest() override;
    void DisableScreenSaver() override;
    void EnableScreenSaver() override;
    void DisableInputMethod() override;
    void OpenDisplay(DisplayMode mode) override;
    void CloseDisplay() override;
    bool DisplayOpen() override { return displayOpen_; }
    int DisplayBitsPerPixel() override { return mode_ == DisplayMode::FullScreen ? 16 : 32; }
    void Present(const Surface& frame, ColumnBand lit) override;
    int ReadKeyEvents(KeyEvent* out, int max) override { return keys_.Read(out, max); }
    void ReadKeyState(uint8_t state[256]) override;
    void FlushKeyboardBuffer() override { keys_.Flush(); }
    bool JoystickAttached() override { return PadAttached; }
    int JoystickButtonCount() override { return PadAttached ? PadButtons : 0; }
    bool ReadJoystick(PadRaw& out) override;
    void ShowErrorBox(const std::string& title, const std::string& message) override;

  private:
    KeyboardBuffer keys_;
    uint8_t keyState_[256] = {};
    std::vector<int> mouse_;
    bool closeRequested_ = false;
    bool displayOpen_ = false;
    DisplayMode mode_ = DisplayMode::Windowed;
};

} // namespace platform
