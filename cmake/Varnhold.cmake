# Helpers shared by the project's targets.

# Warnings for the project's own code; -Werror when VARNHOLD_WERROR is on.
function(varnhold_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VARNHOLD_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A subsystem's library: an object library whose objects go into the one game library.
function(varnhold_subsystem target)
    add_library(${target} OBJECT ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    varnhold_warnings(${target})
    set_property(GLOBAL APPEND PROPERTY VARNHOLD_SUBSYSTEMS ${target})
endfunction()
