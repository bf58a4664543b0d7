# Writes the generated header of the ads SDK's four start-up values as C++ string literals.

# A C++ string literal of the value's bytes. Printable ASCII stands as it is, but for the
# backslash, the double quote and the question mark (no trigraph can form); every other byte is
# a three-digit octal escape, which no following digit can lengthen. Any value then builds, and
# no compiler message has a reason to quote it.
function(varnhold_c_string_literal out value)
    string(HEX "${value}" hex)
    string(LENGTH "${hex}" hex_length)
    set(literal "\"")
    set(at 0)
    while(at LESS hex_length)
        string(SUBSTRING "${hex}" ${at} 2 pair)
        math(EXPR byte "0x${pair}")
        if(byte GREATER_EQUAL 32 AND byte LESS 127 AND NOT byte EQUAL 34 AND NOT byte EQUAL 63
           AND NOT byte EQUAL 92)
            string(ASCII ${byte} char)
            string(APPEND literal "${char}")
        else()
            math(EXPR high "${byte} / 64")
            math(EXPR middle "${byte} / 8 % 8")
            math(EXPR low "${byte} % 8")
            string(APPEND literal "\\${high}${middle}${low}")
        endif()
        math(EXPR at "${at} + 2")
    endwhile()
    string(APPEND literal "\"")
    set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# Writes the header to `header` from VARNHOLD_ADS_APP_KEY, VARNHOLD_ADS_APP_SECRET,
# VARNHOLD_ADS_PRIVATE_KEY and VARNHOLD_ADS_LOGIN_SERVER. Prints nothing.
function(varnhold_write_ads_config header)
    foreach(name APP_KEY APP_SECRET PRIVATE_KEY LOGIN_SERVER)
        varnhold_c_string_literal(VARNHOLD_ADS_${name}_LITERAL "${VARNHOLD_ADS_${name}}")
    endforeach()
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ads_config.h.in ${header} @ONLY)
endfunction()
