// The one seam between the game and the operating system. The game installs one implementation
// at start-up (SDL2 for players, headless for tests and tools) and reaches it through Plat().
#pragma once

#include "platform/keyboard_buffer.h"
#include "platform/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Raw joystick reading: axes on 0..65535 (centre 32767), button bits (bit 0 = button 1).
struct PadRaw {
    uint32_t X = 32767;
    uint32_t Y = 32767;
    uint32_t Buttons = 0;
};

enum class DisplayMode { Windowed, FullScreen };

class Platform {
  public:
    virtual ~Platform() = default;

    // --- Clock: a monotonic millisecond counter that wraps at 32 bits.
    virtual uint32_t NowMs() = 0;
    // Returns once NowMs() has reached deadline (compared across the wrap).
    virtual void WaitUntil(uint32_t deadline) = 0;

    // --- The window (FrmMain with its drawing area). It appears on the screen once its state is
    // set (SetNormalState or SetFullScreenState), so that it shows in its mode from the start.
    virtual void CreateMainWindow(int clientWidth, int clientHeight) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual void SetCaption(const std::string& utf8) = 0;
    virtual void SetTopmost(bool on) = 0;
    virtual void ShowMouseCursor(bool show) = 0;
    // Outer size (client plus frame) and the usable screen area, in pixels.
    virtual void GetOuterSize(int& width, int& height) = 0;
    virtual void GetScreenSize(int& width, int& height) = 0;
    // The outer frame's top-left corner, relative to the usable screen area.
    virtual void GetWindowPosition(int& left, int& top) = 0;
    virtual void MoveWindow(int left, int top) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void CentreWindow() = 0;
    virtual void SetNormalState() = 0;
    virtual void SetFullScreenState() = 0;
    virtual void Minimise() = 0;
    virtual bool HasFocus() = 0;
    virtual bool IsMinimised() = 0;
    // Processes pending window and input events once.
    virtual void PumpEvents() = 0;
    // Mouse buttons pressed since the last call (1 left, 2 right, 3 any other), in order.
    virtual std::vector<int> TakeMouseDowns() = 0;
    // True once the window was closed from its frame; cleared by the call.
    virtual bool TakeCloseRequest() = 0;

    // --- System settings held while the game runs.
    virtual void DisableScreenSaver() = 0;
    virtual void EnableScreenSaver() = 0;
    virtual void DisableInputMethod() = 0;

    // --- Display: the picture shown each frame.
    virtual void OpenDisplay(DisplayMode mode) = 0;
    virtual void CloseDisplay() = 0;
    virtual bool DisplayOpen() = 0;
    // 32 in a window, 16 in full screen.
    virtual int DisplayBitsPerPixel() = 0;
    // Shows the surface: scaled to the client area in a window; in full screen the 640 x 480
    // picture scaled with its aspect kept, with black bars. Only the columns lit may hold anything
    // but black: the others are neither read nor shown.
    virtual void Present(const Surface& frame, ColumnBand lit) = 0;

    // --- Keyboard: buffered events in the game's scan codes and the key-state snapshot.
    // Copies at most max buffered events in arrival order; returns how many.
    virtual int ReadKeyEvents(KeyEvent* out, int max) = 0;
    // 256 entries, 0x80 set for a key that is down.
    virtual void ReadKeyState(uint8_t state[256]) = 0;
    virtual void FlushKeyboardBuffer() = 0;

    // --- Joystick: the first one attached.
    virtual bool JoystickAttached() = 0;
    virtual int JoystickButtonCount() = 0;
    // False when the joystick does not answer.
    virtual bool ReadJoystick(PadRaw& out) = 0;

    // --- Failure: shows a message box where a display exists.
    virtual void ShowErrorBox(const std::string& title, const std::string& message) = 0;
};

// The installed implementation. Install once at start-up (tests install a headless one).
Platform& Plat();
void InstallPlatform(Platform* p);
bool PlatformInstalled();

// The one door for fatal errors: one line on stderr naming what failed, a message box where
// a display exists, then exit with status 1.
[[noreturn]] void Fatal(const std::string& what);

// Tests replace the exit with a throw so that a fatal path can be checked in-process.
struct FatalError {
    std::string What;
};
void SetFatalThrowsForTests(bool throws);

} // namespace platform
