# Plays the whole game from a fresh data folder with tests/data/scripts/whole-game.txt, whose
# "@solution SCENE" lines stand for the chapters' own solution scripts, then checks the save after
# each chapter through the exits' "Chapters: ..." log lines (each adds the next chapter of the
# chain), the save at the end (every chapter, the coins collected, the skin bought) and the time.
#   cmake -DTANDEM=... -DSAVEFILE=... -DSOURCE=<repository> -DDATA=<folder> [-DSHIFT=S]
#         -P RunWholeGame.cmake
# With SHIFT the run waits S seconds more after each change of scene, so that every chapter
# begins on other frames (another step of the physics, another hour of the day) than in the
# plain run: a solution that works from one starting frame only fails there.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

file(STRINGS "${SOURCE}/tests/data/scripts/whole-game.txt" frame ENCODING UTF-8)
set(script "")
set(chain "")
foreach(line IN LISTS frame)
  if(line MATCHES "^@answers (.*)$")
    set(answers "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^@rhythm-result (.*)$")
    set(rhythm_result "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^@script (.*)$")
    file(STRINGS "${SOURCE}/tests/data/scripts/${CMAKE_MATCH_1}.txt" lines ENCODING UTF-8)
    foreach(step IN LISTS lines)
      if(NOT step MATCHES "^#")
        string(APPEND script "${step}\n")
      endif()
    endforeach()
  elseif(line MATCHES "^@solution (.*)$")
    list(APPEND chain "${CMAKE_MATCH_1}")
    file(STRINGS "${SOURCE}/tests/solutions/${CMAKE_MATCH_1}.txt" lines ENCODING UTF-8)
    foreach(step IN LISTS lines)
      if(step MATCHES "^#" OR step MATCHES "^wait-line ")
        continue()
      elseif(step MATCHES "^click-text ")
        set(step "${answers}")
      elseif(step MATCHES "^rhythm-result ")
        set(step "${rhythm_result}")
      endif()
      string(APPEND script "${step}\n")
    endforeach()
  else()
    string(APPEND script "${line}\n")
  endif()
endforeach()
if(DEFINED SHIFT)
  string(REGEX REPLACE "(wait-until scene [^\n]*\n)" "\\1wait ${SHIFT}\n" script "${script}")
endif()
file(WRITE "${DATA}/whole-game.txt" "${script}")

string(TIMESTAMP started "%s")
execute_process(COMMAND "${TANDEM}" --headless --data-dir "${DATA}/save"
  --script "${DATA}/whole-game.txt" OUTPUT_VARIABLE played ERROR_VARIABLE failed
  RESULT_VARIABLE exit_code)
string(TIMESTAMP ended "%s")
file(WRITE "${DATA}/whole-game.log" "${played}${failed}")
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "the whole game was not played through (exit ${exit_code}): ${failed}"
    "the log is ${DATA}/whole-game.log")
endif()

# Each exit logs the unlocked chapters: a line either repeats the list (a way back to a chapter
# unlocked before) or adds the next chapter of the chain, then "Chapter 34", so no chapter was
# skipped on the way.
string(REGEX MATCHALL "Chapters: [^\n]*" unlocks "${played}")
list(FIND chain "Chapter 34" played_34)
if(played_34 EQUAL -1)
  list(APPEND chain "Chapter 34")
endif()
list(LENGTH chain chain_length)
list(GET chain 0 expected)
set(index 1)
foreach(unlock IN LISTS unlocks)
  if(unlock STREQUAL "Chapters: ${expected}")
    continue()
  endif()
  if(index LESS chain_length)
    list(GET chain ${index} next)
    string(APPEND expected ", ${next}")
    math(EXPR index "${index} + 1")
  endif()
  if(NOT unlock STREQUAL "Chapters: ${expected}")
    message(FATAL_ERROR "an exit unlocked \"${unlock}\", expected \"Chapters: ${expected}\"")
  endif()
endforeach()
if(NOT index EQUAL chain_length)
  message(FATAL_ERROR "the run ended with the chapters ${expected}")
endif()

execute_process(COMMAND "${SAVEFILE}" show "${DATA}/save/gameData.by" OUTPUT_VARIABLE saved
  RESULT_VARIABLE shown)
if(NOT shown EQUAL 0)
  message(FATAL_ERROR "the save after the whole game cannot be read")
endif()
string(JSON count LENGTH "${saved}" chapters)
string(JSON coins GET "${saved}" coins)
string(JSON skin GET "${saved}" companionSkin)
if(NOT count EQUAL 38 OR NOT skin STREQUAL "skin03" OR coins LESS 1)
  message(FATAL_ERROR "the save ends with ${count} chapters, ${coins} coins, skin ${skin}")
endif()
math(EXPR wall "${ended} - ${started}")
string(REGEX MATCH "Played ([0-9]+) frames, ([0-9.]+) s of game time" game_time "${played}")
message(STATUS "the whole game: ${count} chapters, ${coins} coins left, ${CMAKE_MATCH_1} frames "
  "(${CMAKE_MATCH_2} s of game time), ${wall} s wall time")
