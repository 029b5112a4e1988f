# The programs need the C library alone. One thread that throws nothing
# needs no exceptions, no run-time type information and no thread-safe
# statics, which are what the C++ runtime and libgcc_s would supply; linked
# as needed, the programs then name no library but the C library.
add_library(c_runtime_only INTERFACE)
target_compile_options(c_runtime_only INTERFACE -fno-exceptions -fno-rtti -fno-threadsafe-statics)

# Links the program `target` with only the libraries it uses.
function(link_c_runtime_only target)
  target_link_libraries(${target} PRIVATE c_runtime_only)
  target_link_options(${target} PRIVATE LINKER:--as-needed)
endfunction()
