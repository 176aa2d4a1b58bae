# The manual Guida.pdf of the program folder, typeset from the help texts.
add_executable(orvanta-mkguide mkguide.cpp)
target_link_libraries(orvanta-mkguide PRIVATE orvanta_core)

file(GLOB ORVANTA_GUIDE_TEXTS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/help/*.txt")
add_custom_command(
  OUTPUT "${ORVANTA_PROGRAM_DIR}/Guida.pdf"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:orvanta-mkguide> "${ORVANTA_PROGRAM_DIR}/Guida.pdf"
  DEPENDS orvanta-mkguide ${ORVANTA_GUIDE_TEXTS}
  COMMENT "Manual Guida.pdf of the program folder"
  VERBATIM)
add_custom_target(orvanta-guide ALL DEPENDS "${ORVANTA_PROGRAM_DIR}/Guida.pdf")
