# Every target of ours compiles with the same warnings; third-party headers come in as SYSTEM
# includes so their warnings never reach us.
add_library(dustline_warnings INTERFACE)
target_compile_options(dustline_warnings INTERFACE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
if(DUSTLINE_WERROR)
  target_compile_options(dustline_warnings INTERFACE -Werror)
endif()
