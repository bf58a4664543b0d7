# The hidden offset under which gold and item prices are kept, and the one-byte key of its
# scrambled stored form. Both are build settings; the plain offset never reaches the sources.
set(VARNHOLD_HIDDEN_OFFSET "4657" CACHE STRING "Hidden offset of gold and prices (0..9999)")
set(VARNHOLD_HIDDEN_KEY "90" CACHE STRING "One-byte key of the scrambled offset (1..255)")
mark_as_advanced(VARNHOLD_HIDDEN_OFFSET VARNHOLD_HIDDEN_KEY)

if(NOT VARNHOLD_HIDDEN_OFFSET MATCHES "^[0-9]+$" OR VARNHOLD_HIDDEN_OFFSET GREATER 9999)
    message(FATAL_ERROR "VARNHOLD_HIDDEN_OFFSET must be a whole number from 0 to 9999")
endif()
# Normalise: no leading zeros, so the stored text is what the encoder reads back.
math(EXPR _vh_offset "${VARNHOLD_HIDDEN_OFFSET}")
math(EXPR _vh_residue "${_vh_offset} % 256")
if(_vh_residue EQUAL 0)
    message(FATAL_ERROR "VARNHOLD_HIDDEN_OFFSET must not be 0 modulo 256 (gold would be kept as plain text)")
endif()
# A digit (48..57) or '-' (45) plus the offset must never wrap to byte 0.
if((_vh_residue GREATER_EQUAL 199 AND _vh_residue LESS_EQUAL 208) OR _vh_residue EQUAL 211)
    message(FATAL_ERROR "VARNHOLD_HIDDEN_OFFSET modulo 256 must not be 199..208 or 211")
endif()
if(NOT VARNHOLD_HIDDEN_KEY MATCHES "^[0-9]+$" OR VARNHOLD_HIDDEN_KEY LESS 1 OR VARNHOLD_HIDDEN_KEY GREATER 255)
    message(FATAL_ERROR "VARNHOLD_HIDDEN_KEY must be a byte from 1 to 255")
endif()
math(EXPR _vh_key "${VARNHOLD_HIDDEN_KEY}")

# Scramble the offset's decimal text: each byte xor the key, then the key itself, which
# unscrambles to the terminator; padded to five bytes. A digit equal to the key scrambles to 0
# and still unscrambles correctly: only the key byte ends the text.
set(_vh_bytes "")
string(LENGTH "${_vh_offset}" _vh_len)
math(EXPR _vh_last "${_vh_len} - 1")
foreach(_vh_i RANGE 0 ${_vh_last})
    string(SUBSTRING "${_vh_offset}" ${_vh_i} 1 _vh_digit)
    math(EXPR _vh_code "48 + ${_vh_digit}")
    math(EXPR _vh_byte "${_vh_code} ^ ${_vh_key}" OUTPUT_FORMAT HEXADECIMAL)
    list(APPEND _vh_bytes "${_vh_byte}")
endforeach()
math(EXPR _vh_keyhex "${_vh_key}" OUTPUT_FORMAT HEXADECIMAL)
list(APPEND _vh_bytes "${_vh_keyhex}")
list(LENGTH _vh_bytes _vh_count)
while(_vh_count LESS 5)
    list(APPEND _vh_bytes "${_vh_keyhex}")
    list(LENGTH _vh_bytes _vh_count)
endwhile()
set(_vh_array "")
foreach(_vh_b IN LISTS _vh_bytes)
    string(APPEND _vh_array "static_cast<char>(${_vh_b}), ")
endforeach()
set(VARNHOLD_SCRAMBLED_OFFSET_BYTES "${_vh_array}")
set(VARNHOLD_SCRAMBLED_OFFSET_KEY "${_vh_keyhex}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/hidden_offset.h.in
               ${CMAKE_BINARY_DIR}/generated/varnhold/hidden_offset.h @ONLY)
unset(_vh_offset)
