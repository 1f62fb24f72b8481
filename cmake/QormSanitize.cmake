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
      # With ASan on, a null or misaligned access through a pointer is left to ASan's SEGV
      # report (x86-64 reads misaligned data as it is). UBSan's own checks of the two at every
      # member access made up four fifths of the programs' static data and over half of their
      # relocations, which every test process paid for at start and at the leak check on exit.
      if("undefined" IN_LIST QORM_SANITIZE AND "address" IN_LIST QORM_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=alignment,null)
      endif()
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
