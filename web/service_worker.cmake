# cmake -DSITE=DIR -DFILES=a,b,... -DTEMPLATE=FILE -DOUTPUT=FILE -P service_worker.cmake
# Writes the service worker from its template: the files it keeps (index.html as the
# site's own address, "./"), each with the SHA-256 of its contents, and a version, the
# start of a hash of them all.
string(REPLACE "," ";" files "${FILES}")
set(contents "")
set(urls "")
foreach(file IN LISTS files)
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND contents "${file} ${hash}\n")
    if(file STREQUAL "index.html")
        list(APPEND urls "[\"./\", \"${hash}\"]")
    else()
        list(APPEND urls "[\"${file}\", \"${hash}\"]")
    endif()
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING "${hash}" 0 16 ALIGNIX_SITE_VERSION)
list(JOIN urls ", " ALIGNIX_SITE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
