# The demo's content made at build time, into build/demo/content. The game's Chinese texts need a CJK
# font: the one fonts-droid-fallback installs is copied in (tools/setup installs the package).
set(TOVIK_DEMO_FONT_SOURCE /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
set(TOVIK_DEMO_FONT ${CMAKE_BINARY_DIR}/demo/content/Fonts/DroidSansFallbackFull.ttf)
if(NOT EXISTS ${TOVIK_DEMO_FONT_SOURCE})
  message(FATAL_ERROR "${TOVIK_DEMO_FONT_SOURCE} is missing: run tools/setup (package fonts-droid-fallback)")
endif()
add_custom_command(OUTPUT ${TOVIK_DEMO_FONT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TOVIK_DEMO_FONT_SOURCE} ${TOVIK_DEMO_FONT}
  DEPENDS ${TOVIK_DEMO_FONT_SOURCE}
  COMMENT "Copying the demo font")
add_custom_target(demo-font ALL DEPENDS ${TOVIK_DEMO_FONT})

# Tests of <target> read the demo font from the build tree, at the path TOVIK_DEMO_FONT.
function(tovik_uses_demo_font target)
  if(TARGET ${target})
    add_dependencies(${target} demo-font)
    target_compile_definitions(${target} PRIVATE TOVIK_DEMO_FONT="${TOVIK_DEMO_FONT}")
  endif()
endfunction()
