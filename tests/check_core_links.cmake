# Fails when quorvix_core reaches beyond Qt6::Core. Run by CTest as core_links_qtcore_alone.
if(NOT INTERFACE STREQUAL "Qt6::Core")
    message(FATAL_ERROR "quorvix_core links '${INTERFACE}', not Qt6::Core alone")
endif()

execute_process(COMMAND nm -C ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR symbols STREQUAL "")
    message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()

# The Gui and Widgets classes a stray include or call would bring in.
string(REGEX MATCHALL "[^\n]*[^A-Za-z0-9_](QWidget|QGui|QApplication|QFont|QPixmap|QImage|QColor)[^\n]*"
    offending "${symbols}")
if(offending)
    list(JOIN offending "\n" report)
    message(FATAL_ERROR "quorvix_core refers to Gui or Widgets symbols:\n${report}")
endif()
