# The programs read radio images, settings files and serial bytes that nobody vouches for, so
# the optimised builds carry the hardening Debian gives its own packages: the flags come from
# dpkg-buildflags with every hardening feature on, or, without dpkg, the same flags spelled out.
# Build paths are mapped away so that the binaries name neither the source nor the build folder
# and two builds of one commit in different folders are the same.
# Sanitizer, fuzz and Debug builds keep their own flags: the hardening would fight the
# sanitizers' instrumentation and turn a debug build into an optimised one.
# RK_HARDENED tells the package test whether to expect hardened binaries.
set(RK_HARDENED OFF)
if(NOT RK_HARDEN OR RK_SANITIZE OR RK_BUILD_FUZZERS OR MSVC OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()

include(CheckCXXCompilerFlag)

# One kind of flags (CPPFLAGS, CXXFLAGS or LDFLAGS) from dpkg-buildflags, as a list.
function(rk_dpkg_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${RK_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${result})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

find_program(RK_DPKG_BUILDFLAGS dpkg-buildflags)
if(RK_DPKG_BUILDFLAGS)
  rk_dpkg_buildflags(CPPFLAGS rk_cppflags)
  rk_dpkg_buildflags(CXXFLAGS rk_cxxflags)
  rk_dpkg_buildflags(LDFLAGS rk_ldflags)
  set(rk_compile ${rk_cppflags} ${rk_cxxflags})
  set(rk_link ${rk_ldflags})
else()
  set(rk_compile -g -O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  set(rk_link -Wl,-z,relro -Wl,-z,now)
endif()

# Older dpkg releases know neither stack-clash nor control-flow protection; the compiler may.
foreach(flag -fstack-clash-protection -fcf-protection)
  if(NOT flag IN_LIST rk_compile)
    string(MAKE_C_IDENTIFIER "RK_HAS${flag}" has)
    check_cxx_compiler_flag(${flag} ${has})
    if(${has})
      list(APPEND rk_compile ${flag})
    endif()
  endif()
endforeach()

# dpkg maps only the folder it ran in; the build folder may lie elsewhere. The compiler uses
# the last matching map, so the build folder (often inside the sources) comes after the sources.
list(FILTER rk_compile EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=")
list(APPEND rk_compile -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

list(JOIN rk_compile " " rk_compile)
list(JOIN rk_link " " rk_link)
# Ahead of the build type's own flags, as CXXFLAGS from the environment would be.
string(APPEND CMAKE_CXX_FLAGS " ${rk_compile}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${rk_link}")
endforeach()
set(RK_HARDENED ON)
message(STATUS "Hardened flags: ${rk_compile} | ${rk_link}")
