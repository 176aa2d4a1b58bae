# Help topics (core), the help, information and maker's windows (gui) and the help texts.
target_sources(orvanta_core PRIVATE
  HelpTopics.cpp HelpTopics.h
)

target_sources(orvanta_gui PRIVATE
  TfrmGuida.cpp TfrmGuida.h TfrmGuida.ui
  TfrmInfo.cpp TfrmInfo.h TfrmInfo.ui
  TfrmSplash.cpp TfrmSplash.h TfrmSplash.ui
  widgets/LinkLabel.cpp widgets/LinkLabel.h
)

# The help texts, as the resources :/help/<name>.txt.
file(GLOB ORVANTA_HELP_TEXTS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/help/*.txt")
qt_add_resources(orvanta_core help
  PREFIX /help
  BASE "${PROJECT_SOURCE_DIR}/resources/help"
  FILES ${ORVANTA_HELP_TEXTS})
