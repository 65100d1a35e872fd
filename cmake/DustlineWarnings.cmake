# Every target of ours compiles with the same warnings; third-party headers come in as SYSTEM
# includes so their warnings never reach us.
add_library(dustline_warnings INTERFACE)
target_compile_options(dustline_warnings INTERFACE -Wall -Wextra -Wnon-virtual-dtor)
# Clang (the fuzz preset) has no -Wshadow=local; GCC's builds keep the check for all of us.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(dustline_warnings INTERFACE -Wshadow=local)
endif()
# At -O3, GCC 12 reports -Wrestrict from inside libstdc++ wherever it inlines std::string's
# _M_replace (a literal + std::string, replace with a literal): "accessing 9223372036854775810 or
# more bytes ... may overlap", a known false positive of that compiler. It hits ordinary
# concatenations across the engine, the game and the benchmarks, any new one may join them, and no
# preset builds at -O3 to catch it: silenced for that compiler only, not worked round at each place.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(dustline_warnings INTERFACE -Wno-restrict)
endif()
if(DUSTLINE_WERROR)
  target_compile_options(dustline_warnings INTERFACE -Werror)
endif()
