# What `cmake --install` lays down on Linux: the program, its desktop entry
# and the bundle icons as the icon theme's application icons.
include(GNUInstallDirs)
install(TARGETS vantrel-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.vantrel.desktop.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(icons ${PROJECT_SOURCE_DIR}/desktop/icons)
foreach(icon IN ITEMS "32x32|32x32.png" "128x128|128x128.png" "256x256|128x128@2x.png")
  string(REPLACE "|" ";" icon ${icon})
  list(GET icon 0 size)
  list(GET icon 1 file)
  install(FILES ${icons}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
    RENAME com.vantrel.desktop.png)
endforeach()
