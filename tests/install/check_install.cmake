# cmake -D BUILD_DIR=... -D CONFIG=... -D STAGE_DIR=... -D VERSION=... -D GAMESDIR=...
#       -D DATADIR=... -D MANDIR=... -D DOCDIR=... -D INSTALL_LICENSE=ON|OFF
#       -D CONTROL=.../debian/control -P check_install.cmake
#
# Installs the build with prefix /usr into STAGE_DIR (through DESTDIR) and
# checks the staged tree: exactly the expected files, icons of the size their
# directory promises, a desktop entry whose command and icon are installed,
# a metainfo whose id, launchable and programs are the installed ones, the
# version in the metainfo and manual pages, programs that run, what the
# Debian package recommends, and the validators' verdicts when the
# validators are installed.

cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR STAGE_DIR VERSION GAMESDIR DATADIR MANDIR DOCDIR CONTROL)
  if("${${var}}" STREQUAL "")
    # Without a stage, `--prefix /usr` would write to the real system.
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

set(failures "")
macro(fail text)
  list(APPEND failures "${text}")
endmacro()

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}")
set(ENV{DESTDIR} "${STAGE_DIR}")
set(config_args "")
if(NOT "${CONFIG}" STREQUAL "")
  set(config_args --config "${CONFIG}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr ${config_args}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
unset(ENV{DESTDIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

# Install directories as the build was configured, under the /usr prefix.
foreach(dir GAMESDIR DATADIR MANDIR DOCDIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(${dir} "${STAGE_DIR}${${dir}}")
  else()
    set(${dir} "${STAGE_DIR}/usr/${${dir}}")
  endif()
endforeach()

set(app org.example.TicTacToe)
set(desktop "${DATADIR}/applications/${app}.desktop")
set(metainfo "${DATADIR}/metainfo/${app}.metainfo.xml")
set(icon_sizes 16 32 48 64 128 256)
set(expected
  "${GAMESDIR}/tictactoe"
  "${GAMESDIR}/tictactoe-engine"
  "${desktop}"
  "${metainfo}"
  "${DATADIR}/icons/hicolor/scalable/apps/${app}.svg"
  "${MANDIR}/man6/tictactoe.6"
  "${MANDIR}/man6/tictactoe-engine.6")
if(INSTALL_LICENSE)
  list(APPEND expected "${DOCDIR}/LICENSE")
endif()
foreach(size IN LISTS icon_sizes)
  list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/${app}.png")
endforeach()

# Exactly these files: a missing one breaks the desktop, an extra one is most
# likely a test or benchmark program or a library's headers leaking into the
# package.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${STAGE_DIR}/*")
foreach(path IN LISTS expected)
  if(NOT EXISTS "${path}")
    fail("missing: ${path}")
  endif()
endforeach()
foreach(path IN LISTS staged)
  if(NOT path IN_LIST expected)
    fail("not meant to be installed: ${path}")
  endif()
endforeach()

# An icon theme trusts the directory name for the size.
foreach(size IN LISTS icon_sizes)
  set(png "${DATADIR}/icons/hicolor/${size}x${size}/apps/${app}.png")
  if(EXISTS "${png}")
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      fail("not a PNG picture: ${png}")
    elseif(NOT width EQUAL size OR NOT height EQUAL size)
      fail("${png} is ${width}x${height}, not ${size}x${size}")
    endif()
  endif()
endforeach()

# The menu entry must start a program that is installed and name an icon that
# is installed.
if(EXISTS "${desktop}")
  file(STRINGS "${desktop}" exec_lines REGEX "^Exec=")
  file(STRINGS "${desktop}" icon_lines REGEX "^Icon=")
  string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" command "${exec_lines}")
  string(REGEX REPLACE "^Icon=" "" icon "${icon_lines}")
  if(command STREQUAL "" OR NOT EXISTS "${GAMESDIR}/${command}")
    fail("desktop entry runs '${command}', which is not installed in ${GAMESDIR}")
  endif()
  if(NOT icon STREQUAL app)
    fail("desktop entry names icon '${icon}', but the installed icons are named ${app}")
  endif()
endif()

# A new version needs its release entry for software centres and its number in
# the manual pages' footers; software centres also hide programs without a
# content rating, which the validator here reports only as information.
string(REPLACE "." "\\." version_re "${VERSION}")
if(EXISTS "${metainfo}")
  file(READ "${metainfo}" text)
  if(NOT text MATCHES "<release version=\"${version_re}\"")
    fail("${metainfo} has no release entry for version ${VERSION}")
  endif()
  if(NOT text MATCHES "<content_rating type=\"oars-1.1\"")
    fail("${metainfo} has no oars-1.1 content rating")
  endif()
  # A software centre finds the program by the id, starts it through the
  # launchable desktop entry and tells which commands it brings.
  string(REGEX MATCH "<id>([^<]*)</id>" id_element "${text}")
  if(NOT CMAKE_MATCH_1 STREQUAL app)
    fail("${metainfo} has the id '${CMAKE_MATCH_1}', not ${app}")
  endif()
  string(REGEX MATCHALL "<launchable type=\"desktop-id\">[^<]*</launchable>" launchables "${text}")
  if(launchables STREQUAL "")
    fail("${metainfo} names no desktop entry to launch")
  endif()
  foreach(launchable IN LISTS launchables)
    string(REGEX REPLACE "<[^>]*>" "" entry "${launchable}")
    if(NOT EXISTS "${DATADIR}/applications/${entry}")
      fail("${metainfo} launches '${entry}', which is not installed in ${DATADIR}/applications")
    endif()
  endforeach()
  # The menu files the game where the software centre lists it.
  string(REGEX MATCHALL "<category>[^<]*</category>" categories "${text}")
  string(REGEX REPLACE "<[^>]*>" "" categories "${categories}")
  string(REPLACE ";" "," categories "${categories}")
  if(EXISTS "${desktop}")
    file(READ "${desktop}" entry_text)
    string(REGEX MATCH "\nCategories=([^\n]*)" category_line "${entry_text}")
    string(REGEX REPLACE ";$" "" menu_categories "${CMAKE_MATCH_1}")
    string(REPLACE ";" "," menu_categories "${menu_categories}")
    if(NOT categories STREQUAL menu_categories)
      fail("${metainfo} lists the categories ${categories}, the desktop entry ${menu_categories}")
    endif()
  endif()
  string(REGEX MATCHALL "<binary>[^<]*</binary>" binaries "${text}")
  foreach(binary IN LISTS binaries)
    string(REGEX REPLACE "<[^>]*>" "" command "${binary}")
    if(NOT EXISTS "${GAMESDIR}/${command}")
      fail("${metainfo} provides the command '${command}', which is not installed in ${GAMESDIR}")
    endif()
  endforeach()
endif()

# On a Wayland desktop the game runs natively only through Qt's Wayland
# plugin, which installing the package should bring (and scripts/play
# installs); as a recommendation, it leaves X11-only systems free.
file(READ "${CONTROL}" control)
string(REGEX MATCH "\nPackage: tictactoe\n(.*)" package "${control}")
string(REGEX REPLACE "\n\n.*" "" package "${package}")
string(REGEX MATCH "\nRecommends:([^\n]*(\n[ \t][^\n]*)*)" recommends "${package}")
string(REGEX REPLACE "[ \t\n]" "" recommends "${CMAKE_MATCH_1}")
string(REPLACE "," ";" recommends "${recommends}")
if(NOT "qt6-wayland" IN_LIST recommends)
  fail("debian/control: the package tictactoe does not recommend qt6-wayland")
endif()
foreach(page "${MANDIR}/man6/tictactoe.6" "${MANDIR}/man6/tictactoe-engine.6")
  if(EXISTS "${page}")
    file(STRINGS "${page}" title REGEX "^\\.TH ")
    if(NOT title MATCHES "\"tictactoe ${version_re}\"")
      fail("${page} is not marked as version ${VERSION}: ${title}")
    endif()
  endif()
endforeach()

# The installed programs load and run: the tool answers --help, and the game,
# given no display, exits with its own status 1 for that, not a loader error.
if(EXISTS "${GAMESDIR}/tictactoe-engine")
  execute_process(COMMAND "${GAMESDIR}/tictactoe-engine" --help
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR output STREQUAL "")
    fail("installed tictactoe-engine --help: status ${status}, output '${output}' ${errors}")
  endif()
endif()
if(EXISTS "${GAMESDIR}/tictactoe")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
      --unset=QT_QPA_PLATFORM "${GAMESDIR}/tictactoe"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 1)
    fail("installed tictactoe without a display: status ${status}, not 1: ${errors}")
  endif()
endif()

# Distributions reject a RUNPATH in programs that link only system libraries.
foreach(program tictactoe tictactoe-engine)
  if(EXISTS "${GAMESDIR}/${program}")
    file(READ_ELF "${GAMESDIR}/${program}" RPATH rpath RUNPATH runpath CAPTURE_ERROR elf_error)
    if(NOT "${rpath}${runpath}" STREQUAL "")
      fail("installed ${program} has a library search path: ${rpath}${runpath}")
    endif()
  endif()
endforeach()

# The validators are optional tools; when one is missing its check is skipped.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE AND EXISTS "${desktop}")
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR output MATCHES "error:|warning:")
    fail("desktop-file-validate:\n${output}")
  endif()
elseif(NOT DESKTOP_FILE_VALIDATE)
  message(STATUS "desktop-file-validate not installed: desktop entry check skipped")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI AND EXISTS "${metainfo}")
  # The tree, not the file alone: it also checks the launchable entry.
  execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --pedantic --no-net "${STAGE_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    fail("appstreamcli validate-tree:\n${output}")
  endif()
elseif(NOT APPSTREAMCLI)
  message(STATUS "appstreamcli not installed: metainfo check skipped")
endif()

# Manual pages that format with warnings show garbage to the reader.
find_program(GROFF groff)
if(GROFF)
  foreach(page "${MANDIR}/man6/tictactoe.6" "${MANDIR}/man6/tictactoe-engine.6")
    if(EXISTS "${page}")
      execute_process(COMMAND "${GROFF}" -man -ww -z "${page}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
      if(NOT status EQUAL 0 OR NOT output STREQUAL "")
        fail("groff warns about ${page}:\n${output}")
      endif()
    endif()
  endforeach()
else()
  message(STATUS "groff not installed: manual page check skipped")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "installed tree in ${STAGE_DIR} is complete")
