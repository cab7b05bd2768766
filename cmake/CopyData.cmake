cmake_minimum_required(VERSION 3.25)
# Copies the shipped data folder SRC into DST. Shipped files are refreshed
# when they changed; files that only exist in DST (written by the program)
# are left alone, and the files the program itself writes are never copied
# over an existing one.
set(program_owned config.ini wordlark.bm)
file(GLOB_RECURSE shipped RELATIVE ${SRC} ${SRC}/*)
foreach(rel IN LISTS shipped)
  get_filename_component(name ${rel} NAME)
  set(target ${DST}/${rel})
  if(name IN_LIST program_owned AND EXISTS ${target})
    continue()
  endif()
  get_filename_component(target_dir ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${target_dir})
  file(COPY_FILE ${SRC}/${rel} ${target} ONLY_IF_DIFFERENT)
endforeach()
