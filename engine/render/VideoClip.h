#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class VideoClip;
// Clips are shared and never change once loaded.
using VideoClipRef = std::shared_ptr<const VideoClip>;

// A video asset: its file, length and picture size, read from the file's header (no frame is
// decoded, so headless runs know a clip's length without a decoder).
class VideoClip {
public:
    VideoClip(std::string name, float length, int width, int height, std::string path = {},
              std::string file = {});

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }
    // The file that holds the frames; empty for clips made in code.
    const std::string& file() const { return file_; }

    // The clip at a resource path under the "video" folder of the content folder or of the
    // generated content folder: PATH.webm. Loaded once and shared. On failure returns null and
    // sets error, naming the file.
    static VideoClipRef load(std::string_view path, std::string& error);
    // Forgets loaded clips (tests switch content folders).
    static void clearCache();

private:
    std::string name_;
    float length_;
    int width_;
    int height_;
    std::string path_;
    std::string file_;
};

}  // namespace engine
