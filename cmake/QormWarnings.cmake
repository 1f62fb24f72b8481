# Warnings for our own targets only; third-party code is never built with them.
function(qorm_target_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wimplicit-fallthrough
      -Werror=switch -Werror=return-type -Werror=format)
  endif()
  if(QORM_STDLIB_ASSERTIONS)
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
  endif()
  qorm_target_sanitize(${target})
endfunction()
