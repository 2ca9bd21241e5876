# Fails when the game itself needs Qt Multimedia, or when the sound module does not, or exports
# more than its entry point. Run by CTest as app_multimedia_in_the_sound_module_only.
function(read_elf file option out)
    execute_process(COMMAND readelf ${option} -W ${file} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR text STREQUAL "")
        message(FATAL_ERROR "readelf ${option} could not read ${file}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_elf(${GAME} -d game)
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" game_needed "${game}")
if(NOT game_needed)
    message(FATAL_ERROR "${GAME} needs no library at all?")
endif()
list(FILTER game_needed INCLUDE REGEX "Multimedia")
if(game_needed)
    list(JOIN game_needed "\n" report)
    message(FATAL_ERROR "the game needs Qt Multimedia at start-up:\n${report}")
endif()

read_elf(${MODULE} -d module)
if(NOT module MATCHES "\\(NEEDED\\)[^\n]*libQt6Multimedia")
    message(FATAL_ERROR "the sound module does not need Qt Multimedia:\n${module}")
endif()

# The defined global symbols of the dynamic table (column 7 is the section, UND for imports).
read_elf(${MODULE} --dyn-syms symbols)
string(REGEX MATCHALL "[^\n]* (FUNC|OBJECT|IFUNC|TLS) +(GLOBAL|WEAK|UNIQUE) +DEFAULT +[0-9]+ [^\n]*" exported "${symbols}")
string(REGEX REPLACE "[^;]* ([^ ;]+)" "\\1" names "${exported}")
if(NOT names STREQUAL "quorvix_sound_play_v1")
    message(FATAL_ERROR "the sound module exports '${names}', not its entry point alone")
endif()
