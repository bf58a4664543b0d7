# The engine's services: audio, settings store, text dictionary, device, ads stand-in, tile maps.
target_sources(varnhold_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ads_agent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio_engine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/device.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_time.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_dictionary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_data.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_map.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tmx_map_info.cpp
)
target_link_libraries(varnhold_engine PRIVATE ZLIB::ZLIB)
