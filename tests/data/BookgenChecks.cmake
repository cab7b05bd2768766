# bookgen on small sources: a hyphenated word the dictionary lacks is read as
# its parts, and a source with a faulty meaning fails and writes no book.
function(write_sources dir source)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/sources ${dir}/out)
  file(WRITE ${dir}/cmudict-subset.txt "far\tF AA1 R\nreaching\tR IY1 CH IH0 NG\n")
  file(WRITE ${dir}/overrides.tsv "# none\n")
  file(WRITE ${dir}/sources/book.tsv "${source}")
endfunction()

write_sources(${WORK_DIR}/good "far-reaching\tadj. 深远的\n")
execute_process(COMMAND ${BOOKGEN} ${WORK_DIR}/good ${WORK_DIR}/good/out RESULT_VARIABLE rc)
file(READ ${WORK_DIR}/good/out/book.dst book HEX)
# far-reaching[,fa:r'ri:t6iN] (far + reaching, the first primary made secondary) then the meaning in GBK, CR LF
string(HEX "far-reaching[,fa:r'ri:t6iN]adj. " want)
if(NOT rc EQUAL 0 OR NOT book MATCHES "^${want}")
  message(FATAL_ERROR "far-reaching: rc ${rc}, book ${book}")
endif()

string(REPEAT "长" 38 long)  # "n. " and 38 characters: 41
set(cases
  "too long|far\tn. ${long}\n|meaning over 40 characters: far"
  "no Chinese|far\tn. far\n|meaning without Chinese: far"
  "no label|far\t远\n|meaning without part-of-speech label: far"
  "no pronunciation|near\tadj. 近的\n|no pronunciation: near")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  list(GET parts 2 message)
  write_sources(${WORK_DIR}/bad "${source}")
  execute_process(COMMAND ${BOOKGEN} ${WORK_DIR}/bad ${WORK_DIR}/bad/out
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "${message}" OR EXISTS ${WORK_DIR}/bad/out/book.dst)
    message(FATAL_ERROR "${name}: rc ${rc}, stderr ${err}")
  endif()
endforeach()
