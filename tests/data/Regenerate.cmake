# Runs bookgen into a fresh folder and compares every book it writes with the
# committed one in the data folder; every committed book must have a source.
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
# Every shipped book must come from a source, or it would escape this check.
file(GLOB shipped ${DATA_DIR}/*.dst)
foreach(book_file IN LISTS shipped)
  get_filename_component(book ${book_file} NAME_WE)
  if(NOT EXISTS ${SOURCE_DIR}/sources/${book}.tsv)
    message(FATAL_ERROR "${book}.dst has no source ${SOURCE_DIR}/sources/${book}.tsv")
  endif()
endforeach()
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
