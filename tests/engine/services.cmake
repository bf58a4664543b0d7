# Tests of the engine's services and of the asset pack.
varnhold_test(test_engine_services
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ads_agent_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/asset_pack_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/audio_engine_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/record_time_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/text_dictionary_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tile_data_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tile_map_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tmx_map_info_test.cpp
    LIBS varnhold_test_support ZLIB::ZLIB
    LABELS engine)

# The committed pack must be what its generator makes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME AssetPack.MatchesItsGenerator
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/assetgen/make_assets.py
            --check ${PROJECT_SOURCE_DIR}/assets)
set_tests_properties(AssetPack.MatchesItsGenerator PROPERTIES LABELS "engine;assets")
