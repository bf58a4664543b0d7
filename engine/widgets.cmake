# The engine's widgets and single-touch routing.
target_sources(varnhold_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/touch_dispatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_check_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_image_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_page_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_picture_widget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_rich_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_scroll_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_slider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_widget.cpp
)
