include(GNUInstallDirs)

# Compresses the section-1 manual page NAME.1 beside the calling list file
# and installs it.
function(add_man_page name)
  set(page ${CMAKE_CURRENT_SOURCE_DIR}/${name}.1)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.1.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND gzip -9 -n -c ${page} > ${compressed}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(${name}_man_page ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
