# The SVG font data files an exported SVG embeds its fonts from, written
# from the program fonts at build time.
set(VORNE_SVG_FONT_DIR "${VORNE_GENERATED_DIR}/svgfonts" CACHE INTERNAL "")
add_custom_command(
  OUTPUT "${VORNE_SVG_FONT_DIR}/svgfonts.stamp"
  COMMAND "${VORNE_SYSTEM_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/svg/svgfonts.py"
          "${PROJECT_SOURCE_DIR}/fonts/fonts.tsv" "${VORNE_FONT_FILE_DIR}"
          "${CMAKE_CURRENT_SOURCE_DIR}/svg/SvgFontTable.cpp" "${VORNE_SVG_FONT_DIR}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/svg/svgfonts.py" "${CMAKE_CURRENT_SOURCE_DIR}/svg/SvgFontTable.cpp"
          "${VORNE_GENERATED_DIR}/fonts/fonts.stamp"
  COMMENT "Generating the SVG font data files"
  VERBATIM)
add_custom_target(vorne_svg_fonts ALL DEPENDS "${VORNE_SVG_FONT_DIR}/svgfonts.stamp")
add_dependencies(vorne_svg_fonts vorne_fonts)
add_dependencies(vorne_export vorne_svg_fonts)
# Only the one source that needs the build folder's absolute path gets it:
# the other sources' compile lines stay alike in every checkout, so they
# share the compiler cache.
set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/svg/SvgFonts.cpp" APPEND PROPERTY
             COMPILE_DEFINITIONS VORNE_SVG_FONT_DIR="${VORNE_SVG_FONT_DIR}")
