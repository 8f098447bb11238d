# cmake -DCLANG_FORMAT=clang-format-14 -DSOURCE_DIR=dir -P CheckFormat.cmake
# Fails naming every C++ source (*.h, *.cpp) of the code folders that clang-format would change
# under the repository's .clang-format. To mend: clang-format -i FILES, or
# git clang-format --extensions h,cpp for the lines of a change.
set(folders app bench engine fuzz game tests tools)
set(sources "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h
       ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(LENGTH sources checked)
if(checked EQUAL 0)
  message(FATAL_ERROR "no C++ sources under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR}
                ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: error" places "${report}")
  set(unformatted "")
  foreach(place IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${place}")
    list(APPEND unformatted ${file})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  if(NOT unformatted)
    message(FATAL_ERROR "${CLANG_FORMAT} failed:\n${report}")
  endif()
  list(SORT unformatted)
  list(JOIN unformatted "\n  " listed)
  message(FATAL_ERROR "not in the .clang-format layout (mend with clang-format -i FILE):\n  ${listed}")
endif()
message("${checked} C++ sources are in the .clang-format layout")
