# Beats a chapter with its solution script, as a player would: from a save whose chapters end
# with the chapter, the game runs headless with the script in a fresh data folder, and the save's
# chapters must then end with the chapter and the next scene appended after it (whatever came
# before them).
#   cmake -DTANDEM=... -DSAVEFILE=... -DSCENE=... -DNEXT=... -DLANGUAGE=en -DSCRIPT=... -DDATA=...
#         -P RunSolution.cmake
# With NEXT "" the exit adds no chapter: the save must still end with the chapter.
# Other scripts play from a save of the chapters UNLOCKED ("|" between them) without NEXT.
# SETTINGS (JSON text) is the settings store the run starts from; EXPECT_SETTINGS, a regular
# expression its file must match after the run.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
if(NOT DEFINED LANGUAGE)
  set(LANGUAGE en)
endif()
if(NOT DEFINED UNLOCKED)
  set(UNLOCKED "Tutorial 01|${SCENE}")
endif()
string(REPLACE "|" "\", \"" chapters "${UNLOCKED}")
file(WRITE "${DATA}/start.json"
  "{\"chapters\": [\"${chapters}\"], \"coins\": 0, \"companionSkin\": \"skin01\", "
  "\"skinsEnabled\": [\"skin01\"], \"firstTimeInGame\": false, \"language\": \"${LANGUAGE}\"}")
execute_process(COMMAND "${SAVEFILE}" write "${DATA}/gameData.by" INPUT_FILE "${DATA}/start.json"
  RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the starting save could not be written")
endif()
if(DEFINED SETTINGS)
  file(WRITE "${DATA}/settings.json" "${SETTINGS}")
endif()
execute_process(COMMAND "${TANDEM}" --headless --data-dir "${DATA}" --scene "${SCENE}"
  --script "${SCRIPT}" RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "\"${SCENE}\" was not beaten by ${SCRIPT} (exit ${played})")
endif()
if(DEFINED EXPECT_SETTINGS)
  file(READ "${DATA}/settings.json" settings)
  if(NOT settings MATCHES "${EXPECT_SETTINGS}")
    message(FATAL_ERROR "the settings after the run do not match ${EXPECT_SETTINGS}:\n${settings}")
  endif()
endif()
if(NOT DEFINED NEXT)
  file(REMOVE_RECURSE "${DATA}")
  return()
endif()
execute_process(COMMAND "${SAVEFILE}" show "${DATA}/gameData.by" OUTPUT_VARIABLE saved
  RESULT_VARIABLE shown)
if(NOT shown EQUAL 0)
  message(FATAL_ERROR "the save after the run cannot be read")
endif()
string(JSON count LENGTH "${saved}" chapters)
if(NEXT STREQUAL "")
  math(EXPR last "${count} - 1")
  string(JSON reached GET "${saved}" chapters ${last})
  if(NOT reached STREQUAL SCENE)
    message(FATAL_ERROR "the save's chapters end with \"${reached}\", not \"${SCENE}\"")
  endif()
  file(REMOVE_RECURSE "${DATA}")
  return()
endif()
if(count LESS 2)
  message(FATAL_ERROR "the save's chapters hold ${count} entries, not \"${SCENE}\" and \"${NEXT}\"")
endif()
math(EXPR last "${count} - 1")
math(EXPR beaten "${count} - 2")
string(JSON reached GET "${saved}" chapters ${last})
string(JSON before GET "${saved}" chapters ${beaten})
if(NOT reached STREQUAL NEXT OR NOT before STREQUAL SCENE)
  message(FATAL_ERROR
    "the save's chapters end with \"${before}\", \"${reached}\", not \"${SCENE}\", \"${NEXT}\"")
endif()
file(REMOVE_RECURSE "${DATA}")
