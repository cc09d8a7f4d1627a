# The Tempiva CMake package: find_package(Tempiva 1.0 CONFIG) in another project gives
# Tempiva::Tempiva (TimeKeeper, TimeLED), which brings the LED controls (Tempiva::LedDisplay)
# and the libraries under them (Tempiva::Core, Tempiva::Platform) along.
include(CMakePackageConfigHelpers)

set(TEMPIVA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tempiva)

install(EXPORT TempivaTargets
    NAMESPACE Tempiva::
    FILE TempivaTargets.cmake
    DESTINATION ${TEMPIVA_CMAKE_DIR}
    COMPONENT libtempiva-dev)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TempivaConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/TempivaConfig.cmake
    INSTALL_DESTINATION ${TEMPIVA_CMAKE_DIR})
# API kept within a major version; the ABI is another matter (see SOVERSION).
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TempivaConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
        ${CMAKE_CURRENT_BINARY_DIR}/TempivaConfig.cmake
        ${CMAKE_CURRENT_BINARY_DIR}/TempivaConfigVersion.cmake
    DESTINATION ${TEMPIVA_CMAKE_DIR}
    COMPONENT libtempiva-dev)
