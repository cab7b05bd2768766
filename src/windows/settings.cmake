# The settings windows: the settings window with its search, system and
# bookmark pages, and the word list conversion dialog. Their rules live in a
# library without Qt, tested without a window.
add_library(wl_settings_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SearchLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BookmarkEditorLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConverterLogic.cpp)
target_link_libraries(wl_settings_logic PUBLIC wl_base wl_wordbook PRIVATE wordlark_warnings)

list(APPEND WL_WINDOWS_SOURCES
  SettingsWindow.cpp
  SettingsSearchPage.cpp
  SettingsSystemPage.cpp
  SettingsBookmarkPage.cpp
  SearchResultModel.cpp
  ConverterWindow.cpp)
list(APPEND WL_WINDOWS_LIBS wl_settings_logic wl_player wl_base wl_wordbook wl_speech)
