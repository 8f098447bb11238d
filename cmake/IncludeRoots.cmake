# Include roots: folders in the build tree holding links to some of the source folders, so that a
# target sees only what it may include ("engine/scene/World.h"). The engine's root holds engine/
# alone, so an engine file that includes a game header does not compile; the game's holds engine/
# and game/. Programs and tests use the repository root.
#
# tandem_include_root(VAR NAME FOLDER...): makes the root NAME with links to the folders and sets
# VAR to its path.
function(tandem_include_root var name)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

tandem_include_root(TANDEM_ENGINE_INCLUDE_ROOT engine engine)
tandem_include_root(TANDEM_GAME_INCLUDE_ROOT game engine game)
