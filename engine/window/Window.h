#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Tandem";
    int width = 1280;
    int height = 720;
    // A hidden window still renders (screenshots, tests) but never shows on a display.
    bool hidden = false;
    // The player cannot make it smaller than this (the interface needs the room).
    int minimumWidth = 640;
    int minimumHeight = 480;
};

// The desktop window with its OpenGL 3.3 core context, current on the calling thread for the
// window's whole life. SDL picks the video driver: a real display when there is one, else its
// offscreen driver (which Mesa serves with a software context).
class Window {
public:
    // Null, with the reason in error, when no video driver or no OpenGL 3.3 core context is
    // available.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (may differ from the requested size on high-density displays).
    int width() const;
    int height() const;
    const std::string& videoDriver() const { return videoDriver_; }
    const std::string& glRenderer() const { return glRenderer_; }
    SDL_Window* handle() const { return window_; }

    // The picture the desktop shows for the window: a PNG file; false when it cannot be read.
    bool setIcon(const std::string& pngFile);
    // Full screen at the desktop's resolution, or back to the window.
    void setFullscreen(bool on);
    bool fullscreen() const;

    // Shows the frame just drawn.
    void present();
    // Waits until the GPU has finished every command given so far.
    void finish();

private:
    Window(SDL_Window* window, void* context);

    SDL_Window* window_;
    void* context_;
    std::string videoDriver_;
    std::string glRenderer_;
};

}  // namespace engine
