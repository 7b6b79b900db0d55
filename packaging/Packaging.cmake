# The Debian package: `cpack -G DEB` in a configured build folder (make package).
# The library dependencies come from dpkg-shlibdeps (package dpkg-dev); what
# the program loads at run time without linking it is listed by hand: the X11
# platform plugin of Qt and the fonts that stand in for the board's typefaces.
set(CPACK_PACKAGE_NAME "orlo-sudoku")
set(CPACK_PACKAGE_VENDOR "Orlo Sudoku")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku puzzle game with notes, training mode and records")
# One paragraph, lines of at most 79 characters; CPack indents them for the
# control file after the summary line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Orlo Sudoku builds a random Sudoku board at one of ten difficulty levels.\n"
    "Open the hidden cells one at a time by picking a digit beside the cell, or\n"
    "keep pencil-mark notes in them. A wrong digit ends a normal game; in\n"
    "training mode mistakes are only counted. Each game is timed, the best time\n"
    "of every level goes into a table of records, and the game in progress can\n"
    "be saved on exit. The interface is in Russian.")
set(CPACK_PACKAGE_CONTACT "Orlo Sudoku developers <orlo-sudoku@example.org>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "orlo-sudoku")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")

include(CPack)
