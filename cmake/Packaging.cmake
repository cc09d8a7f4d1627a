# Debian packages, built by CPack (./dev package, or cpack in the build folder):
#   zorvane         the program with its buzzer and manual, its shared libraries, the menu
#                   entry, icon, metainfo and manual page
#   libtempiva-dev  Tempiva's headers, its CMake package and the Qt Designer plugin
# Dependencies come from dpkg-shlibdeps; the files land under /usr.
set(ZORVANE_PACKAGE_MAINTAINER "Zorvane maintainers <maintainers@zorvane.invalid>"
    CACHE STRING "Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VENDOR Zorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL zorvane libtempiva-dev)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZORVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Designer plugin of libtempiva-dev needs the libraries of the zorvane package, which
# dpkg-shlibdeps finds here; the dependency on zorvane itself is the component's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_COMPONENT_ZORVANE_DISPLAY_NAME "Zorvane")
set(CPACK_DEBIAN_ZORVANE_PACKAGE_NAME zorvane)
set(CPACK_DEBIAN_ZORVANE_PACKAGE_SECTION misc)
# The board's captions are drawn in Arial and Times New Roman, which fontconfig maps to
# the Liberation fonts.
set(CPACK_DEBIAN_ZORVANE_PACKAGE_RECOMMENDS fonts-liberation)
# The shared libraries are in this package: a shlibs file for programs linking them (no
# ABI promise before 2.0, so they depend on this very version) and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_ZORVANE_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/dist/debian/triggers)
set(CPACK_COMPONENT_ZORVANE_DESCRIPTION [[
scoreboard for two basketball games played at once
Zorvane turns a projector or a large monitor into the scoreboard of a
sports hall where two basketball games run side by side: a title, each
game's name with its home and visitor scores, and one shared period
number and game clock with a buzzer. One operator runs the whole board
from the keyboard.
.
The package also holds the Tempiva control library (TimeKeeper, TimeLED)
and the LED digit controls (NumberLED, FacetLED) the board is built on.]])

set(CPACK_COMPONENT_LIBTEMPIVA-DEV_DISPLAY_NAME "Tempiva development files")
set(CPACK_COMPONENT_LIBTEMPIVA-DEV_DEPENDS zorvane)
set(CPACK_DEBIAN_LIBTEMPIVA-DEV_PACKAGE_NAME libtempiva-dev)
set(CPACK_DEBIAN_LIBTEMPIVA-DEV_PACKAGE_SECTION libdevel)
# The headers include Qt's.
set(CPACK_DEBIAN_LIBTEMPIVA-DEV_PACKAGE_DEPENDS qt6-base-dev)
set(CPACK_DEBIAN_LIBTEMPIVA-DEV_PACKAGE_SUGGESTS designer-qt6)
set(CPACK_COMPONENT_LIBTEMPIVA-DEV_DESCRIPTION [[
Tempiva control library - development files
Tempiva holds TimeKeeper, a clock model that works its value out from
the wall clock to the tenth of a second, and TimeLED, an LED time
display of digit groups with separator dots, together with the LED
digit controls NumberLED and FacetLED. All are Qt widgets.
.
This package holds the headers, the CMake package (find_package(Tempiva))
and a Qt Designer plugin that puts the four controls into Designer's
widget box.]])

include(CPack)
