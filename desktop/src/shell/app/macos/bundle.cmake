# The application bundle "Vantrel.app": its Info.plist, the bundle icon and
# an install rule that the disk image of the package is made from. The
# window is an ordinary one, shown in the Dock (no LSUIElement).
set(bundle_icon ${PROJECT_SOURCE_DIR}/desktop/icons/icon.icns)
target_sources(vantrel-desktop PRIVATE ${bundle_icon})
set_source_files_properties(${bundle_icon} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)

# The bundle promises the macOS the build compiles for (set at the top of
# the build), which the Qt in use must run on too.
find_package(Qt6 6.5 REQUIRED COMPONENTS Core)
set(VANTREL_MACOS_MINIMUM ${CMAKE_OSX_DEPLOYMENT_TARGET})
if(QT_SUPPORTED_MIN_MACOS_VERSION AND
   VANTREL_MACOS_MINIMUM VERSION_LESS QT_SUPPORTED_MIN_MACOS_VERSION)
  message(FATAL_ERROR "Qt ${Qt6_VERSION} runs only on macOS ${QT_SUPPORTED_MIN_MACOS_VERSION} and "
                      "later, and the build is for macOS ${VANTREL_MACOS_MINIMUM}: configure with "
                      "-DCMAKE_OSX_DEPLOYMENT_TARGET=${QT_SUPPORTED_MIN_MACOS_VERSION}")
endif()

set_target_properties(vantrel-desktop PROPERTIES
  OUTPUT_NAME Vantrel
  MACOSX_BUNDLE TRUE
  MACOSX_BUNDLE_INFO_PLIST ${CMAKE_CURRENT_LIST_DIR}/Info.plist.in
  MACOSX_BUNDLE_GUI_IDENTIFIER com.vantrel.desktop
  MACOSX_BUNDLE_BUNDLE_NAME Vantrel
  MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
  MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
  MACOSX_BUNDLE_ICON_FILE icon.icns)

install(TARGETS vantrel-desktop BUNDLE DESTINATION .)
# The installed bundle carries the Qt frameworks and plugins it runs on, so
# the disk image works on a Mac without Qt.
qt_generate_deploy_app_script(TARGET vantrel-desktop OUTPUT_SCRIPT deploy_script
  NO_UNSUPPORTED_PLATFORM_ERROR)
install(SCRIPT ${deploy_script})

set(CPACK_PACKAGE_NAME Vantrel)
set(CPACK_PACKAGE_VENDOR Vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vantrel-${PROJECT_VERSION})
set(CPACK_GENERATOR DragNDrop)
set(CPACK_DMG_VOLUME_NAME Vantrel)
include(CPack)
