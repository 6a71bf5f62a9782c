# Run by the install for each manual page: its @KOR9_...@ paths become those
# of the prefix installed under, and the page is compressed into place.
foreach(folder SQLITE SHARED DOC)
  if(IS_ABSOLUTE "${KOR9_${folder}_FOLDER}")
    set(KOR9_${folder}_DIR "${KOR9_${folder}_FOLDER}")
  else()
    set(KOR9_${folder}_DIR "${CMAKE_INSTALL_PREFIX}/${KOR9_${folder}_FOLDER}")
  endif()
endforeach()
# Made in a folder of this install's own: installs into other places (cpack's
# and cmake --install's) may run at the same time.
string(SHA1 install_tag "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(page_name "${KOR9_PAGE_SOURCE}" NAME)
set(made "${KOR9_PAGES_MADE}/${install_tag}/${page_name}")
configure_file("${KOR9_PAGE_SOURCE}" "${made}" @ONLY)
execute_process(COMMAND "${KOR9_GZIP}" -9nf "${made}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip ${made}: ${failed}")
endif()
file(INSTALL "${made}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${KOR9_PAGE_FOLDER}")
