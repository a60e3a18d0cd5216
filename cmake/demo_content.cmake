# The demo's content made at build time, into build/demo/content. The game's Chinese texts need a CJK
# font: the one fonts-droid-fallback installs is copied in. It has no Latin letters or digits, so the
# Latin font of fonts-dejavu-core comes along as its fallback (tools/setup installs both packages).
set(TOVIK_DEMO_FONT ${CMAKE_BINARY_DIR}/demo/content/Fonts/DroidSansFallbackFull.ttf)
set(TOVIK_DEMO_LATIN_FONT ${CMAKE_BINARY_DIR}/demo/content/Fonts/DejaVuSans.ttf)
set(demo_fonts "")
foreach(pair IN ITEMS "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf|${TOVIK_DEMO_FONT}|fonts-droid-fallback"
                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|${TOVIK_DEMO_LATIN_FONT}|fonts-dejavu-core")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 source)
  list(GET parts 1 copy)
  list(GET parts 2 package)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: run tools/setup (package ${package})")
  endif()
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}
    DEPENDS ${source}
    COMMENT "Copying a demo font")
  list(APPEND demo_fonts ${copy})
endforeach()
add_custom_target(demo-font ALL DEPENDS ${demo_fonts})

# Tests of <target> read the demo fonts from the build tree, at TOVIK_DEMO_FONT and TOVIK_DEMO_LATIN_FONT.
function(tovik_uses_demo_font target)
  if(TARGET ${target})
    add_dependencies(${target} demo-font)
    target_compile_definitions(${target} PRIVATE TOVIK_DEMO_FONT="${TOVIK_DEMO_FONT}"
                                                 TOVIK_DEMO_LATIN_FONT="${TOVIK_DEMO_LATIN_FONT}")
  endif()
endfunction()

# The demo content as the content server serves it (published by tools/src at build time).
set(TOVIK_DEMO_SERVED ${CMAKE_BINARY_DIR}/demo/served)
