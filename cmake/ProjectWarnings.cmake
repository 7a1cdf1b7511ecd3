# Strict warnings for the project's own targets; CI turns them into errors.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Wunused -Woverloaded-virtual -Wconversion -Wsign-conversion
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(VANTREL_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()

# Asio is header-only; one definition set for every target that uses it.
add_library(project_asio INTERFACE)
target_compile_definitions(project_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
# Asio looks for coroutines by a feature macro that clang 14 does not define,
# although it compiles them in C++20 (the fuzzers' build uses it).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_definitions(project_asio INTERFACE ASIO_HAS_CO_AWAIT=1 ASIO_HAS_STD_COROUTINE=1)
endif()
target_link_libraries(project_asio INTERFACE Threads::Threads)
