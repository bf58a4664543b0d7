# Tests of the widgets, the touch routing and the engine driver.
varnhold_test(test_engine_widgets
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/widget_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/engine_driver_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/page_view_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/scroll_view_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/slider_check_box_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/touch_routing_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/widgets_test.cpp
    LIBS varnhold_test_support
    LABELS engine)
