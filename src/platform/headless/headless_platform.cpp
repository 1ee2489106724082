/*
 * Stands in for a real window, clock and input devices with plain fields that a test sets
 * beforehand and reads afterwards. PumpEvents and Present call the test's hooks, so a script can
 * push keys, move the clock or inspect a frame in the middle of a run. Time passes only through
 * NowMs, WaitUntil or a write to Clock, which makes runs repeatable. Some methods also add their
 * name to Calls, so that their order can be checked.
 */
#include "platform/headless/headless_platform.h"

namespace platform {

// Feeds both views of the keyboard. When the event buffer is full the event is dropped, but the
// state table still changes.
void HeadlessPlatform::PushKey(uint8_t code, bool down) {
    keyState_[code] = down ? 0x80 : 0;
    keys_.Push(KeyEvent{code, down});
}

// Returns the time before the step: with Clock 100 and a step of 5, two reads give 100 and 105.
uint32_t HeadlessPlatform::NowMs() {
    const uint32_t now = Clock;
    Clock += ClockStepPerRead;
    return now;
}

void HeadlessPlatform::WaitUntil(uint32_t deadline) {
    // The signed difference survives the clock's wrap: from 0xFFFFFFF0 to deadline 0x10 it is 32,
    // so the clock moves on. A deadline already past changes nothing.
    if (static_cast<int32_t>(deadline - Clock) > 0) Clock = deadline;
}

void HeadlessPlatform::CreateMainWindow(int clientWidth, int clientHeight) {
    Calls.push_back("CreateMainWindow");
    Window.Created = true;
    Window.ClientWidth = clientWidth;
    Window.ClientHeight = clientHeight;
}

void HeadlessPlatform::DestroyMainWindow() {
    Calls.push_back("DestroyMainWindow");
    Window.Created = false;
    Window.Shown = false;
}

void HeadlessPlatform::SetCaption(const std::string& utf8) {
    Window.Caption = utf8;
}
void HeadlessPlatform::SetTopmost(bool on) {
    Window.Topmost = on;
}
void HeadlessPlatform::ShowMouseCursor(bool show) {
    Calls.push_back(show ? "ShowMouseCursor" : "HideMouseCursor");
    Window.CursorShown = show;
}

void HeadlessPlatform::GetOuterSize(int& width, int& height) {
    // A hidden or full-screen window has no frame. Shown with a 640 x 480 client area, the default
    // frame makes it 648 x 511.
    const bool framed = Window.Shown && !Window.FullScreen;
    width = Window.ClientWidth + (framed ? FrameWidth : 0);
    height = Window.ClientHeight + (framed ? FrameHeight : 0);
}

void HeadlessPlatform::GetScreenSize(int& width, int& height) {
    width = ScreenWidth;
    height = ScreenHeight;
}

void HeadlessPlatform::GetWindowPosition(int& left, int& top) {
    left = Window.X;
    top = Window.Y;
}

void HeadlessPlatform::MoveWindow(int left, int top) {
    Window.X = left;
    Window.Y = top;
}

void HeadlessPlatform::SetClientSize(int width, int height) {
    Window.ClientWidth = width;
    Window.ClientHeight = height;
}

void HeadlessPlatform::CentreWindow() {
    // The frame counts here even while the window is hidden: (1920 - 640 - 8) / 2 = 636.
    Window.X = (ScreenWidth - Window.ClientWidth - FrameWidth) / 2;
    Window.Y = (ScreenHeight - Window.ClientHeight - FrameHeight) / 2;
}

void HeadlessPlatform::SetNormalState() {
    // A window that was not created, or was destroyed, stays hidden.
    Window.Shown = Window.Created;
    Window.FullScreen = false;
    Window.Minimised = false;
}

void HeadlessPlatform::SetFullScreenState() {
    Window.Shown = Window.Created;
    Window.FullScreen = true;
    Window.Minimised = false;
}

void HeadlessPlatform::Minimise() {
    Window.Minimised = true;
}

void HeadlessPlatform::PumpEvents() {
    // The hook gets the count before the increment, so the first pump passes 0.
    if (OnPump) OnPump(*this, PumpCount);
    ++PumpCount;
}

std::vector<int> HeadlessPlatform::TakeMouseDowns() {
    std::vector<int> taken;
    // The swap empties the queue, so each click is handed out once.
    taken.swap(mouse_);
    return taken;
}

bool HeadlessPlatform::TakeCloseRequest() {
    const bool r = closeRequested_;
    closeRequested_ = false;
    return r;
}

void HeadlessPlatform::DisableScreenSaver() {
    Calls.push_back("DisableScreenSaver");
    ScreenSaverDisabled = true;
}

void HeadlessPlatform::EnableScreenSaver() {
    Calls.push_back("EnableScreenSaver");
    ScreenSaverDisabled = false;
}

void HeadlessPlatform::DisableInputMethod() {
    Calls.push_back("DisableInputMethod");
    InputMethodDisabled = true;
}

void HeadlessPlatform::OpenDisplay(DisplayMode mode) {
    Calls.push_back("OpenDisplay");
    mode_ = mode;
    displayOpen_ = true;
}

void HeadlessPlatform::CloseDisplay() {
    Calls.push_back("CloseDisplay");
    displayOpen_ = false;
}

void HeadlessPlatform::Present(const Surface& frame, ColumnBand lit) {
    ++PresentCount;
    LastLit = lit;
    if (CaptureFrames) {
        // The blanking is done on a copy, as the caller's frame must stay untouched.
        LastFrame = frame;
        FillRect(LastFrame, Rect{0, 0, lit.Left, frame.Height}, 0);
        FillRect(LastFrame, Rect{lit.Right, 0, frame.Width, frame.Height}, 0);
    }
    if (OnPresent) OnPresent(*this);
}

void HeadlessPlatform::ReadKeyState(uint8_t state[256]) {
    for (int i = 0; i < 256; ++i) state[i] = keyState_[i];
}

bool HeadlessPlatform::ReadJoystick(PadRaw& out) {
    if (!PadAttached || !PadAnswers) {
        // Clears the reading, so a caller that ignores the result sees no stale input.
        out = PadRaw{0, 0, 0};
        return false;
    }
    out = Pad;
    return true;
}

void HeadlessPlatform::ShowErrorBox(const std::string& title, const std::string& message) {
    ErrorBoxes.push_back(message);
}

} // namespace platform
