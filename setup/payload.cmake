# The setup's payload: the programs without their debug information, every
# shipped file and the manifest, embedded as Qt resources (big-resource mode,
# so the compiler never sees the bytes). Sets NAVLO_PAYLOAD_OBJECTS.

# Programs enter the payload (and the Debian package) without their debug
# information; the programs in the build's program folder keep theirs.
foreach(program IN LISTS NAVLO_SHIPPED_PROGRAM_TARGETS)
    add_custom_command(
        OUTPUT ${NAVLO_STRIPPED_DIR}/${program}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${NAVLO_STRIPPED_DIR}
        COMMAND ${CMAKE_OBJCOPY} --strip-debug $<TARGET_FILE:${program}> ${NAVLO_STRIPPED_DIR}/${program}
        DEPENDS ${program}
        VERBATIM
    )
endforeach()

# One line per row for the manifest writer, and the resource list; the
# payload number of a row is its line number.
set(rows_text "")
set(qrc "<RCC>\n<qresource prefix=\"/payload\">\n")
set(payload_dir ${CMAKE_CURRENT_BINARY_DIR}/payload)
set(manifest ${payload_dir}/SetupString)
string(APPEND qrc "<file alias=\"SetupString\">${manifest}</file>\n")
set(number 0)
set(sources)
foreach(row IN LISTS NAVLO_SHIPPED_ROWS)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "\\|[a-z]+$" "" row_without_where "${row}")
    string(APPEND rows_text "${row_without_where}\n")
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 3 source)
    list(APPEND sources ${source})
    string(APPEND qrc "<file alias=\"FILE${number}\">${source}</file>\n")
endforeach()
string(APPEND qrc "</qresource>\n</RCC>\n")
set(NAVLO_PAYLOAD_ROWS ${payload_dir}/rows.txt)
file(CONFIGURE OUTPUT ${NAVLO_PAYLOAD_ROWS} CONTENT "${rows_text}" @ONLY)
file(CONFIGURE OUTPUT ${payload_dir}/payload.qrc CONTENT "${qrc}" @ONLY)

add_custom_command(
    OUTPUT ${manifest}
    COMMAND ${CMAKE_COMMAND} -DROWS=${NAVLO_PAYLOAD_ROWS} -DOUTPUT=${manifest} -P ${CMAKE_CURRENT_SOURCE_DIR}/write_manifest.cmake
    DEPENDS ${NAVLO_PAYLOAD_ROWS} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/write_manifest.cmake
    COMMENT "Writing the setup's manifest"
    VERBATIM
)
add_custom_target(setup_manifest DEPENDS ${manifest})
add_dependencies(setup_manifest navlo_assets navlo_help)

qt_add_big_resources(NAVLO_PAYLOAD_OBJECTS ${payload_dir}/payload.qrc)
add_dependencies(big_resources_payload setup_manifest)
