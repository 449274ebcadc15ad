# SPDX-License-Identifier: MIT
# Installs a manual page (a roff file made in the build folder) into section
# 1, compressed as Debian wants it: at the highest level, with no name or
# time stamp in the gzip header, so that the same page gives the same bytes.
function(tscsim_install_manual_page target page)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9 -n -c ${page} > ${page}.gz
    DEPENDS ${page} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
