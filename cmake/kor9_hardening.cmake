# Compiler and linker hardening as Debian builds its packages: the flags
# dpkg-buildflags gives with every hardening feature on (fortified string and
# memory functions, the stack protector, relocations bound at start and then
# read-only), for every program, library and module the build makes. The
# build type still chooses the optimisation and the debugging information,
# and DEB_*FLAGS_APPEND in the environment still reach the build, as in a
# package build. Where dpkg-buildflags is missing, nothing is added. The
# sanitizers check the same code more closely and want it unfortified.
option(KOR9_HARDENING "Compiler and linker hardening flags from dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(KOR9_HARDENING AND DPKG_BUILDFLAGS AND NOT KOR9_SANITIZE)
  function(kor9_build_flags kind out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*)$")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  kor9_build_flags(CPPFLAGS KOR9_HARDENING_CPPFLAGS)
  kor9_build_flags(CXXFLAGS KOR9_HARDENING_CXXFLAGS)
  kor9_build_flags(LDFLAGS KOR9_HARDENING_LDFLAGS)
  add_compile_options(${KOR9_HARDENING_CPPFLAGS} ${KOR9_HARDENING_CXXFLAGS})
  add_link_options(${KOR9_HARDENING_LDFLAGS})
endif()

# The compiler's version notes (.comment, from our objects and the C
# runtime's) serve nobody at run time; a Debian package goes without them.
function(kor9_without_compiler_notes target)
  if(CMAKE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}> VERBATIM)
  endif()
endfunction()
