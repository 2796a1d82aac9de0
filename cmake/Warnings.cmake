# Strict warnings apply to our own targets only; third-party headers come in as SYSTEM.
function(spire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()
