# QORM_SANITIZE="address;undefined" instruments our targets and links the runtimes.
function(qorm_target_sanitize target)
  if(QORM_SANITIZE)
    list(JOIN QORM_SANITIZE "," _san)
    target_compile_options(${target} PRIVATE -fsanitize=${_san} -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=${_san})
  endif()
endfunction()
