#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/FieldCodec.h"

namespace engine {

class AudioClip;
// Clips are shared and never change once loaded, so every source may hold the same one.
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A sound asset: its name and length. The samples are the sound device's business; headless
// runs only need the length to run sources on their virtual clock.
class AudioClip {
public:
    AudioClip(std::string name, float length, std::string path = {}, std::string file = {});

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // The resource path it was loaded from; empty for clips made in code.
    const std::string& path() const { return path_; }
    // The sound file that holds its samples; empty when only its length is known.
    const std::string& file() const { return file_; }

    // The clip at a resource path under the "audio" folder of the content folder or of the
    // generated content folder: a sound file PATH.ogg or PATH.wav (its header gives the
    // length), or else PATH.json ({"length": seconds}), which gives the length of a sound the
    // build makes. Loaded once and shared. On failure returns null and sets error, naming the file.
    static AudioClipRef load(std::string_view path, std::string& error);
    // Forgets loaded clips (tests switch content folders).
    static void clearCache();

private:
    std::string name_;
    float length_;
    std::string path_;
    std::string file_;
};

// In data a clip is its resource path ("Sounds/Coin"), or null for none.
template <>
struct ResourceTraits<AudioClip> {
    static constexpr const char* kExpects = "expects the resource path of a sound clip, or null";
    static constexpr bool kNullable = true;
    static AudioClipRef load(std::string_view path, std::string& error) {
        return AudioClip::load(path, error);
    }
    static std::string pathOf(const AudioClip& clip) {
        return clip.path().empty() ? clip.name() : clip.path();
    }
};

}  // namespace engine
