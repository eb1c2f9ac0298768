cmake_minimum_required(VERSION 3.25)

# Installs the program's packaging into a scratch prefix and checks that a desktop finds what
# the menu entry names: the program of Exec= in bin, the icon of Icon= in the hicolor theme.
# Usage: cmake -DINSTALL_SCRIPT=<.../ui/packaging/cmake_install.cmake> -DPREFIX=<dir>
#        -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DCMAKE_INSTALL_PREFIX=${PREFIX}" -P "${INSTALL_SCRIPT}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install into ${PREFIX} failed")
endif()

set(entry "${PREFIX}/share/applications/duzadiz.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no menu entry at ${entry}")
endif()
file(READ "${entry}" text)
# The value of the line KEY=value, or an error when there is none.
function(entry_value key out)
    if(NOT text MATCHES "(^|\n)${key}=([^\n]*)")
        message(FATAL_ERROR "the menu entry has no ${key}= line")
    endif()
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()
entry_value(Name name)
entry_value(Comment comment)
entry_value("Comment\\[ru\\]" comment_ru)
entry_value(Categories categories)
entry_value(Exec exec)
entry_value(Icon icon)
string(REGEX REPLACE " .*" "" exec "${exec}")

set(program "${PREFIX}/bin/${exec}")
if(NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
    message(FATAL_ERROR "Exec= names ${exec}, but ${program} was not installed")
endif()
foreach(size 16x16 24x24 32x32 48x48 64x64 128x128)
    if(NOT EXISTS "${PREFIX}/share/icons/hicolor/${size}/apps/${icon}.png")
        message(FATAL_ERROR "no ${size} icon named ${icon}")
    endif()
endforeach()
if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/${icon}.svg")
    message(FATAL_ERROR "no scalable icon named ${icon}")
endif()

file(REMOVE_RECURSE "${PREFIX}")
