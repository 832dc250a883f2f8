# The tests that take longest, and about how long. Run in parallel, CTest
# starts the tests of highest COST first; without a record of earlier runs
# (a fresh build folder, as every CI run has) it would start them in the
# order they are declared, and a long test declared late would run alone at
# the end while the other cores idle. With these figures the long tests start
# first and the many short ones fill in around them.
#
# Name=seconds: a CTest test (a suite of a test program, or a test added by
# name). The seconds are a run's wall time under the sanitizers as CTest
# recorded it over several runs on a busy eight-core machine; only their
# order matters. A test left out starts after these, in CTest's own order:
# keep a new test that takes more than a quarter of a minute in the table.
set(VORNE_TEST_COSTS
  "SeamTableOfExamples=252"
  "SeamTableOfTheLatexSuite=184"
  "Corpora/EditorEquationExport=115"
  "BatchRun=115"
  "vorne_desktop_x11_tests=84"
  "QxconvertEditorPath=71"
  "DesktopStartup=70"
  "vorne_scribus_double_click_and_killed_editor=69"
  "PaletteTable=45"
  "vorne_plugin_editor_tests=41"
  "ImportNodeLimit=40"
  "vorne_scribus_double_convert_factory_and_imported=39"
  "DocInput=39"
  "XmlKeptGrammar=39"
  "XmlHostile=38"
  "SvgExamples=36"
  "RandomEdits=35"
  "vorne_scribus_untitled_document_in_inches=34"
  "vorne_scribus_document_left_unchanged=31"
  "vorne_scribus_first_start_empty_preferences=31"
  "vorne_scribus_convert_style_export_save_as=30"
  "vorne_scribus_preferences_dialog=29"
  "vorne_scribus_frame_deleted_or_document_behind=29"
  "SavedEpsRecognition=28"
  "vorne_scribus_change_finishes_on_its_document=28"
  "PictureRoundTrip=26"
  "vorne_scribus_changed_equation_keeps_baseline=26"
  "DetectedConversion=24"
  "EpsGhostscriptTest=24"
  "DesktopPrint=23"
  "DocumentFileKinds=23"
  "vorne_scribus_undo_after_change=23"
  "PdfTextTest=22"
  "RandomStructureEdits=22"
  "vorne_editor_bus_tests=21"
  "QxconvertHostile=21"
  "vorne_scribus_plugin_process_killed=20"
  "MathSpeechRoundTrip=19"
  "QxconvertText=19"
  "DesktopMenuCommands=18"
  "PluginDocuments=18"
  "MathmlExportCorpus=18"
  "SvgShapes=18"
  "Cases/QxconvertLatex=18"
  "vorne_scribus_new_equation=17"
  "vorne_scribus_document_closed_with_equation_open=17"
  "vorne_scribus_quit_with_equation_open=17"
  "FontSheet.DrawsEveryProgramFont=16")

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
