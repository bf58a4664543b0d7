# The ads SDK's four start-up values. They are given to the build, never kept in the settings
# store, and never printed: the generated header holds them as C++ string literals.
set(VARNHOLD_ADS_APP_KEY "varnhold-test-app-key" CACHE STRING "Ads SDK app key")
set(VARNHOLD_ADS_APP_SECRET "varnhold-test-app-secret" CACHE STRING "Ads SDK app secret")
set(VARNHOLD_ADS_PRIVATE_KEY "varnhold-test-private-key" CACHE STRING "Ads SDK private key")
set(VARNHOLD_ADS_LOGIN_SERVER "http://127.0.0.1:9/login" CACHE STRING "Ads SDK login server")
mark_as_advanced(VARNHOLD_ADS_APP_KEY VARNHOLD_ADS_APP_SECRET VARNHOLD_ADS_PRIVATE_KEY
                 VARNHOLD_ADS_LOGIN_SERVER)

include(${CMAKE_CURRENT_LIST_DIR}/ads_config_header.cmake)
varnhold_write_ads_config(${PROJECT_BINARY_DIR}/generated/varnhold/ads_config.h)
