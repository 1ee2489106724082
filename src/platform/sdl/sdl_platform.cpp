#include "platform/sdl/sdl_platform.h"

#include "platform/sdl/quit_signals.h"

#include "platform/pixel_rows.h"
#include "platform/scaling.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/precise_clock.h"
#include "platform/sdl/x11_full_screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

namespace {

// The SDL scancode of every game scan code, for the key-state snapshot.
const std::array<SDL_Scancode, 256>& GameToSdl() {
    static const std::array<SDL_Scancode, 256> table = [] {
        std::array<SDL_Scancode, 256> t{};
        t.fill(SDL_SCANCODE_UNKNOWN);
        for (const KeyMapRow& row : KeyMap) t[row.Code] = row.Sdl;
        return t;
    }();
    return table;
}

uint8_t MapScancodeFast(SDL_Scancode sc) {
    static const std::array<uint8_t, SDL_NUM_SCANCODES> table = [] {
        std::array<uint8_t, SDL_NUM_SCANCODES> t{};
        for (const KeyMapRow& row : KeyMap) t[row.Sdl] = row.Code;
        return t;
    }();
    return sc >= 0 && sc < SDL_NUM_SCANCODES ? table[sc] : 0;
}

// Without a graphics device OpenGL can only be a software rasteriser, which takes a few hundred
// milliseconds to load and several times the CPU of SDL's own software renderer to run.
bool HasGraphicsDevice() {
    std::error_code ec;
    for (const char* device : {"/dev/dri", "/dev/nvidiactl"})
        if (std::filesystem::exists(device, ec)) return true;
    return false;
}

} // namespace

