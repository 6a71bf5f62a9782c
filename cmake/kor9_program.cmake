# kor9_add_program(NAME <executable> LIBRARY <library> [BASE <library>] [LINK <libraries>...]
#                  [LOADS_LIBRARIES])
#
# A program of the system, called from its own folder: every .cpp and .h
# there but main.cpp becomes the library (which tests, benchmarks and the
# sample generator link), and main.cpp, when it is there, the executable in
# build/bin/ beside the others. Each program links kor9_common, or BASE in
# its place (a tool without a screen links kor9_formats); LINK adds what else
# it needs. A program that loads shared libraries while it runs (the print
# module) says LOADS_LIBRARIES; with KOR9_LINK_SYSTEM_LIBRARIES_IN any other
# is linked whole, C library and all (see below). Each program is added to
# the one list of them, the global properties KOR9_PROGRAMS (executables)
# and KOR9_PROGRAM_LIBRARIES, which the tests and the manual pages read;
# KOR9_WHOLE_PROGRAMS lists those linked whole.
include(GNUInstallDirs)
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" KOR9_LINKER_PACKS_RELOCATIONS)
check_linker_flag(CXX "-static-pie" KOR9_LINKER_STATIC_PIE)

function(kor9_add_program)
  cmake_parse_arguments(PROGRAM "LOADS_LIBRARIES" "NAME;LIBRARY;BASE" "LINK" ${ARGN})
  if(NOT PROGRAM_NAME OR NOT PROGRAM_LIBRARY)
    message(FATAL_ERROR "kor9_add_program needs NAME and LIBRARY")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${PROGRAM_LIBRARY} STATIC ${sources})
  set_target_properties(${PROGRAM_LIBRARY} PROPERTIES LINKER_LANGUAGE CXX)
  if(NOT PROGRAM_BASE)
    set(PROGRAM_BASE kor9_common)
  endif()
  target_link_libraries(${PROGRAM_LIBRARY} PUBLIC ${PROGRAM_BASE} ${PROGRAM_LINK})
  set_property(GLOBAL APPEND PROPERTY KOR9_PROGRAM_LIBRARIES ${PROGRAM_LIBRARY})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${PROGRAM_NAME} main.cpp)
    target_link_libraries(${PROGRAM_NAME} PRIVATE ${PROGRAM_LIBRARY} kor9_terminal)
    # By default a program takes the system's shared libraries (the C and
    # C++ libraries, ncurses), so that their security updates reach it
    # without a rebuild. KOR9_LINK_SYSTEM_LIBRARIES_IN links the C++ library
    # in, and a program that loads no library while it runs whole, still
    # position-independent: no dynamic loader, no shared library to map,
    # nothing to look up. (The sanitizers bring their own allocator and want
    # it shared.) Of our code only what the program calls is kept, and the
    # relocations are packed: fewer pages to map and touch at start.
    if(NOT KOR9_SANITIZE)
      if(KOR9_LINK_SYSTEM_LIBRARIES_IN)
        if(NOT PROGRAM_LOADS_LIBRARIES AND KOR9_LINKER_STATIC_PIE AND KOR9_CURSES_LINKED_IN)
          target_link_options(${PROGRAM_NAME} PRIVATE -static-pie)
          set_property(GLOBAL APPEND PROPERTY KOR9_WHOLE_PROGRAMS ${PROGRAM_NAME})
        else()
          target_link_options(${PROGRAM_NAME} PRIVATE -static-libstdc++ -static-libgcc)
        endif()
      endif()
      target_link_options(${PROGRAM_NAME} PRIVATE -Wl,--gc-sections)
      if(KOR9_LINKER_PACKS_RELOCATIONS)
        target_link_options(${PROGRAM_NAME} PRIVATE -Wl,-z,pack-relative-relocs)
      endif()
    endif()
    kor9_without_compiler_notes(${PROGRAM_NAME})
    install(TARGETS ${PROGRAM_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set_property(GLOBAL APPEND PROPERTY KOR9_PROGRAMS ${PROGRAM_NAME})
  endif()
endfunction()
