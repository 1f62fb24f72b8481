# QORM_SANITIZE="address;undefined" instruments our targets and links the runtimes.
# The fuzz build (QORM_BUILD_FUZZ) instruments every target of ours for libFuzzer's coverage
# guidance and for ASan/UBSan, so the fuzzers see inside the libraries they call; the
# fuzz targets themselves add the libFuzzer driver when they link.
# Folders that set QORM_UNINSTRUMENTED_SOURCES (the benchmarks, never run by ctest and
# timed in optimised builds) compile their own sources without instrumentation and only link
# the runtimes the libraries under them need.
function(qorm_target_sanitize target)
  if(QORM_SANITIZE)
    list(JOIN QORM_SANITIZE "," _san)
    if(NOT QORM_UNINSTRUMENTED_SOURCES)
      target_compile_options(${target} PRIVATE -fsanitize=${_san} -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
    endif()
    target_link_options(${target} PUBLIC -fsanitize=${_san})
  endif()
  if(QORM_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
