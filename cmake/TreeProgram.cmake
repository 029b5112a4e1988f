# Builds the program NAME from SOURCE beside the calling list file: linked
# with the common code and the C library alone, without a comment section,
# installed with its manual page NAME.1. Where tests or fuzzers are built,
# also NAME_core: the same code without its entry point (main becomes
# NAME_main), for running it in process.
function(add_tree_program name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE treecommon)
  link_c_runtime_only(${name})
  drop_comment_section(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_man_page(${name})

  if(TREETOOLS_TESTS OR TREETOOLS_FUZZ)
    add_library(${name}_core STATIC ${source})
    target_compile_definitions(${name}_core PRIVATE main=${name}_main)
    target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_core PUBLIC treecommon PRIVATE c_runtime_only)
  endif()
endfunction()
