# Help topics, the help, information and maker's windows, and the manual of the program folder.
orvanta_add_test(tst_help LIBRARY orvanta_gui SOURCES tst_help.cpp)
if(TARGET orvanta-guide)
  add_dependencies(tst_help orvanta-guide)
  target_compile_definitions(tst_help PRIVATE ORVANTA_GUIDE_PDF="${ORVANTA_PROGRAM_DIR}/Guida.pdf")
endif()
