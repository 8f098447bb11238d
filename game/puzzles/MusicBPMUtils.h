#pragma once

namespace game {

// The tempos of the rhythm challenge's music tracks, in beats per minute (a beat is a quarter
// note). Each chart's beatTempo is its track's entry, and each track's note file plays at it.
class MusicBPMUtils {
public:
    MusicBPMUtils();

    float FlowerOfLife;
    float WoodlandEntrance;
    float ForgottenForest;
    float DeepWhispering;
    float WispsStory;
    float PeacefulNight;
    float YggdrasilFragment;
    float AsleepUnicorns;
    float WhiteDeer;
    float FireflyForest;
};

}  // namespace game
