# QORM_SANITIZE="address;undefined" instruments our targets and links the runtimes.
# The fuzz build (QORM_BUILD_FUZZ) instruments every target of ours for libFuzzer's coverage
# guidance and for ASan/UBSan, so the fuzzers see inside the libraries they call; the
# fuzz targets themselves add the libFuzzer driver when they link.
function(qorm_target_sanitize target)
  if(QORM_SANITIZE)
    list(JOIN QORM_SANITIZE "," _san)
    target_compile_options(${target} PRIVATE -fsanitize=${_san} -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=${_san})
  endif()
  if(QORM_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
