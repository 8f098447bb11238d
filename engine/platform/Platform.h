#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhone, Desktop };

// Facts about the machine the game runs on. Tests and the runner set them; the game only reads.
class Platform {
public:
    // The app's persistent data folder, exactly as the platform reports it (no trailing slash).
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(std::string path);
    // The per-user default folder, used when no folder was given on the command line.
    static std::string defaultPersistentDataPath();

    // The folder of the running program.
    static std::string executableFolder();

    // The folder that holds the game's content (scenes, templates, tables, materials, sounds);
    // by default "data" beside the program.
    static const std::string& contentPath();
    // The folder of content the build makes from the sources (the rendered music and effect
    // sounds), laid out like the content folder and searched after it; empty for none. By default
    // "generated" beside the program.
    static const std::string& generatedContentPath();
    // A content folder comes with its generated folder, or none: a test's own content folder
    // then sees none of the game's generated files.
    static void setContentPath(std::string path, std::string generated = {});

    static RuntimePlatform runtime();
    static void setRuntime(RuntimePlatform platform);
    static bool isIOS() { return runtime() == RuntimePlatform::IPhone; }
    static bool isDesktop() { return runtime() == RuntimePlatform::Desktop; }

    // The game asked to close (a desktop's Quit button); the runner ends the run after the
    // frame. Phones close apps themselves, so nothing there asks.
    static void requestQuit(bool requested = true);
    static bool quitRequested();
};

}  // namespace engine
