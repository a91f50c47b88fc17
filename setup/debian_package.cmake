# What the Debian package installs (the top-level CPack settings make the
# package): the programs and data files of the shipped rows in /opt/navlo
# (the programs look up their data beside themselves) and the menu files,
# written by the setup's own writer. No fonts and no uninstaller: the package
# depends on the font packages, and apt removes it.
set(NAVLO_PACKAGE_FOLDER /opt/navlo)
set(menu_entries)
set(package_files "")
foreach(row IN LISTS NAVLO_SHIPPED_ROWS)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 folder)
    list(GET fields 1 name)
    list(GET fields 2 caption)
    list(GET fields 3 source)
    list(GET fields 4 where)
    if(NOT where STREQUAL "both")
        continue()
    endif()
    if(name IN_LIST NAVLO_SHIPPED_PROGRAM_TARGETS)
        install(PROGRAMS ${source} DESTINATION opt/navlo)
        string(APPEND package_files "0755 ${NAVLO_PACKAGE_FOLDER}/${name}\n")
    else()
        install(FILES ${source} DESTINATION opt/navlo/${folder})
        string(APPEND package_files "0644 ${NAVLO_PACKAGE_FOLDER}/${folder}${name}\n")
    endif()
    if(caption)
        list(APPEND menu_entries "${caption}|${name}")
    endif()
endforeach()

set(menu_dir ${CMAKE_CURRENT_BINARY_DIR}/package_menu)
add_executable(navlo_package_menu package/menu_files.cpp)
target_link_libraries(navlo_package_menu PRIVATE setup_engine)
set_target_properties(navlo_package_menu PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_custom_command(
    OUTPUT ${menu_dir}/written
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${menu_dir}
    COMMAND navlo_package_menu ${menu_dir} ${NAVLO_PACKAGE_FOLDER} ${NAVLO_DATA_DIR} ${menu_entries}
    COMMAND ${CMAKE_COMMAND} -E touch ${menu_dir}/written
    DEPENDS navlo_package_menu
    COMMENT "Writing the Debian package's menu files"
    VERBATIM
)
add_custom_target(navlo_package_menu_files ALL DEPENDS ${menu_dir}/written)
install(DIRECTORY ${menu_dir}/applications/ DESTINATION usr/share/applications)
install(DIRECTORY ${menu_dir}/desktop-directories/ DESTINATION usr/share/desktop-directories)
install(DIRECTORY ${menu_dir}/menus/ DESTINATION etc/xdg/menus)

# What the package must hold, "mode path" a line, for its test.
set(NAVLO_PACKAGE_FILES ${CMAKE_CURRENT_BINARY_DIR}/package_files.txt)
file(CONFIGURE OUTPUT ${NAVLO_PACKAGE_FILES} CONTENT "${package_files}" @ONLY)
