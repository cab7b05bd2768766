# Runs bookgen into a fresh folder and compares every book it writes with the
# committed one in the data folder.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${BOOKGEN} ${SOURCE_DIR} ${OUT_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bookgen failed (${rc})")
endif()
file(GLOB sources ${SOURCE_DIR}/sources/*.tsv)
if(NOT sources)
  message(FATAL_ERROR "no sources in ${SOURCE_DIR}/sources")
endif()
foreach(src IN LISTS sources)
  get_filename_component(book ${src} NAME_WE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${OUT_DIR}/${book}.dst ${DATA_DIR}/${book}.dst
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${book}.dst differs from what bookgen writes; run "
                        "bookgen tools/bookgen data and commit the result")
  endif()
endforeach()
