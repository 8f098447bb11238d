/*
 * Takes a windowed run from opening the window to its exit status. Setup goes from the window
 * through the video file, the session and the world's systems to the first scene; each pass of the
 * loop then handles events, runs due script commands, steps the world, captures the picture and
 * presents it. The frame budget decides both when the loop ends and whether steps are fixed or
 * follow the clock. Status 2 means an input script or output file failed, 1 that a scene or a
 * running script did.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>

#include <SDL2/SDL.h>

#include "engine/assets/SceneDump.h"
#include "engine/audio/openal/OpenAlAudio.h"
#include "engine/automation/InputRecorder.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourcePath.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/PixelImage.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/video/VideoDecoding.h"
#include "engine/video/VideoWriter.h"
#include "engine/window/DeviceInput.h"
#include "engine/window/Window.h"

#include "app/GameSetup.h"
#include "app/RunSession.h"

namespace tandem {
namespace {

// A real frame that took longer (a stall, a breakpoint) counts as this much game time.
constexpr float kLongestFrame = 0.1f;
// VP9's constant quality for --record-video (0 best .. 63).
constexpr int kRecordingQuality = 30;
// The picture of the content the desktop shows for the window.
constexpr const char* kIcon = "Interface/AppIcon";

// The number of frames to run, or nothing to run until the window closes.
std::optional<std::int64_t> frameBudget(const RunOptions& options) {
    // An explicit frame count wins over a duration, and either wins over the screenshot's default:
    // 10 frames together with 5 seconds runs 10 frames.
    if (options.frames) {
        return *options.frames;
    }
    if (options.seconds) {
        return options.framesFor(*options.seconds);
    }
    if (options.screenshot) {
        return 1;
    }
    return std::nullopt;
}

// True when the run asked to quit.
bool pumpEvents(engine::DeviceInput& devices, engine::GlRenderer& renderer,
                engine::Window& window) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window.handle(), &windowWidth, &windowHeight);
    // SDL's window size can differ from the framebuffer's on a high-density display, so the
    // devices are given both.
    devices.setSizes(window.width(), window.height(), windowWidth, windowHeight);
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // SDL marks the events of a held key as repeats, so holding F3 switches the overlay once.
        // That first press is kept from the devices.
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 &&
            event.key.repeat == 0) {
            renderer.setOverlayVisible(!renderer.overlayVisible());
            continue;
        }
        // The call stands left of the || so that events queued behind a quit are still handled.
        quit = devices.handle(event) || quit;
    }
    devices.finishEvents();
    if (devices.takeFullscreenRequest()) {
        window.setFullscreen(!window.fullscreen());
    }
    // Comes after a possible fullscreen switch, so the coming step works with the size the window
    // reports now.
    engine::Input::setScreenSize(window.width(), window.height());
    return quit;
}

// The input recording and the scene dump a run was asked for; an exit code when one cannot be
// written.
std::optional<int> writeRunFiles(const RunOptions& options, const engine::World& world,
                                 const engine::InputRecorder* recorder, std::ostream& out,
                                 std::ostream& err) {
    // runWindow makes a recorder only when options.record is set, so a non-null recorder implies a
    // path. A failure here returns before the scene dump is written.
    if (recorder != nullptr) {
        if (std::optional<std::string> failure =
                engine::FileSystem::writeAtomically(*options.record, recorder->script())) {
            err << "tandem: " << *failure << '\n';
            return 2;
        }
        out << "Recorded the input into " << *options.record << '\n';
    }
    if (options.dumpScene) {
        const std::string dump = engine::dumpWorld(world).dump(2) + "\n";
        if (std::optional<std::string> failure =
                engine::FileSystem::writeAtomically(*options.dumpScene, dump)) {
            err << "tandem: " << *failure << '\n';
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<engine::Window> openRunWindow(const RunOptions& options, bool hidden,
                                              std::ostream& out) {
    engine::WindowOptions windowOptions;
    windowOptions.hidden = hidden;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::open(windowOptions, error);
    if (!window) {
        out << "No window (" << error << ")\n";
    }
    return window;
}

std::optional<int> runWindow(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // Locals are destroyed in reverse order, so the window outlives the setup declared below,
    // whose world is given a renderer built on this window.
    std::unique_ptr<engine::Window> window =
        openRunWindow(options, options.screenshot || options.recordVideo, out);
    if (!window) {
        return std::nullopt;
    }
    std::unique_ptr<engine::VideoWriter> recording;
    if (options.recordVideo) {
        std::string error;
        // The frame rate is rounded, not truncated: a step of 1/60 held as a float is slightly too
        // long, its inverse comes to about 59.999997, and a plain cast would make that 59.
        recording = engine::VideoWriter::create(
            *options.recordVideo,
            {window->width(), window->height(),
             static_cast<int>(std::lround(1.0 / options.deltaTime)), kRecordingQuality},
            error);
        if (!recording) {
            err << "tandem: " << error << '\n';
            return 2;
        }
    }

    // Created before the setup so that log lines written while the world is built already reach
    // out. Loading the script here also ends a run with an unusable one before any scene is
    // opened.
    RunSession session(out);
    if (!session.loadScript(options, err)) {
        return 2;
    }
    engine::ScriptPlayer* script = session.script();

    GameSetup setup(options);
    engine::World& world = setup.world();
    if (!window->setIcon(engine::ResourcePath::file("images", kIcon, ".png"))) {
        engine::Log::warning(std::string("The window's icon \"") + kIcon + "\" cannot be read");
    }
    // pumpEvents sets this on every frame, but the first scene opens before the first of those
    // calls.
    engine::Input::setScreenSize(window->width(), window->height());
    world.addSystem(std::make_unique<engine::PointerDispatch>());
    world.addSystem(engine::OpenAlAudio::create());
    // Screenshots and counted runs are reproducible: they step by the fixed frame duration, and
    // their video frames wait for the decoder.
    const std::optional<std::int64_t> frames = frameBudget(options);
    const bool fixedStep = frames.has_value();
    world.addSystem(std::make_unique<engine::VideoDecoding>(fixedStep));
    // The world takes ownership; the raw pointer is kept for the overlay switch and the frame
    // figures.
    engine::GlRenderer* renderer = world.addSystem(std::make_unique<engine::GlRenderer>(*window));
    if (std::optional<std::string> failure = setup.openFirstScene()) {
        err << "tandem: " << *failure << '\n';
        return 1;
    }

    std::unique_ptr<engine::InputRecorder> recorder;
    if (options.record) {
        recorder = std::make_unique<engine::InputRecorder>(options.seed);
    }
    engine::DeviceInput devices;
    int drawCalls = 0;
    int triangles = 0;
    const auto started = std::chrono::steady_clock::now();
    auto last = std::chrono::steady_clock::now();
    // Without a budget only a break or a failure ends the loop; a budget of 0 runs no frame at
    // all.
    for (std::int64_t frame = 0; !frames || frame < *frames; ++frame) {
        if (recorder) {
            recorder->frameStarts(engine::Time::timeAsDouble());
        }
        // Quitting breaks instead of returning, so the recordings and the scene dump are still
        // written. It also leaves this frame's frameStarts without a matching frameStepped.
        if (pumpEvents(devices, *renderer, *window) || engine::Platform::quitRequested()) {
            break;
        }
        // Runs after the device events and before the step, so what the commands change is in
        // place when the world advances.
        if (script) {
            if (std::optional<std::string> failure = script->runDue(engine::Time::timeAsDouble())) {
                err << "tandem: " << *failure << '\n';
                return 1;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        const float realDelta = std::chrono::duration<float>(now - last).count();
        last = now;
        // On the clock, a stall of 2 s counts as 0.1 s and a frame of 0.00002 s as 0.0001 s, so
        // the step is never zero.
        const float deltaTime =
            fixedStep ? options.deltaTime : std::clamp(realDelta, 0.0001f, kLongestFrame);
        world.step(deltaTime);
        if (recorder) {
            recorder->frameStepped(deltaTime);
        }
        // openFirstScene reported on the first scene; this catches a load that fails later, during
        // the run.
        if (std::optional<std::string> failure = setup.failedSceneLoad()) {
            err << "tandem: " << *failure << '\n';
            return 1;
        }
        // Read before present, because the back buffer's contents are undefined once the buffers
        // are swapped.
        if (recording) {
            const engine::PixelImage image =
                engine::PixelImage::readFramebuffer(window->width(), window->height());
            if (std::optional<std::string> failure = recording->write(image.rgba.data())) {
                err << "tandem: " << *failure << '\n';
                return 2;
            }
        }
        // With a budget of 60 this is frame 59. It stays false without a budget, and a run that
        // quits early never gets here on its last counted frame, so it writes no screenshot.
        const bool lastFrame = frames && frame + 1 == *frames;
        if (lastFrame && options.screenshot) {
            const engine::PixelImage image =
                engine::PixelImage::readFramebuffer(window->width(), window->height());
            if (std::optional<std::string> failure = image.writePng(*options.screenshot)) {
                err << "tandem: cannot write the screenshot " << *options.screenshot << ": "
                    << *failure << '\n';
                return 2;
            }
        }
        window->present();
        if (fixedStep) {
            // Counted runs wait for each frame, so the figure they report is its whole cost.
            window->finish();
        }
        drawCalls = renderer->lastFrame().drawCalls;
        triangles = renderer->lastFrame().triangles;
    }
    if (std::optional<int> failed = writeRunFiles(options, world, recorder.get(), out, err)) {
        return failed;
    }
    if (recording) {
        if (std::optional<std::string> failure = recording->finish()) {
            err << "tandem: " << *failure << '\n';
            return 2;
        }
        out << "Recorded " << recording->framesWritten() << " frames into " << *options.recordVideo
            << '\n';
    }
    // Counted from just before the loop, which leaves out opening the window and the first scene.
    // 300 frames in 1.5 s are reported as 5 ms a frame.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The test for more than 0 keeps the average below from dividing by zero.
    if (frames && *frames > 0) {
        // Counted runs say what they cost: the figures the overlay shows, over the whole run.
        out << "Rendered " << *frames << " frames of " << window->width() << "x" << window->height()
            << " on " << window->glRenderer() << ": "
            << seconds * 1000.0 / static_cast<double>(*frames) << " ms a frame; the last took "
            << drawCalls << " draw calls for " << triangles << " triangles\n";
    }
    out.flush();
    return 0;
}

}  // namespace tandem
