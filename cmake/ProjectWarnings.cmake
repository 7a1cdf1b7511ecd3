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
find_package(Asio 1.22 REQUIRED)
add_library(project_asio INTERFACE)
target_link_libraries(project_asio INTERFACE Asio::Asio Threads::Threads)
target_compile_definitions(project_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
# C++20 coroutines: GCC wants them asked for; Asio looks for them by a
# feature macro that clang 14 and Apple's clang do not define, although both
# compile them in C++20.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(project_asio INTERFACE -fcoroutines)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_definitions(project_asio INTERFACE ASIO_HAS_CO_AWAIT=1 ASIO_HAS_STD_COROUTINE=1)
endif()
