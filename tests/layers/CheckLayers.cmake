# cmake -DSRC=<src dir> -DRULES=<rules sources> -DROBOT=<robot sources> -DAI=<engine sources>
#   -P CheckLayers.cmake
# Fails, naming each offending line, when a file includes a header of a library that is
cmake_minimum_required(VERSION 3.20)

# not below its own.

# What each library may include besides itself, lowest library first.
set(allowed_log "")
set(allowed_engine log)
set(allowed_platform engine log)
set(allowed_rules "")
set(allowed_notation rules)
set(allowed_ai rules log)
set(allowed_robot ai rules data engine log)
set(allowed_data notation rules engine log)
set(allowed_game notation rules ai robot data engine log)
set(allowed_scenes game notation rules ai robot data platform engine log)
set(allowed_app scenes game notation rules ai robot data platform engine log)

# The targets' sources as paths below src/ (a relative source is relative to its folder).
foreach(pair "RULES;game" "ROBOT;ai" "AI;ai")
  list(GET pair 0 list)
  list(GET pair 1 home)
  set(paths_${list} "")
  foreach(source ${${list}})
    if(IS_ABSOLUTE ${source})
      file(RELATIVE_PATH path ${SRC} ${source})
    else()
      set(path ${home}/${source})
    endif()
    list(APPEND paths_${list} ${path})
  endforeach()
endforeach()

# The library of the file at src/<path>.
function(layer_of path out)
  string(REGEX MATCH "^[^/]+" folder ${path})
  if(path IN_LIST paths_RULES)
    set(${out} rules PARENT_SCOPE)
  elseif(path IN_LIST paths_ROBOT AND NOT path IN_LIST paths_AI)
    set(${out} robot PARENT_SCOPE)
  else()
    set(${out} ${folder} PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
foreach(file ${files})
  layer_of(${file} own)
  file(STRINGS ${SRC}/${file} includes REGEX "^#include \"[a-z]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target_path "${line}")
    layer_of(${target_path} theirs)
    if(NOT theirs STREQUAL own AND NOT theirs IN_LIST allowed_${own})
      list(APPEND faults "src/${file}: ${line} (${own} may not include ${theirs})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "includes that point up:\n${text}")
endif()
