# Run by `cmake --install` before any file is written (the first rule, in a component of its
# own that the Debian package leaves out): notes which folders the install is about to make,
# so that scripts/uninstall removes those and never one that was there before, empty or not.
# The folders are those of the same install made into an empty staging folder, the prefix
# itself and any of its parents the install has to make. The record, one absolute folder a
# line, is QX_RECORD under the prefix; a second install over the first keeps the first's lines.
# Expects QX_BUILD (the build folder) and QX_RECORD (relative to the prefix).
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(root "$ENV{DESTDIR}")
set(stage "${QX_BUILD}/install-folders-stage")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
                        ${CMAKE_COMMAND} --install "${QX_BUILD}" --prefix "${prefix}" --component Unspecified
                OUTPUT_QUIET RESULT_VARIABLE staged)
if(NOT staged EQUAL 0)
    file(REMOVE_RECURSE "${stage}")
    message(FATAL_ERROR "Could not list the folders this install makes (staging into ${stage} failed)")
endif()

set(folders "")
set(dir "${prefix}")
while(NOT EXISTS "${root}${dir}")
    list(APPEND folders "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
endwhile()
file(GLOB_RECURSE staged_entries LIST_DIRECTORIES true RELATIVE "${stage}${prefix}" "${stage}${prefix}/*")
foreach(entry ${staged_entries})
    if(IS_DIRECTORY "${stage}${prefix}/${entry}" AND NOT IS_SYMLINK "${stage}${prefix}/${entry}"
       AND NOT EXISTS "${root}${prefix}/${entry}")
        list(APPEND folders "${prefix}/${entry}")
    endif()
endforeach()
file(REMOVE_RECURSE "${stage}")

set(record "${root}${prefix}/${QX_RECORD}")
if(EXISTS "${record}")
    file(STRINGS "${record}" earlier)
    list(APPEND folders ${earlier})
endif()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(JOIN folders "\n" lines)
file(WRITE "${record}" "${lines}\n")
message(STATUS "Folders this install made: ${record}")
