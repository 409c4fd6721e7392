# What `cmake --install <build> --prefix <dir>` puts where. The programs look for their data in share/zyv beside
# their own folder (<dir>/bin/../share/zyv, see platform/toolkit/zyvhome.h), so the two folder names are fixed
# here rather than taken from GNUInstallDirs, and the installed tree can be moved as a whole.

set(ZYV_INSTALLED_PROGRAMS zyvtrellan zyvmodrake zyvhastrel zyvlumsight zyvauthhandler zyv
  zyvlocalservices zyvcorvix zyvaccountservice zyvassistantservice)
install(TARGETS ${ZYV_INSTALLED_PROGRAMS} RUNTIME DESTINATION bin)
# What the install takes from a build tree, without the tests: `cmake --build build --target programs`.
add_custom_target(programs DEPENDS ${ZYV_INSTALLED_PROGRAMS} zyv_databases zyv_help_pages)

# The data folder as the build left it (catalogue, theme, help pages and the databases made from their SQL), without
# what goes to the desktop instead, and the sample workspace with its datasets.
install(DIRECTORY data/ DESTINATION share/zyv PATTERN desktop EXCLUDE)
install(FILES examples/sample.zqw DESTINATION share/zyv/examples)
install(DIRECTORY examples/data DESTINATION share/zyv/examples)

# The desktop: an entry per program with the file types it opens (the sign-in handler's takes the zyv-auth links),
# the suite's file types, and the programs' icons in the hicolor theme.
foreach(_program zyvtrellan zyvmodrake zyvhastrel zyvlumsight)
  install(FILES platform/resources/images/app_${_program}.svg DESTINATION share/icons/hicolor/scalable/apps
    RENAME ${_program}.svg)
endforeach()
install(FILES data/desktop/zyv-mime.xml DESTINATION share/mime/packages RENAME zyv.xml)
install(CODE "set(ZYV_DESKTOP_ENTRIES
  [[${CMAKE_SOURCE_DIR}/data/desktop/zyvtrellan.desktop]] [[${CMAKE_SOURCE_DIR}/data/desktop/zyvmodrake.desktop]]
  [[${CMAKE_SOURCE_DIR}/data/desktop/zyvhastrel.desktop]] [[${CMAKE_SOURCE_DIR}/data/desktop/zyvlumsight.desktop]]
  [[${CMAKE_SOURCE_DIR}/launchers/zyvauthhandler.desktop]])")
install(SCRIPT cmake/installdesktop.cmake)