SdlPlatform::SdlPlatform() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // (The environment's own SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION take precedence.)
    if (!HasGraphicsDevice()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // quit signals are ours (quit_signals.h)
    // With no desktop session only the console's own display is left to try.
    const bool desktop = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!desktop && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        Fatal(desktop
                  ? std::string("cannot start the video system: ") + SDL_GetError()
                  : std::string(
                        "cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set)"));
    // Without a display SDL falls back to drivers that show nothing; the game would run unseen.
    // Those are taken only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_Quit();
        Fatal("cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) OpenFirstJoystick();
}

SdlPlatform::~SdlPlatform() {
    CloseDisplay();
    DestroyMainWindow();
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_Quit();
}

uint32_t SdlPlatform::NowMs() {
    return MonotonicMs();
}
void SdlPlatform::WaitUntil(uint32_t deadline) {
    WaitUntilMs(deadline);
}

void SdlPlatform::CreateMainWindow(int clientWidth, int clientHeight) {
    if (created_) return;
    created_ = true;
    focused_ = true;
    clientW_ = clientWidth;
    clientH_ = clientHeight;
}

namespace {

// The window manager adds its frame a moment after it has taken a new window; with no window
// manager no frame comes, so the wait is short.
constexpr uint32_t FrameExtentsWaitMs = 100;

bool HasFrame(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
           top + left + bottom + right > 0;
}

} // namespace

// The SDL window is made when the game first sets its state, in that state and with its caption,
// so that the one window appears as it stays. It is made ready for OpenGL when that can be loaded,
// which spares the renderer from making the window again.
void SdlPlatform::RealiseWindow(bool fullScreen) {
    if (window_ || !created_) return;
    usableKnown_ = false;
    // Full screen: a window of the desktop's size, shown once it has asked for the full-screen state.
    SDL_Rect area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientW_, clientH_};
    if (fullScreen && SDL_GetDisplayBounds(0, &area) != 0)
        area = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientW_, clientH_};
    const Uint32 flags = SDL_WINDOW_HIDDEN | (topmost_ ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
    // A renderer other than OpenGL asked for through SDL's own hint needs no OpenGL window.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!driver || std::string(driver).rfind("opengl", 0) == 0)
        window_ =
            SDL_CreateWindow(caption_.c_str(), area.x, area.y, area.w, area.h, flags | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow(caption_.c_str(), area.x, area.y, area.w, area.h, flags);
    if (!window_) Fatal(std::string("cannot create the window: ") + SDL_GetError());
    if (fullScreen && !AskFullScreenBeforeMapping(window_) &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Fatal(std::string("cannot switch to full screen: ") + SDL_GetError());
    SDL_ShowWindow(window_);
    if (fullScreen) return;
    const uint32_t start = SDL_GetTicks();
    while (!HasFrame(window_) && SDL_GetTicks() - start < FrameExtentsWaitMs) {
        SDL_PumpEvents();
        SDL_Delay(1);
    }
}

void SdlPlatform::DestroyMainWindow() {
    created_ = false;
    usableKnown_ = false;
    if (!window_) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void SdlPlatform::SetCaption(const std::string& utf8) {
    caption_ = utf8;
    if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
}

void SdlPlatform::SetTopmost(bool on) {
    topmost_ = on;
    if (window_) SDL_SetWindowAlwaysOnTop(window_, on ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::ShowMouseCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

namespace {

struct Borders {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
};

Borders FrameBorders(SDL_Window* window) {
    Borders b;
    if (window && SDL_GetWindowBordersSize(window, &b.Top, &b.Left, &b.Bottom, &b.Right) != 0) b = Borders{};
    return b;
}

// The usable area (without panels) of the display that holds the window, as the window system
// tells it now (a round trip to it).
SDL_Rect ReadUsableArea(SDL_Window* window) {
    SDL_Rect r{0, 0, 0, 0};
    const int index = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    if (SDL_GetDisplayUsableBounds(index, &r) != 0) SDL_GetDisplayBounds(index, &r);
    return r;
}

// A panel that comes or goes sends no event; the usable area is read again after this long.
constexpr uint32_t UsableAreaMaxAgeMs = 1000;

} // namespace

// The window is kept on the screen every frame; the usable area is read again only when the
// window or the displays changed, or after UsableAreaMaxAgeMs.
SDL_Rect SdlPlatform::UsableArea() {
    const uint32_t now = MonotonicMs();
    if (!usableKnown_ || now - usableReadMs_ >= UsableAreaMaxAgeMs) {
        usable_ = ReadUsableArea(window_);
        usableReadMs_ = now;
        usableKnown_ = true;
    }
    return usable_;
}

void SdlPlatform::GetOuterSize(int& width, int& height) {
    int w = clientW_, h = clientH_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    const Borders b = FrameBorders(window_);
    width = w + b.Left + b.Right;
    height = h + b.Top + b.Bottom;
}

void SdlPlatform::GetScreenSize(int& width, int& height) {
    const SDL_Rect r = UsableArea();
    width = r.w;
    height = r.h;
}

void SdlPlatform::GetWindowPosition(int& left, int& top) {
    int x = 0, y = 0;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
    const Borders b = FrameBorders(window_);
    const SDL_Rect area = UsableArea();
    left = x - b.Left - area.x;
    top = y - b.Top - area.y;
}

void SdlPlatform::MoveWindow(int left, int top) {
    if (!window_) return;
    const Borders b = FrameBorders(window_);
    const SDL_Rect area = UsableArea();
    SDL_SetWindowPosition(window_, left + b.Left + area.x, top + b.Top + area.y);
    usableKnown_ = false;
}

void SdlPlatform::SetClientSize(int width, int height) {
    clientW_ = width;
    clientH_ = height;
    if (window_) SDL_SetWindowSize(window_, width, height);
    usableKnown_ = false;
}

void SdlPlatform::CentreWindow() {
    if (window_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    usableKnown_ = false;
}

void SdlPlatform::SetNormalState() {
    usableKnown_ = false;
    if (!window_) return RealiseWindow(false);
    SDL_SetWindowFullscreen(window_, 0);
    SDL_RestoreWindow(window_);
}

void SdlPlatform::SetFullScreenState() {
    usableKnown_ = false;
    if (!window_) return RealiseWindow(true);
    SDL_RestoreWindow(window_);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Fatal(std::string("cannot switch to full screen: ") + SDL_GetError());
}

void SdlPlatform::Minimise() {
    if (window_) SDL_MinimizeWindow(window_);
}

// A new window counts as in front until the window system says otherwise: focus arrives a little
// after the window is shown, and the first frames must not read that as a loss.
bool SdlPlatform::HasFocus() {
    return window_ && focused_;
}

bool SdlPlatform::IsMinimised() {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlPlatform::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_DISPLAYEVENT: usableKnown_ = false; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            // What the screen shows of the window may be lost: the next picture is painted whole.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                shownOn_ = nullptr;
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                usableKnown_ = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const uint8_t code = MapScancodeFast(e.key.keysym.scancode);
            if (code != 0) keys_.Push(KeyEvent{code, e.type == SDL_KEYDOWN});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            mouse_.push_back(e.button.button == SDL_BUTTON_LEFT    ? 1
                             : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                                   : 3);
            break;
        case SDL_JOYDEVICEADDED:
            // A pad plugged in again comes back as a new device: drop the one that went away.
            if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
                SDL_JoystickClose(joystick_);
                joystick_ = nullptr;
            }
            if (!joystick_) OpenFirstJoystick();
            break;
        default: break;
        }
    }
}

std::vector<int> SdlPlatform::TakeMouseDowns() {
    std::vector<int> taken;
    taken.swap(mouse_);
    return taken;
}

bool SdlPlatform::TakeCloseRequest() {
    const bool r = closeRequested_ || TakeQuitSignal();
    closeRequested_ = false;
    return r;
}

void SdlPlatform::DisableScreenSaver() {
    SDL_DisableScreenSaver();
}
void SdlPlatform::EnableScreenSaver() {
    SDL_EnableScreenSaver();
}
void SdlPlatform::DisableInputMethod() {
    SDL_StopTextInput();
}

void SdlPlatform::OpenDisplay(DisplayMode mode) {
    CloseDisplay();
    mode_ = mode;
    RealiseWindow(mode == DisplayMode::FullScreen);
    if (!window_) Fatal("cannot create the display: no window");
    // A window made without OpenGL gets the software renderer (or the one asked for by name): an
    // OpenGL one would make the window again.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) || SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) Fatal(std::string("cannot create the display: ") + SDL_GetError());
    SDL_RendererInfo info{};
    softwareRenderer_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    shownOn_ = nullptr;
}

void SdlPlatform::CloseDisplay() {
    for (SDL_Texture* t : {texture_, enlarged_, doubled_})
        if (t) SDL_DestroyTexture(t);
    texture_ = enlarged_ = doubled_ = nullptr;
    textureW_ = textureH_ = enlargedScale_ = doubledW_ = doubledH_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    softwareRenderer_ = false;
    shownOn_ = nullptr;
}

// The streaming texture that holds the picture, black where nothing was uploaded yet.
void SdlPlatform::PictureTexture(int width, int height) {
    if (texture_ && textureW_ == width && textureH_ == height) return;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) Fatal(std::string("cannot create the display texture: ") + SDL_GetError());
    textureW_ = width;
    textureH_ = height;
    const std::vector<uint32_t> black(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    SDL_UpdateTexture(texture_, nullptr, black.data(), width * 4);
}

// The render target of the sharp enlargement, scale times the picture; false where the renderer
// has no render targets.
bool SdlPlatform::EnlargedTexture(int scale) {
    if (enlarged_ && enlargedScale_ == scale) return true;
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    enlargedScale_ = 0;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  textureW_ * scale, textureH_ * scale);
    if (!enlarged_) return false;
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlargedScale_ = scale;
    return true;
}

// The streaming texture of the picture at twice its size. Only the band drawn from is written.
void SdlPlatform::DoubledTexture(int width, int height) {
    if (doubled_ && doubledW_ == 2 * width && doubledH_ == 2 * height) return;
    if (doubled_) SDL_DestroyTexture(doubled_);
    doubled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 2 * width,
                                 2 * height);
    if (!doubled_) Fatal(std::string("cannot create the display texture: ") + SDL_GetError());
    doubledW_ = 2 * width;
    doubledH_ = 2 * height;
}

namespace {

// The four bands of an outW x outH output around p: above, below, left and right of it. Some may
// be empty.
std::array<SDL_Rect, 4> Around(const SDL_Rect& p, int outW, int outH) {
    return {
        SDL_Rect{0,         0,         outW,             p.y             },
        SDL_Rect{0,         p.y + p.h, outW,             outH - p.y - p.h},
        SDL_Rect{0,         p.y,       p.x,              p.h             },
        SDL_Rect{p.x + p.w, p.y,       outW - p.x - p.w, p.h             },
    };
}

} // namespace

// Black everywhere but picture, which the next copy covers; all black for an empty picture.
void SdlPlatform::ClearAround(const SDL_Rect& picture) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (picture.w <= 0 || picture.h <= 0) {
        SDL_RenderClear(renderer_);
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    for (const SDL_Rect& r : Around(picture, outW, outH))
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
}

// Sharp at twice the size: the band is doubled straight into the texture's own pixels, so the
// renderer copies without scaling.
void SdlPlatform::PresentDoubled(const Surface& frame, ColumnBand lit, const ScalePlan& plan) {
    DoubledTexture(frame.Width, frame.Height);
    const int litW = lit.Right - lit.Left, h = frame.Height;
    const SDL_Rect src{2 * lit.Left, 0, 2 * litW, 2 * h};
    const SDL_Rect dst{plan.Left + 2 * lit.Left, plan.Top, 2 * litW, 2 * h};
    void* pixels = nullptr;
    int pitch = 0;
    const bool drawn = litW > 0 && SDL_LockTexture(doubled_, &src, &pixels, &pitch) == 0;
    if (drawn) {
        DoubleColumnsToXrgb(frame, lit, static_cast<uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(doubled_);
    }
    ClearAround(drawn ? dst : SDL_Rect{0, 0, 0, 0});
    if (drawn) SDL_RenderCopy(renderer_, doubled_, &src, &dst);
    SDL_RenderPresent(renderer_);
}

namespace {

bool IsXrgb(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

// With SDL's software renderer, a picture sharp at its size or at twice it is written straight into
// the window's surface (the renderer's own target) and only the band's rectangle goes to the screen;
// the rest of the surface is painted black only when the band moves or the surface is new or was
// exposed. False where the surface or the scale does not allow it.
bool SdlPlatform::PresentToWindowSurface(const Surface& frame, ColumnBand lit) {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out || !IsXrgb(out)) return false;
    const ScalePlan plan = ChooseScale(out->w, out->h, frame.Width, frame.Height);
    if (plan.Smooth || plan.Scale > 2) return false;
    const int k = plan.Scale, litW = lit.Right - lit.Left;
    const SDL_Rect band = litW > 0 ? SDL_Rect{plan.Left + k * lit.Left, plan.Top, k * litW, k * frame.Height}
                                   : SDL_Rect{0, 0, 0, 0};
    const bool whole = shownOn_ != out || !SameRect(shownRect_, band);
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    if (whole) {
        if (band.w == 0)
            SDL_FillRect(out, nullptr, 0);
        else
            for (const SDL_Rect& r : Around(band, out->w, out->h))
                if (r.w > 0 && r.h > 0) SDL_FillRect(out, &r, 0);
    }
    // The picture's rows that go to the screen: all of them, or those that differ from what the
    // surface shows already (at 32 bits and its size, or doubled from the last picture kept).
    int first = 0, last = band.w > 0 ? frame.Height - 1 : -1;
    if (band.w > 0) {
        const int pitch = out->pitch / 4;
        uint32_t* to = static_cast<uint32_t*>(out->pixels) + static_cast<ptrdiff_t>(band.y) * pitch + band.x;
        const bool keptShown = !whole && previousW_ == frame.Width && previousH_ == frame.Height &&
                               previousBits_ == frame.BitsPerPixel;
        if (k == 2 && !keptShown) {
            DoubleColumnsToXrgb(frame, lit, to, pitch);
            previous32_ = frame.Pixels32;
            previous16_ = frame.Pixels16;
            previousW_ = frame.Width;
            previousH_ = frame.Height;
            previousBits_ = frame.BitsPerPixel;
        } else if (k == 2 || (frame.BitsPerPixel == 32 && !whole)) {
            first = frame.Height;
            last = -1;
            for (int y = 0; y < frame.Height; ++y) {
                uint32_t* row = to + static_cast<ptrdiff_t>(k * y) * pitch;
                const size_t from = static_cast<size_t>(y) * static_cast<size_t>(frame.Width) + lit.Left;
                const bool changed =
                    k == 1 ? CopyChangedRow(row, frame.Pixels32.data() + from, litW)
                    : frame.BitsPerPixel == 32
                        ? DoubleChangedRowToXrgb(row, row + pitch, frame.Pixels32.data() + from,
                                                 previous32_.data() + from, litW)
                        : DoubleChangedRowToXrgb(row, row + pitch, frame.Pixels16.data() + from,
                                                 previous16_.data() + from, litW);
                if (changed) {
                    first = std::min(first, y);
                    last = y;
                }
            }
        } else {
            for (int y = 0; y < frame.Height; ++y) {
                uint32_t* row = to + static_cast<ptrdiff_t>(y) * pitch;
                const size_t from = static_cast<size_t>(y) * static_cast<size_t>(frame.Width) + lit.Left;
                if (frame.BitsPerPixel == 32)
                    std::memcpy(row, frame.Pixels32.data() + from, static_cast<size_t>(litW) * 4);
                else
                    ConvertRow565(row, frame.Pixels16.data() + from, litW);
            }
        }
    }
    const SDL_Rect sent = last < first ? SDL_Rect{0, 0, 0, 0}
                                       : SDL_Rect{band.x, band.y + k * first, band.w, k * (last - first + 1)};
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (sent.w > 0)
        SDL_UpdateWindowSurfaceRects(window_, &sent, 1);
    shownOn_ = out;
    shownRect_ = band;
    return true;
}

void SdlPlatform::Present(const Surface& frame, ColumnBand lit) {
    if (!renderer_ || frame.Empty()) return;
    const int w = frame.Width, h = frame.Height;
    lit.Left = std::clamp(lit.Left, 0, w);
    lit.Right = std::clamp(lit.Right, lit.Left, w);
    if (softwareRenderer_ && PresentToWindowSurface(frame, lit)) return;
    shownOn_ = nullptr; // the renderer paints the whole output
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const ScalePlan plan = ChooseScale(outW, outH, w, h);
    if (plan.Scale == 2 && !plan.Smooth) return PresentDoubled(frame, lit, plan);
    PictureTexture(frame.Width, frame.Height);
    const bool twoSteps = plan.Smooth && EnlargedTexture(plan.Scale);
    // The smoothing reads a column beyond each side of the band, so those (black) go up too.
    const ColumnBand sent =
        twoSteps ? ColumnBand{std::max(lit.Left - 1, 0), std::min(lit.Right + 1, w)} : lit;
    const int sentW = sent.Right - sent.Left;
    if (sentW > 0) {
        const SDL_Rect rows{sent.Left, 0, sentW, h};
        if (frame.BitsPerPixel == 32) {
            SDL_UpdateTexture(texture_, &rows, frame.Pixels32.data() + sent.Left, w * 4);
        } else {
            ConvertColumnsToXrgb(frame, sent, upload_);
            SDL_UpdateTexture(texture_, &rows, upload_.data(), sentW * 4);
        }
    }
    // Sharp at a whole-number scale and into the enlargement; smooth in one step only where the
    // renderer has no render targets. (The mode is read when the batched copies run.)
    SDL_SetTextureScaleMode(texture_, plan.Smooth && !twoSteps ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const ColumnBand on = OutputColumns(plan, w, lit);
    const SDL_Rect dst{on.Left, plan.Top, on.Right - on.Left, plan.Height};
    if (twoSteps) {
        const int k = plan.Scale;
        const SDL_Rect from{sent.Left, 0, sentW, h}, to{sent.Left * k, 0, sentW * k, h * k};
        SDL_SetRenderTarget(renderer_, enlarged_);
        SDL_RenderCopy(renderer_, texture_, &from, &to);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    ClearAround(lit.Right > lit.Left ? dst : SDL_Rect{0, 0, 0, 0});
    if (lit.Right > lit.Left) {
        if (twoSteps) {
            const int k = plan.Scale;
            const SDL_Rect src{lit.Left * k, 0, (lit.Right - lit.Left) * k, h * k};
            SDL_RenderCopy(renderer_, enlarged_, &src, &dst);
        } else {
            const SDL_Rect src{lit.Left, 0, lit.Right - lit.Left, h};
            SDL_RenderCopy(renderer_, texture_, &src, &dst);
        }
    }
    SDL_RenderPresent(renderer_);
}

void SdlPlatform::ReadKeyState(uint8_t state[256]) {
    int n = 0;
    const Uint8* sdl = SDL_GetKeyboardState(&n);
    const auto& map = GameToSdl();
    for (int i = 0; i < 256; ++i) {
        const SDL_Scancode sc = map[i];
        state[i] = (sc != SDL_SCANCODE_UNKNOWN && sc < n && sdl[sc]) ? 0x80 : 0;
    }
}

void SdlPlatform::OpenFirstJoystick() {
    if (SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
}

bool SdlPlatform::JoystickAttached() {
    return joystick_ && SDL_JoystickGetAttached(joystick_);
}

int SdlPlatform::JoystickButtonCount() {
    return JoystickAttached() ? SDL_JoystickNumButtons(joystick_) : -1;
}

bool SdlPlatform::ReadJoystick(PadRaw& out) {
    out = PadRaw{0, 0, 0};
    if (!JoystickAttached()) return false;
    SDL_JoystickUpdate();
    out.X = static_cast<uint32_t>(static_cast<int>(SDL_JoystickGetAxis(joystick_, 0)) + 32768);
    out.Y = static_cast<uint32_t>(static_cast<int>(SDL_JoystickGetAxis(joystick_, 1)) + 32768);
    const int buttons = std::min(32, SDL_JoystickNumButtons(joystick_));
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(joystick_, i)) out.Buttons |= 1u << i;
    return true;
}

void SdlPlatform::ShowErrorBox(const std::string& title, const std::string& message) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_);
}

} // namespace platform
