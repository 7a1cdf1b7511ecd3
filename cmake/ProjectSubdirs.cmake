# Folders join the build as soon as they hold a CMakeLists.txt, so that
# parts of the tree can grow independently.
function(add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()
