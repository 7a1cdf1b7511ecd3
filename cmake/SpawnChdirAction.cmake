# Which name the C library gives the spawn file action that sets the child's
# folder. POSIX now names it posix_spawn_file_actions_addchdir; glibc and
# older macOS SDKs have only posix_spawn_file_actions_addchdir_np, and the
# newest macOS SDK declares the standard one (for macOS 26 on) and marks the
# old one deprecated from there. Each name is tried as the build's own code
# would call it, under -Werror: the standard name passes only where it may be
# called on the deployment target, and the old one only where it is not
# deprecated for it.
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

function(find_spawn_chdir_action result)
  cmake_push_check_state(RESET)
  set(CMAKE_REQUIRED_FLAGS "-Werror")
  foreach(name posix_spawn_file_actions_addchdir posix_spawn_file_actions_addchdir_np)
    check_cxx_source_compiles("
      #include <spawn.h>
      int main() {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const int rc = ${name}(&actions, \"/\");
        posix_spawn_file_actions_destroy(&actions);
        return rc;
      }" VANTREL_HAVE_${name})
    if(VANTREL_HAVE_${name})
      cmake_pop_check_state()
      set(${result} ${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  cmake_pop_check_state()
  message(FATAL_ERROR "The C library has no usable spawn action that sets the child's folder "
                      "(posix_spawn_file_actions_addchdir or its _np form).")
endfunction()
