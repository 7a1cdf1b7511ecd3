# `tidy` runs clang-tidy with the checks of .clang-tidy over desktop/ and
# fails on any finding.
find_program(RUN_CLANG_TIDY NAMES run-clang-tidy-14 run-clang-tidy)
if(RUN_CLANG_TIDY)
  add_custom_target(tidy COMMAND ${PROJECT_SOURCE_DIR}/scripts/tidy.sh ${CMAKE_BINARY_DIR} VERBATIM)
endif()
