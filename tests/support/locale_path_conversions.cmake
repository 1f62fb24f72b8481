# Fails when a program or library source converts a std::filesystem::path to or from wide text
# through the C++ global locale: path::wstring() (and generic_wstring()), or a path made from a
# wide literal. The programs keep that locale at "C", where such a conversion throws on the
# first character that is not ASCII. qorm::filesystem::PathToWide and WideToPath (or
# qorm::filesystem::Path) convert through UTF-8 instead.
#   cmake -DROOT=<source tree> -P locale_path_conversions.cmake
cmake_policy(VERSION 3.25)
set(found "")
foreach(dir Corvelle libQord libQorm libQorx Lumivane TorvekRobotEditor TorvekRobotEditorLauncher
            TorvekVestrel bench)
  file(GLOB_RECURSE sources ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "(\\.|->)(generic_)?wstring\\(\\)|path\\(L\"|/ L\"")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name ${ROOT} ${source})
      string(STRIP "${line}" line)
      list(APPEND found "${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "path conversions through the C++ locale:\n  ${shown}")
endif()
