# SPDX-License-Identifier: MIT
# Installs a file made in the build folder (a manual page, the changelog)
# compressed as Debian wants it: at the highest level, with no name or time
# stamp in the gzip header, so that the same text gives the same bytes.
function(tscsim_install_compressed target file destination)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -c ${file} > ${file}.gz
    DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
