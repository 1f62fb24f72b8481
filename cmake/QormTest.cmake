# qorm_add_test(<name>_tests SOURCES ... LIBS ... [OWN_MAIN] [NEEDS_DISPLAY] [SUPPRESSED_LEAKS]
#               [PROPERTIES ...]):
# one GoogleTest executable per library folder, registered case by case with ctest. Fixture
# and helper paths come from qorm_test_support at run time (no absolute path of the source or
# build tree is compiled into a test object, so the compiler cache serves every clone).
#   OWN_MAIN       leaves out gtest_main, for suites whose sources bring a main of their own
#                  (the UI tests start a wx application on demand).
#   NEEDS_DISPLAY  every case runs on a virtual X display of its own: the one ctest allocates
#                  from the resource "displays" (scripts/test starts one Xvfb per job), or,
#                  without a resource spec, one that tests/support/display_launcher.sh starts
#                  and stops for the case. Its cases carry the label "ui".
#   SUPPRESSED_LEAKS  every case ends with leaks that the suppressions cover (an embedded
#                  interpreter's): in a build with AddressSanitizer the cases run through
#                  tests/support/test_launcher.sh, so that the leak check at exit needs no
#                  symbolizer. The NEEDS_DISPLAY launcher does the same.
#   PROPERTIES     set on every registered case after the defaults (TIMEOUT 120 s).
# The executable links the foundation (qorm_core, qorm_ui) statically unless LIBS bring a
# shared library of ours, which carries the shared foundation (see libQorm/CMakeLists.txt).

# Sets <out> to TRUE when the link closure of the given items holds a shared library built
# here (libqord, ...). Such a library brings the shared foundation with it, so a test
# linking it must use that one too: two copies of the foundation in one process would each
# keep their own profile, theme and registries.
function(qorm_links_own_shared_library out)
  set(_queue ${ARGN})
  set(_seen "")
  set(_found FALSE)
  while(_queue)
    list(POP_FRONT _queue _item)
    if(_item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
      set(_item ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${_item} OR _item IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_item})
    get_target_property(_aliased ${_item} ALIASED_TARGET)
    if(_aliased)
      list(APPEND _queue ${_aliased})
      continue()
    endif()
    get_target_property(_imported ${_item} IMPORTED)
    if(_imported)
      continue()
    endif()
    get_target_property(_type ${_item} TYPE)
    if(_type STREQUAL "SHARED_LIBRARY")
      set(_found TRUE)
      break()
    endif()
    get_target_property(_links ${_item} INTERFACE_LINK_LIBRARIES)
    if(_links)
      list(APPEND _queue ${_links})
    endif()
  endwhile()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

function(qorm_add_test name)
  cmake_parse_arguments(T "OWN_MAIN;NEEDS_DISPLAY;SUPPRESSED_LEAKS" "" "SOURCES;LIBS;PROPERTIES"
                        ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_OWN_MAIN)
    set(_main GTest::gtest)
  else()
    set(_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} qorm_test_support GTest::gmock ${_main})
  # The UI test main (tests/qorm_mfc/ui_test_main.cpp) fails a case on any GLib warning.
  if(T_OWN_MAIN AND T_NEEDS_DISPLAY)
    if(NOT TARGET PkgConfig::QORM_TEST_GLIB)
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(QORM_TEST_GLIB REQUIRED IMPORTED_TARGET GLOBAL glib-2.0)
    endif()
    target_link_libraries(${name} PRIVATE PkgConfig::QORM_TEST_GLIB)
  endif()
  # The foundation comes from its static archive unless a shared library of ours is linked.
  qorm_links_own_shared_library(_shared ${T_LIBS})
  if(NOT _shared)
    set_target_properties(${name} PROPERTIES QORM_STATIC_FOUNDATION ON)
  endif()
  qorm_target_warnings(${name})
  # Every case is a process of its own: a position-dependent executable starts faster (no
  # relocation of the whole image at load). The libraries stay position-independent.
  target_link_options(${name} PRIVATE -no-pie -Wl,--as-needed)
  # Under ASan every global of the test's own sources (case tables, test registrations, and
  # the many small records UBSan keeps per check) would get a redzone and a registration at
  # start-up; that made up most of a case's cost. The libraries under test keep the check.
  if("address" IN_LIST QORM_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE --param=asan-globals=0)
  endif()
  # UBSan's pointer checks (null, alignment, object size, dynamic type, pointer overflow) on
  # every access of the test's own sources, mostly GoogleTest's assertion expansions, made
  # up a third of a test source's compile time. The libraries under test keep them; the
  # test sources keep the arithmetic, shift, bounds and return checks.
  if("undefined" IN_LIST QORM_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE
                           -fno-sanitize=alignment,null,object-size,vptr,pointer-overflow)
  endif()

  # A hung case fails after two minutes instead of running on until CI's limit. A case on a
  # display gets five: under full load (bench/ci/ui_stress.sh: twice as many jobs as cores
  # beside a busy loop per core) a case that starts programs or opens many windows runs
  # several times longer than alone, and its waits return as soon as their condition holds,
  # so only a hung case takes the whole time.
  set(_properties TIMEOUT 120)
  # gtest_discover_tests runs the listing and every case through the target's emulator. Both
  # launchers symbolize sanitizer reports after the fact instead of in the process (see
  # tests/support/sanitizer_symbols.sh); a launcher costs a few hundredths of a second, so the
  # executables that gain nothing from it run directly.
  if(T_NEEDS_DISPLAY)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/display_launcher.sh)
    # Label "ui": bench/ci/ui_stress.sh runs these cases (ctest -L ui).
    set(_properties TIMEOUT 300 RESOURCE_GROUPS displays:1 LABELS ui)
  elseif(T_SUPPRESSED_LEAKS AND "address" IN_LIST QORM_SANITIZE)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/test_launcher.sh)
  endif()
  list(APPEND _properties ${T_PROPERTIES})
  # Table cases carry their own names, so ctest lists them by that name alone
  # (NO_PRETTY_VALUES); the printed parameter would otherwise be appended to each name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ${_properties})
endfunction()
