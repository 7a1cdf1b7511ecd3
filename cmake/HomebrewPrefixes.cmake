# On a Mac the libraries come from Homebrew. Its prefix (/opt/homebrew on
# Apple silicon, /usr/local on Intel) joins CMAKE_PREFIX_PATH, and so do the
# formulae it keeps out of that prefix because macOS has a library of the
# same name (ICU, OpenSSL), so that every find_package, find_path and
# pkg-config look finds them as it finds Debian's under /usr.
find_program(VANTREL_BREW brew HINTS /opt/homebrew/bin /usr/local/bin)
mark_as_advanced(VANTREL_BREW)

# The folder Homebrew installed a formula in (its own prefix with no
# formula), or "" where Homebrew or the formula is missing.
function(vantrel_brew_prefix result)
  set(${result} "" PARENT_SCOPE)
  if(NOT VANTREL_BREW)
    return()
  endif()
  execute_process(COMMAND "${VANTREL_BREW}" --prefix ${ARGN}
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND IS_DIRECTORY "${prefix}")
    set(${result} "${prefix}" PARENT_SCOPE)
  endif()
endfunction()

foreach(formula icu4c openssl@3 "")
  vantrel_brew_prefix(prefix ${formula})
  if(prefix)
    list(APPEND CMAKE_PREFIX_PATH "${prefix}")
  endif()
endforeach()
