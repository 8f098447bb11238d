#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineContext.h"

namespace tandem {

// The command line of the game executable.
struct RunOptions {
    bool headless = false;
    bool help = false;
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    float deltaTime = engine::EngineContext::kFrameDuration;
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> generatedDir;  // what the build made; with contentDir, or none
    std::optional<std::string> script;
    std::optional<std::string> dumpScene;
    std::optional<std::string> screenshot;   // window runs: the PNG of the last frame
    std::optional<std::string> record;       // window runs: every input into this input script
    std::optional<std::string> recordVideo;  // window runs: every frame into this WebM clip
    int width = 1280;  // window runs: the window's (and the screenshot's) size, in pixels
    int height = 720;
    // "TEMPLATE/PART": instead of a run, a picture of the part (a face) of the template seen from
    // the front, into --screenshot at --size, with a clear background.
    std::optional<std::string> portrait;
    std::optional<std::string> skin;  // portraits: the bird's skin
    // A folder: instead of a run, a picture of every chapter (or of --scene) into it at --size.
    std::optional<std::string> chapterPictures;
    std::vector<std::string>
        adsFailures;  // "initialize", "load" or "show": advertising operations that fail
    std::vector<std::string> reviewFailures;  // "request" or "launch": review flow steps that fail
    std::string platform =
        "desktop";  // "ios", "android" or "desktop": what the game believes it runs on

    // The frames of --dt that make up this much game time (the last one may end past it), each
    // counted as the world's clock counts it (at most a third of a second).
    std::int64_t framesFor(double gameTime) const;

    // Parses the arguments after the program name; on a fault returns null and sets error.
    static std::optional<RunOptions> parse(const std::vector<std::string>& args,
                                           std::string& error);
    static const char* helpText();
};

}  // namespace tandem
