# Runs one end-to-end journey (cmake -P): RIVERLINE is the game, JOURNEY the script, WORK
# the journey's own folder (emptied first; the data folder and screenshots live there).
#
# A line `relaunch` ends one process and starts the next over the same data folder, as a
# player quitting and coming back. Directives, as comments the game itself skips:
#   #! same-fen    every `fen` answer of the journey (all parts) is the same position,
#                  and there are at least two.
#   #! fen FEN     the journey's `fen` answers are these, one directive per answer, in
#                  order, and no others.
# Every part must exit with 0. WINDOW (optional, WxH) runs the journey on a target of that
# size, and so in the layout that size picks.
foreach(var RIVERLINE JOURNEY WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunJourney.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(READ ${JOURNEY} content)
# One list item per line, empty lines kept (a ';' in a script line would split it; none has).
string(REPLACE ";" "\\;" content "${content}")
string(REPLACE "\n" ";" lines "${content}")

set(parts "")
set(part 1)
set(text "")
set(same_fen FALSE)
set(expected_fens "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" stripped)
  if(stripped STREQUAL "relaunch")
    file(WRITE ${WORK}/part${part}.script "${text}")
    list(APPEND parts ${part})
    math(EXPR part "${part} + 1")
    # The next part starts with blank lines, so its messages keep the journey's line numbers.
    string(REGEX REPLACE "[^\n]" "" text "${text}")
    string(APPEND text "\n")
  else()
    if(stripped STREQUAL "#! same-fen")
      set(same_fen TRUE)
    elseif(stripped MATCHES "^#! fen (.+)$")
      list(APPEND expected_fens "${CMAKE_MATCH_1}")
    endif()
    string(APPEND text "${line}\n")
  endif()
endforeach()
file(WRITE ${WORK}/part${part}.script "${text}")
list(APPEND parts ${part})

set(window_args "")
if(DEFINED WINDOW AND NOT WINDOW STREQUAL "")
  set(window_args --window ${WINDOW})
endif()
set(fens "")
foreach(p IN LISTS parts)
  execute_process(
    COMMAND ${RIVERLINE} --headless ${window_args} --data-dir ${WORK}/data
      --script ${WORK}/part${p}.script
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  file(WRITE ${WORK}/part${p}.stdout "${out}")
  file(WRITE ${WORK}/part${p}.stderr "${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "part ${p} of ${JOURNEY} exited with ${code}:\n${err}")
  endif()
  string(REGEX REPLACE "\n$" "" out "${out}")
  if(NOT out STREQUAL "")
    string(REPLACE "\n" ";" answers "${out}")
    list(APPEND fens ${answers})
  endif()
endforeach()

if(same_fen)
  list(LENGTH fens count)
  if(count LESS 2)
    message(FATAL_ERROR "${JOURNEY}: same-fen wants at least two fen answers, got ${count}")
  endif()
  list(GET fens 0 first)
  foreach(fen IN LISTS fens)
    if(NOT fen STREQUAL first)
      message(FATAL_ERROR "${JOURNEY}: the position changed:\n  ${first}\n  ${fen}")
    endif()
  endforeach()
endif()
if(NOT expected_fens STREQUAL "" AND NOT fens STREQUAL expected_fens)
  string(REPLACE ";" "\n  " want "${expected_fens}")
  string(REPLACE ";" "\n  " got "${fens}")
  message(FATAL_ERROR "${JOURNEY}: the fen answers differ; wanted:\n  ${want}\ngot:\n  ${got}")
endif()
message(STATUS "${JOURNEY}: ${fens}")
