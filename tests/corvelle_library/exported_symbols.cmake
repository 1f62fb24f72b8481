# Checks that libcorvelle exports its interface and nothing else: the dialog class (its
# members, vtable and type information) and its three free functions. Everything else it is
# built from (the store, the online client, the record editors) must stay inside.
#   cmake -DNM=<nm> -DLIBRARY=<libcorvelle.so> -P exported_symbols.cmake
execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(interface 0)
set(stray "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"
  if(NOT line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  if(name MATCHES "^((typeinfo|typeinfo name|vtable|VTT) for |(non-)?virtual thunk to )?Corvelle::CCorvelleDialog(::|$)" OR
     name MATCHES "^__odr_asan[.]_ZN8Corvelle15CCorvelleDialog" OR
     name MATCHES "^Corvelle::(LoadToolImage|GetToolImageIndex|GetToolAttachDirText)(\\[abi:cxx11\\])?\\(")
    math(EXPR interface "${interface} + 1")
  elseif(name MATCHES "(Corvelle|BrevnikLib|corvelle|qorm)::|_ZN[0-9]+(Corvelle|BrevnikLib|corvelle|qorm)")
    # Our own code outside the interface.
    list(APPEND stray "${name}")
  elseif(name MATCHES "^(_init|_fini|__bss_start|_edata|_end)$" OR
         name MATCHES "^_*(asan|odr_asan|sancov|ubsan)" OR
         name MATCHES "(^| )(std|__gnu_cxx)::" OR
         name MATCHES "^((typeinfo|typeinfo name|vtable) for )?wx")
    # The linker's section marks, the sanitizers' registration symbols, and instances of the
    # standard library's and the toolkit's templates and inline members, which their headers
    # declare visible.
  else()
    list(APPEND stray "${name}")
  endif()
endforeach()
if(interface EQUAL 0)
  message(FATAL_ERROR "libcorvelle exports none of its interface:\n${listing}")
endif()
list(LENGTH stray count)
if(count GREATER 0)
  list(JOIN stray "\n  " shown)
  message(FATAL_ERROR "libcorvelle exports ${count} symbols outside its interface:\n  ${shown}")
endif()
message(STATUS "libcorvelle exports ${interface} symbols of its interface and nothing else")
