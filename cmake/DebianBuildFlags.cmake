# The Debian package's build: Debian's hardening flags from dpkg-buildflags
# (all of them: stack protector, fortified functions, format checks, RELRO
# and immediate binding) added to the compile and link flags of every
# target. Included from the top CMakeLists.txt before any target when
# WORDLARK_DEBIAN_BUILDFLAGS is on (the `package` preset).
find_program(WL_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(wl_dpkg_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${WL_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

wl_dpkg_buildflags(CPPFLAGS deb_cppflags)
wl_dpkg_buildflags(CFLAGS deb_cflags)
wl_dpkg_buildflags(CXXFLAGS deb_cxxflags)
wl_dpkg_buildflags(LDFLAGS deb_ldflags)
string(APPEND CMAKE_C_FLAGS " ${deb_cppflags} ${deb_cflags}")
string(APPEND CMAKE_CXX_FLAGS " ${deb_cppflags} ${deb_cxxflags}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${deb_ldflags}")
endforeach()
message(STATUS "Debian build flags: ${deb_cppflags} ${deb_cxxflags} | ${deb_ldflags}")
