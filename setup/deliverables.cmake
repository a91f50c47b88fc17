# Everything the setup and the Debian package ship, listed once. The rows come
# from what the build makes: a program whose target does not exist (yet) has
# no row, and every data file the generator writes or the help folders hold
# is shipped as the build lists it.

# Programs: target | menu caption (empty: no menu entry).
set(NAVLO_SHIPPED_PROGRAMS
    "gannet|Navlo HZ9"
    "skua|Navlo Skua"
    "fulmar|"
    "petrel|Navlo QM88-QD7"
    "auklet|Navlo KV8-KV6"
    "monitor|Navlo Funkaufsicht"
    "voxbridge|"
    "funkbruecke|"
)
# Data files with a menu entry: file | caption.
set(NAVLO_DATA_MENU_ENTRIES
    "Handbuch_KV8-KV6.pdf|Handbuch DSC KV8-KV6"
    "Handbuch_HZ9.pdf|Handbuch DSC HZ9"
    "Handbuch_Skua.pdf|Handbuch DSD Skua"
    "Handbuch_QM88-QD7.pdf|Handbuch DSC QM88-QD7"
)
# Free fonts the trainers' displays draw with, taken from Debian's font
# packages, and their licence texts: target name | source. Only the setup
# carries them; the Debian package depends on the font packages instead.
set(NAVLO_SETUP_FONTS
    "LiberationSans-Regular.ttf|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
    "LiberationSans-Bold.ttf|/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
    "DejaVuSansMono.ttf|/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
)
set(NAVLO_SETUP_LICENCES
    "Liberation-Lizenz.txt|/usr/share/doc/fonts-liberation2/copyright"
    "DejaVu-Lizenz.txt|/usr/share/doc/fonts-dejavu-core/copyright"
)

# Folder of the programs without their debug information, as they are shipped.
set(NAVLO_STRIPPED_DIR ${CMAKE_BINARY_DIR}/stripped)

# The rows, in manifest order, each "sub-folder|file|caption|source|where":
# where is "both" (setup and package) or "setup" (the setup only).
set(NAVLO_SHIPPED_ROWS)
set(NAVLO_SHIPPED_PROGRAM_TARGETS)
foreach(entry IN LISTS NAVLO_SHIPPED_PROGRAMS)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 program)
    list(GET parts 1 caption)
    if(TARGET ${program})
        list(APPEND NAVLO_SHIPPED_PROGRAM_TARGETS ${program})
        list(APPEND NAVLO_SHIPPED_ROWS "|${program}|${caption}|${NAVLO_STRIPPED_DIR}/${program}|both")
    endif()
endforeach()

get_property(generated GLOBAL PROPERTY NAVLO_GENERATED_FILES)
get_property(help GLOBAL PROPERTY NAVLO_HELP_FILES)
foreach(relative IN LISTS generated help)
    get_filename_component(name ${relative} NAME)
    get_filename_component(folder ${relative} DIRECTORY)
    if(folder)
        string(APPEND folder "/")
    endif()
    set(caption "")
    foreach(entry IN LISTS NAVLO_DATA_MENU_ENTRIES)
        string(FIND "${entry}" "${name}|" at)
        if(at EQUAL 0)
            string(LENGTH "${name}|" skip)
            string(SUBSTRING "${entry}" ${skip} -1 caption)
        endif()
    endforeach()
    list(APPEND NAVLO_SHIPPED_ROWS "${folder}|${name}|${caption}|${NAVLO_DATA_DIR}/${relative}|both")
endforeach()

foreach(entry IN LISTS NAVLO_SETUP_LICENCES NAVLO_SETUP_FONTS)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 source)
    if(NOT EXISTS ${source})
        message(WARNING "${source} is missing: the setup is made without ${name}")
        continue()
    endif()
    if(name MATCHES "\\.ttf$")
        set(folder "FONT")
    else()
        set(folder "Lizenzen/")
    endif()
    list(APPEND NAVLO_SHIPPED_ROWS "${folder}|${name}||${source}|setup")
endforeach()
list(APPEND NAVLO_SHIPPED_ROWS "|uninstall||${NAVLO_STRIPPED_DIR}/uninstall|setup")
list(APPEND NAVLO_SHIPPED_PROGRAM_TARGETS uninstall)
