/*
 * Fills a fixed table of track tempos, from 71 to 135 beats per minute, when an object is
 * constructed.
 */
#include "game/puzzles/MusicBPMUtils.h"

namespace game {

MusicBPMUtils::MusicBPMUtils()
    : FlowerOfLife(115.0f),
      WoodlandEntrance(82.0f),
      ForgottenForest(71.0f),
      DeepWhispering(88.0f),
      WispsStory(135.0f),
      PeacefulNight(101.0f),
      YggdrasilFragment(85.0f),
      AsleepUnicorns(78.0f),
      WhiteDeer(108.0f),
      FireflyForest(97.0f) {}

}  // namespace game
