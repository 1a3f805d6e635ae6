# cmake -DSITE=DIR -DTEMPLATE=FILE -DOUTPUT=FILE -P page_script.cmake
# Writes the page's script from its template with what it checks the game's files by:
# each one's SHA-256 and size in bytes.
set(entries "")
foreach(file alignix.js alignix.wasm)
    file(SHA256 "${SITE}/${file}" hash)
    file(SIZE "${SITE}/${file}" size)
    list(APPEND entries "\"${file}\": [\"${hash}\", ${size}]")
endforeach()
list(JOIN entries ", " joined)
set(ALIGNIX_GAME_FILES "{ ${joined} }")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
