cmake_minimum_required(VERSION 3.25)

# Writes the package's copyright file: the program's own paragraph, then, when the font is in
# the tree, the bundled font's with the full licence text from its licence file. Runs at every
# build, so the font landing later is picked up, and rewrites the file only when it changes.
# Usage: cmake -DHEAD=<configured copyright.in> -DFONT_LICENCE=<OFL-1.1.txt> -DOUTPUT=<file>
#        -P make-copyright.cmake

file(READ "${HEAD}" text)
if(EXISTS "${FONT_LICENCE}")
    file(READ "${FONT_LICENCE}" licence)
    # A paragraph's text is indented by one space, and an empty line in it is written " .".
    string(REPLACE "\r" "" licence "${licence}")
    string(REGEX REPLACE "[ \t]+\n" "\n" licence "${licence}")
    string(REGEX REPLACE "^\n+|\n+$" "" licence "${licence}")
    string(REPLACE "\n" "\n " licence "${licence}")
    string(REPLACE "\n \n" "\n .\n" licence "${licence}")
    string(REPLACE "\n \n" "\n .\n" licence "${licence}")
    string(APPEND text "
Files: ui/fonts/LiberationSans-Regular.ttf
Copyright: Digitized data copyright (c) 2010 Google Corporation
 with Reserved Font Arimo, Tinos and Cousine.
 Copyright (c) 2012 Red Hat, Inc.
 with Reserved Font Name Liberation.
Comment: Liberation Sans, built into the window program.
License: OFL-1.1
 ${licence}
")
endif()
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
