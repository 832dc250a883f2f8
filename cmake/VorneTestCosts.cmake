# The tests that take longest, and about how long. Run in parallel, CTest
# starts the tests of highest COST first; without a record of earlier runs
# (a fresh build folder, as every CI run has) it would start them in the
# order they are declared, and a long test declared late would run alone at
# the end while the other cores idle. With these figures the long tests start
# first and the many short ones fill in around them.
#
# Name=seconds: a CTest test (a suite of a test program, or a test added by
# name). The seconds are one run's wall time under the sanitizers, measured
# with six tests at a time on a busy eight-core machine; only their order
# matters. A test left out starts after these, in CTest's own order.
set(VORNE_TEST_COSTS
  "BatchRun=113"
  "Corpora/EditorEquationExport=104"
  "DesktopStartup=78"
  "vorne_scribus_double_click_and_killed_editor=69"
  "vorne_desktop_x11_tests=56"
  "vorne_plugin_editor_tests=45"
  "DocInput=43"
  "PaletteTable=41"
  "RandomEdits=36"
  "ImportNodeLimit=34"
  "vorne_scribus_frame_deleted_or_document_behind=29"
  "vorne_scribus_convert_style_export_save_as=28"
  "vorne_scribus_preferences_dialog=28"
  "PictureRoundTrip=25"
  "RandomStructureEdits=23"
  "SvgExamples=22"
  "DesktopMenuCommands=20"
  "DocumentFileKinds=20"
  "SvgShapes=19"
  "vorne_scribus_new_equation=17"
  "EpsGhostscriptTest=15"
  "RandomPaste=13"
  "LongRowEdits=13"
  "EpsTest=12"
  "ImportLoadsInEditorTest=12"
  "DocxFixture=11"
  "MathmlExportQxconvert=10"
  "vorne_link_dbus_tests=10")

# The cost of `test` from the table into `out_var`; empty when it is not there.
function(vorne_test_cost_of test out_var)
  set(cost "")
  foreach(entry IN LISTS VORNE_TEST_COSTS)
    if(entry MATCHES "^(.*)=([0-9.]+)$")
      if(CMAKE_MATCH_1 STREQUAL test)
        set(cost "${CMAKE_MATCH_2}")
      endif()
    endif()
  endforeach()
  set(${out_var} "${cost}" PARENT_SCOPE)
endfunction()

# Gives the tests of the table that this folder added by name (add_test)
# their cost. Call it after the folder's add_test calls.
function(vorne_apply_test_costs)
  foreach(entry IN LISTS VORNE_TEST_COSTS)
    if(entry MATCHES "^(.*)=([0-9.]+)$")
      if(TEST "${CMAKE_MATCH_1}")
        set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES COST "${CMAKE_MATCH_2}")
      endif()
    endif()
  endforeach()
endfunction()
