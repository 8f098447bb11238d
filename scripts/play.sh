#!/usr/bin/env bash
# Sets up, builds and starts the game in a window when there is a display. Without one (and
# without arguments) it plays the first tutorial headless from a fresh data folder and tells what
# happens; extra arguments go to the game as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tandem savefile
game=build/release/app/tandem

if [[ $# -gt 0 || -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" || -n "${SDL_VIDEODRIVER:-}" ]]; then
    exec "$game" "$@"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "No display: playing \"Tutorial 01\" headless from a fresh data folder ($data)."
# The playthrough the tests run: Play in the menu, the intro, the coins, a fall, the portal, the exit.
"$game" --headless --data-dir "$data" --script tests/data/scripts/tutorial-01-playthrough.txt |
    awk '
        /^Save file not found/ { print "  The menu finds no save and writes a new one." }
        /^True$/               { print "  Play: a new game starts in the first tutorial." }
        /^ActualScene/         { sub("^ActualScene", ""); print "  Chapter loaded: " $0 }
        /^Chapters: /          { sub("^Chapters: ", ""); print "  Exit reached; unlocked chapters: " $0 }
        /^Showing Ad: /        { print "  An advertisement is shown at the exit (test mode)." }
    '
echo "Save written ($data/gameData.by):"
build/release/tools/savefile/savefile show "$data/gameData.by" |
    sed -E 's/.*"chapters":\[([^]]*)\],"coins":([0-9-]+).*/  chapters \1, coins \2/'
