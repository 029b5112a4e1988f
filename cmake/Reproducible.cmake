# Builds that give the same bytes whichever folder they are made in and
# whenever: no source or build path in the objects, and no compiler
# identification section in the programs.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

# Drops the .comment section, which only names the compilers, from the
# program `target` once it is linked.
function(drop_comment_section target)
  if(CMAKE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
endfunction()
