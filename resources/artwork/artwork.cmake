# Every SVG picture of this folder, as the resource :/artwork/<name>.svg of the windows.
file(GLOB ORVANTA_ARTWORK CONFIGURE_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/*.svg")
if(ORVANTA_ARTWORK)
  qt_add_resources(orvanta_gui artwork
    PREFIX /artwork
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES ${ORVANTA_ARTWORK})
endif()
