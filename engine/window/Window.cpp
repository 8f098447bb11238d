/*
 * Opens an SDL window with an OpenGL context and keeps SDL's own start and stop in step with the
 * windows that exist. open starts video, sets the context's attributes, creates the window and
 * then the context, and undoes the finished steps when a later one fails. The destructor takes the
 * same steps back in reverse. openWindows, shared by all windows, counts the successful starts, so
 * each one must be matched by one stopVideo.
 */
#include "engine/window/Window.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <SDL2/SDL.h>
#include <png.h>

#include "engine/platform/Log.h"
#include "engine/render/gl/Gl.h"

namespace engine {
namespace {

// SDL's video and game controller parts are started by the first window and stopped by the last.
int openWindows = 0;

// A variable set to nothing counts as unset, so an empty DISPLAY does not pass for a display.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

bool startVideo(std::string& error) {
    if (openWindows == 0) {
        // Without a display, go straight to the offscreen driver (software OpenGL) rather than
        // letting SDL try the console's graphics device.
        if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER")) {
            // SDL reads the hint while video starts, so it must be set before the call below.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start video: ") + SDL_GetError();
            return false;
        }
        // A machine without gamepad support still plays with the mouse and keys.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::info(std::string("No gamepads: ") + SDL_GetError());
        }
    }
    // The count rises only after video has started, so a caller that got false must not call
    // stopVideo.
    ++openWindows;
    return true;
}

void stopVideo() {
    if (--openWindows == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        SDL_Quit();
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (!startVideo(error)) {
        return nullptr;
    }
    // These requests apply to the window and context created after them, so they must stay ahead
    // of SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Hidden characters' silhouettes need it.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        stopVideo();
        return nullptr;
    }
    // Capping the minimum at the requested size keeps SDL from enlarging a small window: a 320 by
    // 240 request against the default 640 by 480 gets a minimum of 320 by 240.
    SDL_SetWindowMinimumSize(window, std::min(options.minimumWidth, options.width),
                             std::min(options.minimumHeight, options.height));
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        stopVideo();
        return nullptr;
    }
    // Frame pacing follows the display where there is one; an offscreen window must not wait.
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {
    videoDriver_ = SDL_GetCurrentVideoDriver();
    // glGetString needs a current context, which SDL_GL_CreateContext left in place in open.
    glRenderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    stopVideo();
}

int Window::width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool Window::setIcon(const std::string& pngFile) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, pngFile.c_str()) == 0) {
        return false;
    }
    // The header read has filled in the size. Choosing RGBA here makes libpng convert the file's
    // own format, and PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read) {
        return false;
    }
    // The surface borrows pixels rather than copying them, so the vector must outlive it. A row is
    // width times 4 bytes, 256 for an icon 64 wide, which matches the tight rows that a stride of
    // 0 asked libpng for.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
        static_cast<int>(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    SDL_SetWindowIcon(window_, surface);
    // SDL keeps its own copy of the icon, so the surface and the pixels can go.
    SDL_FreeSurface(surface);
    return true;
}

void Window::setFullscreen(bool on) {
    // A refusal is only logged, so a caller that needs the outcome asks fullscreen() afterwards.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Full screen is not available: ") + SDL_GetError());
    }
}

bool Window::fullscreen() const {
    // The desktop mask includes SDL's plain full-screen bit, so either full-screen mode answers
    // true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

void Window::finish() {
    glFinish();
}

}  // namespace engine
