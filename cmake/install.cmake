# What an install ships besides the executable, where it goes (GNUInstallDirs), and the few
# facts the program needs to find it again. Included from the top CMakeLists.txt after the
# targets exist.

include(GNUInstallDirs)

set(QX_APP_ID com.velmora.Quorvix)
set(QX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quorvix)
# The program knows it is installed when this folder, relative to its own, exists; relative,
# so that an install under any prefix, moved or not, is recognised.
file(RELATIVE_PATH QX_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/quorvix)

target_compile_definitions(quorvix_app PRIVATE
    QX_VERSION="${PROJECT_VERSION}" QX_DATA_FROM_BIN="${QX_DATA_FROM_BIN}")
target_compile_definitions(quorvix PRIVATE QX_VERSION="${PROJECT_VERSION}" QX_APP_ID="${QX_APP_ID}")

# The window icon is embedded, so a build that was never installed shows it too.
set(QX_ICON_SIZES 16 32 48 64 128 256)
set(QX_ICON_PNGS ${QX_ICON_SIZES})
list(TRANSFORM QX_ICON_PNGS PREPEND data/icons/)
list(TRANSFORM QX_ICON_PNGS APPEND .png)
qt_add_resources(quorvix_app "quorvix_icon" PREFIX "/icon" BASE data/icons FILES ${QX_ICON_PNGS})

# Beside the executable, the build folder looks like the data folder of an install: the help
# opens the shipped manual from there. Debian wants manual pages and changelogs compressed,
# reproducibly (-n: no name or time stamp).
set(QX_STAGE ${CMAKE_BINARY_DIR}/data)
# The manual is one file per language: F1 opens the game's own first.
set(QX_MANUALS QX-Manual-es.txt QX-Manual-en.txt)
set(QX_BUILT_MANUALS ${QX_MANUALS})
list(TRANSFORM QX_BUILT_MANUALS PREPEND ${CMAKE_BINARY_DIR}/)
set(QX_SHIPPED_MANUALS ${QX_MANUALS})
list(TRANSFORM QX_SHIPPED_MANUALS PREPEND data/)
add_custom_command(OUTPUT ${QX_BUILT_MANUALS}
    COMMAND ${CMAKE_COMMAND} -E copy ${QX_SHIPPED_MANUALS} ${CMAKE_BINARY_DIR}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS ${QX_SHIPPED_MANUALS})
add_custom_command(OUTPUT ${QX_STAGE}/quorvix.6.gz ${QX_STAGE}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QX_STAGE}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/quorvix.6 > ${QX_STAGE}/quorvix.6.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/changelog > ${QX_STAGE}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/data/quorvix.6 ${CMAKE_SOURCE_DIR}/data/changelog)
add_custom_target(quorvix_data ALL DEPENDS
    ${QX_BUILT_MANUALS} ${QX_STAGE}/quorvix.6.gz ${QX_STAGE}/changelog.gz)
add_dependencies(quorvix quorvix_data)

# Debian's hardening: the whole relocation table read-only before the game's code runs.
target_link_options(quorvix PRIVATE LINKER:-z,relro LINKER:-z,now)

# First of all: the record of the folders the install makes, for scripts/uninstall.
set(QX_FOLDERS_RECORD ${QX_INSTALL_DATADIR}/install-folders CACHE INTERNAL "Where an install notes the folders it made")
install(CODE "set(QX_BUILD \"${CMAKE_BINARY_DIR}\")\nset(QX_RECORD \"${QX_FOLDERS_RECORD}\")"
    COMPONENT folders)
install(SCRIPT cmake/record_install_folders.cmake COMPONENT folders)

install(TARGETS quorvix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian's games live in <prefix>/games, which is on every player's PATH; a link there keeps
# bin/quorvix the one real executable (its folder is how the game knows it is installed).
file(RELATIVE_PATH QX_GAMES_LINK ${CMAKE_INSTALL_PREFIX}/games ${CMAKE_INSTALL_FULL_BINDIR}/quorvix)
file(MAKE_DIRECTORY ${QX_STAGE})
file(CREATE_LINK ${QX_GAMES_LINK} ${QX_STAGE}/quorvix SYMBOLIC)
install(FILES ${QX_STAGE}/quorvix DESTINATION games)
install(FILES data/${QX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${QX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/${QX_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${QX_ICON_SIZES})
    install(FILES data/icons/${size}.png RENAME ${QX_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${QX_STAGE}/quorvix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QX_SHIPPED_MANUALS} DESTINATION ${QX_INSTALL_DATADIR})
install(FILES data/copyright ${QX_STAGE}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvix)
