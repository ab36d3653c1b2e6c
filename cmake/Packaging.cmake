# A Debian package built by CPack from the very install rules that
# `cmake --install` runs: `cpack` in the build directory writes
# tictactoe_<version>_<arch>.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tictactoe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Tic Tac Toe developers")
set(CPACK_PACKAGE_CONTACT "the Tic Tac Toe developers <tictactoe@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tictactoe.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines as dpkg shows them, so kept under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [[
A small Qt game of noughts and crosses: you play X, the computer plays 0
and answers every move at once. It looks at the rest of the game before
each move, so the best you can reach is a draw.

The package also holds tictactoe-engine, a command-line tool that prints
the computer's answer to positions written as text.]])
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

# Packages install under /usr whatever prefix the build was configured with.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree; the package gets lean binaries.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) works out the Qt and C++ runtime packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# `make package_source` would otherwise sweep up build trees and Git data.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/out/" "/\\\\.cache/")

include(CPack)
