# The ads header generated from values that a plain quoting would break: trigraphs, quotes and
# backslashes, line ends, control and non-ASCII bytes, a digit after an escaped byte, and text
# that CMake itself could expand. The header must compile without a single diagnostic and hold
# the values byte for byte. Nothing here prints a value: in a build they are secrets.
#
# cmake -DSOURCE_DIR=<project> -DCXX=<compiler> -DWORK_DIR=<folder> -P ads_config_test.cmake
if(NOT SOURCE_DIR OR NOT CXX OR NOT WORK_DIR)
    message(FATAL_ERROR "SOURCE_DIR, CXX and WORK_DIR must be given")
endif()

include(${SOURCE_DIR}/scenes/lobby/ads_config_header.cmake)

string(ASCII 13 cr)
string(ASCII 10 lf)
string(ASCII 9 tab)
string(ASCII 1 soh)
string(ASCII 127 del)
string(ASCII 195 188 u_umlaut) # "ü" in UTF-8
string(ASCII 255 ff)
set(VARNHOLD_ADS_APP_KEY [=[k??=y??/"??'??-\"\\;${HOME}]=])
set(VARNHOLD_ADS_APP_SECRET "s${cr}7${lf}0${tab}x${soh}1${del}")
set(VARNHOLD_ADS_PRIVATE_KEY "${cr}${u_umlaut}${ff}?7@VARNHOLD_ADS_APP_KEY_LITERAL@")
set(VARNHOLD_ADS_LOGIN_SERVER "")

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
varnhold_write_ads_config(${WORK_DIR}/varnhold/ads_config.h)

execute_process(
    COMMAND ${CXX} -std=c++17 -Wall -Wextra -Werror -I${WORK_DIR}
            ${CMAKE_CURRENT_LIST_DIR}/ads_config_probe.cpp -o ${WORK_DIR}/probe
    RESULT_VARIABLE built
    OUTPUT_VARIABLE said
    ERROR_VARIABLE said)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "the generated header does not build (its messages are not shown)")
endif()
if(NOT said STREQUAL "")
    message(FATAL_ERROR "the generated header builds with compiler messages (not shown)")
endif()

execute_process(COMMAND ${WORK_DIR}/probe ${WORK_DIR}/values RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "the probe failed")
endif()
file(READ ${WORK_DIR}/values got HEX)
set(expected "")
foreach(name APP_KEY APP_SECRET PRIVATE_KEY LOGIN_SERVER)
    string(HEX "${VARNHOLD_ADS_${name}}" hex)
    string(APPEND expected "${hex}00")
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT got STREQUAL expected)
    message(FATAL_ERROR "the built values differ from the values given (not shown)")
endif()
