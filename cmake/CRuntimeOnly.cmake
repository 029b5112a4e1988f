# The programs need the C library alone. One thread that throws nothing
# needs no exceptions, no run-time type information and no thread-safe
# statics, which are what the C++ runtime and libgcc_s would supply; linked
# as needed, the programs then name no library but the C library (and its
# dynamic loader). The compiler's helpers for arithmetic that a machine
# lacks (a 64-bit division or bit count on a 32-bit one) come from the static
# libgcc, as they do for a C program.
add_library(c_runtime_only INTERFACE)
target_compile_options(c_runtime_only INTERFACE -fno-exceptions -fno-rtti -fno-threadsafe-statics)

# Links the program `target` with only the libraries it uses.
function(link_c_runtime_only target)
  target_link_libraries(${target} PRIVATE c_runtime_only)
  target_link_options(${target} PRIVATE LINKER:--as-needed -static-libgcc)
endfunction()
