#pragma once

#include <cstdint>
#include <map>

namespace engine {

class AudioDevice;
class AudioSource;

// Keeps the clocks of the playing sources on the spot the listener hears, as a sound device
// reports it, so that game code timed to music (source time()) matches the ears. The device is
// never sought for this; the clock follows it:
// - after a start or a seek the clock reads 0 until the clip is heard, then takes the heard spot;
// - a device's mixer moves on in blocks, so a reading lags the spot heard by up to a block: the
//   spot is the readings' leading edge, the last spot carried on by game time unless a reading
//   is ahead of it, sinking slowly towards readings that stay behind (a device slower than the
//   game clock);
// - the clock runs with game time and is pulled towards that spot a little every frame (never
//   backwards, at most half a frame's time faster or slower), which evens out the device's
//   steps and its drift against the game clock;
// - when the two are further apart than kLargestGap (a stall, a hiccup of the device) it jumps.
// Where the device does not play a clip, its source runs on the virtual clock alone.
class MediaClock {
public:
    static constexpr double kLargestGap = 0.1;     // seconds
    static constexpr double kPullPerFrame = 0.25;  // of the gap
    // How much slower than the game clock the spot may run to meet readings that stay behind.
    static constexpr double kSink = 0.05;

    // Once a frame, after the sources' virtual clocks moved on by deltaTime and the device took
    // on the frame's state.
    void follow(const AudioDevice& device, float deltaTime);

private:
    struct Track {
        std::uint64_t seeks = 0;  // the source's seek count when it was last put in place
        bool heard = false;       // the clip has been heard since
        double spot = 0.0;        // the spot heard, in seconds into the clip (a loop's unwrapped)
    };

    void followSource(AudioSource& source, Track& track, const AudioDevice& device,
                      float deltaTime);
    // The readings' leading edge (see above), from the spot heard a frame ago.
    static double leadingEdge(double read, const Track& track, double length, float deltaTime);

    std::map<std::uint32_t, Track> tracks_;  // by the source's generation
};

}  // namespace engine
