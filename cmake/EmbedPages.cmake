# embed_page_assets(OUTPUT out.cpp SCRIPT name.js FILES a.html b.js ...)
# Compresses pages into the asset table at build time (tool: embed_pages).
function(embed_page_assets)
  cmake_parse_arguments(E "" "OUTPUT;SCRIPT" "FILES" ${ARGN})
  add_custom_command(
    OUTPUT ${E_OUTPUT}
    COMMAND embed_pages ${E_OUTPUT} ${E_SCRIPT} ${E_FILES}
    DEPENDS embed_pages ${E_FILES}
    COMMENT "Embedding pages into ${E_OUTPUT}")
endfunction()
